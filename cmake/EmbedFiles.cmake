# Files compiled into the program as raw byte arrays, so that it reads no
# file at run time.
#
# Included: vodogled_embedded_library(NAME SOURCE FILE...) makes the static
# library NAME of SOURCE, which includes NAME.inc: the FILEs, in the order
# given, written by this file run as a script.
#
# Run as a script (cmake -DOUTPUT=NAME.inc -DINPUTS="FILE..." -P
# EmbedFiles.cmake): writes a fragment for a source file to include in an
# unnamed namespace, after res/embedded_file.h. It defines kEmbeddedFiles,
# an array of res::EmbeddedFile, each by its file's name without the
# extension ("memo2", "memo2-1") and its bytes as the file holds them.
if(CMAKE_SCRIPT_MODE_FILE)
    set(body "// Written by cmake/EmbedFiles.cmake.\n\n")
    set(table "")
    separate_arguments(files UNIX_COMMAND "${INPUTS}")
    set(n 0)
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME_WE)
        file(READ ${file} hex HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
        string(APPEND body "constexpr char file${n}[] = {${bytes} '\\0'};\n")
        string(APPEND table "    {\"${name}\", {file${n}, sizeof file${n} - 1}},\n")
        math(EXPR n "${n} + 1")
    endforeach()
    string(APPEND body "\nconstexpr EmbeddedFile kEmbeddedFiles[] = {\n${table}};\n")
    file(WRITE ${OUTPUT} "${body}")
    return()
endif()

function(vodogled_embedded_library name source)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    set(inc ${CMAKE_CURRENT_BINARY_DIR}/${name}.inc)
    add_custom_command(
        OUTPUT ${inc}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${inc} -DINPUTS="${ARGN}" -P ${script}
        DEPENDS ${ARGN} ${script})
    add_library(${name} STATIC ${source} ${inc})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src
                               PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
