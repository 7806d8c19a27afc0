# The libFuzzer targets (docs/fuzzing.md, scripts/fuzz): clang with libFuzzer
# hooks on every library of ours, under ASan and UBSan, so a finding stops at
# the faulty line. The same tree builds and runs the tests (the hooks are inert
# outside a fuzz target), which is how CI gets both from one build. The targets
# themselves are in fuzz/.
option(VORLAN_FUZZ "Build the libFuzzer targets (needs clang; turns the sanitizers on)" OFF)

if(VORLAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORLAN_FUZZ needs clang: use the clang-asan preset or CC=clang-14 CXX=clang++-14")
  endif()
  # A fuzz target is only useful with the sanitizers on everything it links.
  set(VORLAN_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS)
endif()
