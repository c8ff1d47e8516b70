# The program's Qt-free sources, named once for the desktop's build and for
# the page's (web/CMakeLists.txt), which include this file. Sets, from the
# repository's root ROOT:
#   VODOGLED_LOGIC_SOURCES   the logic: src/toolkit, res, scene, drawing,
#                            optics, explain and app (not app/main.cpp)
#   VODOGLED_SCRIPT_SOURCES  the runner's core, src/script (not its Qt face)
function(vodogled_sources root)
    file(GLOB logic CONFIGURE_DEPENDS
         ${root}/src/toolkit/*.cpp ${root}/src/scene/*.cpp ${root}/src/drawing/*.cpp
         ${root}/src/optics/*.cpp ${root}/src/explain/*.cpp ${root}/src/res/*.cpp
         ${root}/src/app/*.cpp)
    list(FILTER logic EXCLUDE REGEX "src/app/main\\.cpp$")
    file(GLOB script CONFIGURE_DEPENDS ${root}/src/script/*.cpp)
    set(VODOGLED_LOGIC_SOURCES ${logic} PARENT_SCOPE)
    set(VODOGLED_SCRIPT_SOURCES ${script} PARENT_SCOPE)
endfunction()
