# The hardening Debian builds its own packages with (dpkg-buildflags): a
# stack protector in every function with an array or an address taken,
# glibc's checked variants of memcpy, sprintf and the like, relocations
# resolved at start and then made read-only, and position-independent
# executables, so that the loader can place them anywhere. For the native
# builds only: WebAssembly has no ELF loader to ask.
#
# Each is added only where the flags given to the build (CXXFLAGS and
# LDFLAGS, or CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS, as a
# distribution's packaging passes its own) do not choose it themselves:
# a distribution's choice stands, its _FORTIFY_SOURCE level among them.
# With no flags given the build is hardened as Debian's packages are.
option(VODOGLED_HARDENING "Add the hardening flags that the given flags do not choose themselves"
       ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compile "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_link "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

if(VODOGLED_HARDENING)
    # -fPIE rather than CMake's POSITION_INDEPENDENT_CODE, which compiles the
    # static libraries as code for shared libraries (-fPIC): their
    # thread-local variables then call the dynamic loader's __tls_get_addr,
    # and the program names the loader as a library of its own. Qt's targets
    # add -fPIC to what includes Qt's headers, as they always have.
    if(NOT given_compile MATCHES "-f(no-)?(pie|PIE|pic|PIC)( |$)")
        add_compile_options(-fPIE)
    endif()
    if(NOT given_link MATCHES "-(no-)?pie( |$)")
        add_link_options(-pie)
    endif()
    if(NOT given_compile MATCHES "-f(no-)?stack-protector")
        add_compile_options(-fstack-protector-strong)
    endif()
    if(NOT given_link MATCHES "-z,?(no)?relro")
        add_link_options(LINKER:-z,relro)
    endif()
    if(NOT given_link MATCHES "-z,?(now|lazy)")
        add_link_options(LINKER:-z,now)
    endif()
endif()

# glibc's checks need the optimiser to know the objects' sizes and warn
# without it, which the warnings-as-errors builds would stop at, so they are
# left out of unoptimised builds; the sanitizer build, unoptimised too,
# checks every access itself. A compiler that sets its own level would warn
# at the new one, hence the -U. VODOGLED_FORTIFIED tells the install test
# whether the binary is built with them.
# Of the given -D and -U of it (-Wp,-D… among them) the last one counts.
string(REGEX MATCHALL "-[DU] *_FORTIFY_SOURCE(=[0-9]+)?" given_fortify "${given_compile}")
if(given_fortify)
    list(GET given_fortify -1 last)
    if(last MATCHES "^-D" AND NOT last MATCHES "=0$")
        set(VODOGLED_FORTIFIED 1)
    else()
        set(VODOGLED_FORTIFIED 0)
    endif()
elseif(VODOGLED_HARDENING)
    set(VODOGLED_FORTIFIED
        "$<AND:$<NOT:$<BOOL:${VODOGLED_SANITIZE}>>,$<NOT:$<CONFIG:Debug>>>")
    add_compile_options($<${VODOGLED_FORTIFIED}:-U_FORTIFY_SOURCE>
                        $<${VODOGLED_FORTIFIED}:-D_FORTIFY_SOURCE=2>)
else()
    set(VODOGLED_FORTIFIED 0)
endif()
