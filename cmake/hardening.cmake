# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): the
# stack protector and stack clash protection, control-flow protection where the machine has
# it, format strings checked, the C library's fortified functions, a position-independent
# executable, and relocations made read-only with every symbol bound at the start (RELRO,
# BIND_NOW). Not with the sanitizers or the fuzzer, whose runtimes do their own checking.
option(QUORV_HARDENING "Build with the hardening flags of a distribution's packages" ON)
if(NOT QUORV_HARDENING OR QUORV_SANITIZE OR QUORV_FUZZ)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "QUORV_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)

# Fortified calls need the optimiser, so not in a Debug build; and a compiler that fortifies
# on its own (as Ubuntu's does), or flags from the packager that ask for it, keep their level.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error fortified already
#endif
int main() { return 0; }" QUORV_FORTIFY_IS_OURS)
unset(CMAKE_REQUIRED_FLAGS)
if(QUORV_FORTIFY_IS_OURS)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(-Wl,-z,relro -Wl,-z,now)
