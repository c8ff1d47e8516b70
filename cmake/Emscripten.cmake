# WebAssembly with Debian's emscripten (emcmake cmake -DVODOGLED_QT=OFF): the
# runner and the tests run under node, as command-line programs.

# The solver throws its arithmetic failure and the program catches it;
# emscripten leaves out the code that catches unless told otherwise.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/emscripten/bit_cast.h")

# NODERAWFS: files and standard input are node's own, the real ones, so that
# the runner reads its script and the tests their expected drawings from the
# source tree. EXIT_RUNTIME: main's return value is the process's exit status,
# and what is left in the C++ streams is written out. WASM_ASYNC_COMPILATION
# off: the module is read and compiled at once; asynchronously, emscripten
# 3.1.6 would fetch() it by its file name wherever node has a fetch (18 and
# later), which fails. The stack is what a Linux main thread has (8 MiB) and
# the heap grows as a native one does.
add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
                 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608)

# Debian's emcc runs its JavaScript optimiser with the `node` on PATH, which
# finds Debian's node-acorn only if it is Debian's own node; another node
# (nodesource's, say) is shown where it is.
set(VODOGLED_NODE_MODULES /usr/share/nodejs
    CACHE PATH "Where the node modules of emscripten's tools (acorn) are installed")
if(IS_DIRECTORY ${VODOGLED_NODE_MODULES}/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
                                  NODE_PATH=${VODOGLED_NODE_MODULES})
endif()

# emcmake names node with --experimental-wasm-threads, an option that newer
# node refuses (20 does); the program has no threads.
list(REMOVE_ITEM CMAKE_CROSSCOMPILING_EMULATOR --experimental-wasm-threads)
