# The fuzz build (docs/fuzzing.md, scripts/fuzz): clang with libFuzzer hooks,
# ASan and UBSan on every library of ours, so a finding stops at the faulty
# line. The targets themselves are in fuzz/.
option(VORLAN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(VORLAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORLAN_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14")
  endif()
  if(VORLAN_SANITIZE)
    message(FATAL_ERROR "VORLAN_FUZZ brings its own sanitizers; leave VORLAN_SANITIZE off")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g -O1 -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
