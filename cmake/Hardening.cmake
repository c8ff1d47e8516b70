# The hardening Debian builds its own packages with (dpkg-buildflags): a
# stack protector in every function with an array or an address taken,
# glibc's checked variants of memcpy, sprintf and the like, relocations
# resolved at start and then made read-only, and position-independent
# executables, so that the loader can place them anywhere. For the native
# builds only: WebAssembly has no ELF loader to ask.

# -fPIE rather than CMake's POSITION_INDEPENDENT_CODE, which compiles the
# static libraries as code for shared libraries (-fPIC): their thread-local
# variables then call the dynamic loader's __tls_get_addr, and the program
# names the loader as a library of its own. Qt's targets add -fPIC to what
# includes Qt's headers, as they always have.
add_compile_options(-fPIE -fstack-protector-strong)
add_link_options(-pie LINKER:-z,relro LINKER:-z,now)

# glibc's checks need the optimiser to know the objects' sizes and warn
# without it, which the warnings-as-errors builds would stop at, so they are
# left out of unoptimised builds; the sanitizer build, unoptimised too,
# checks every access itself. A compiler that sets its own level would warn
# at the new one, hence the -U. The install test asks the same condition.
set(VODOGLED_FORTIFIED "$<AND:$<NOT:$<BOOL:${VODOGLED_SANITIZE}>>,$<NOT:$<CONFIG:Debug>>>")
add_compile_options($<${VODOGLED_FORTIFIED}:-U_FORTIFY_SOURCE>
                    $<${VODOGLED_FORTIFIED}:-D_FORTIFY_SOURCE=2>)
