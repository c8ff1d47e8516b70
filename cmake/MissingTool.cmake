# A test or benchmark whose tool is missing is left out of a developer's
# build, said in a status line; CI (CI=true, which CI sets) runs every test,
# so there its configure step fails and names what is missing.
function(vodogled_missing_tool what)
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "CI=true, and ${what}")
    endif()
    message(STATUS "${what}")
endfunction()
