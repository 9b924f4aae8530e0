# The web preset's tool chain: Emscripten's own CMake tool chain file, found
# from wherever emcc is on PATH (Debian's emscripten, or an SDK), as emcmake
# would give it.
find_program(DOTS_EMCC emcc REQUIRED)
# Debian's /usr/bin/emcc leads to a wrapper beside the tools; an SDK's emcc
# is there itself.
get_filename_component(emcc_real "${DOTS_EMCC}" REALPATH)
get_filename_component(emscripten_root "${emcc_real}" DIRECTORY)
set(emscripten_toolchain "${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${emscripten_toolchain}")
  message(FATAL_ERROR "${DOTS_EMCC} has no CMake tool chain beside it (${emscripten_toolchain})")
endif()
include("${emscripten_toolchain}")
