# The libFuzzer targets (docs/fuzzing.md, scripts/fuzz): clang, ASan and UBSan
# on everything, libFuzzer's coverage hooks on the engine libraries and the
# fuzz entries (all that a fuzz target links), so a finding stops at the faulty
# line. The same tree builds and runs the tests (the hooks are inert outside a
# fuzz target), which is how CI gets both from one build. The targets
# themselves are in fuzz/.
option(VORLAN_FUZZ "Build the libFuzzer targets (needs clang; brings its own sanitizers)" OFF)

if(VORLAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORLAN_FUZZ needs clang: use the clang-asan preset or CC=clang-14 CXX=clang++-14")
  endif()
  # A fuzz target is only useful with the sanitizers on everything it links.
  # -fsanitize=function is left out: clang 14 copies its prologue data into
  # each coroutine part, which the coverage hooks put in a section of its own,
  # and the assembler cannot represent the offset ("difference across
  # sections"). GCC has no such check, so the sanitizer build loses nothing.
  # Our own flags stand in for VORLAN_SANITIZE's, which would turn it back on.
  set(VORLAN_SANITIZE OFF)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)

  # Added once every target exists:
  # - The hooks cost compile time and make code slower (every comparison is
  #   traced), so the game libraries, tests and benchmarks, which no fuzz
  #   target reaches, go without them.
  # - Test files are compiled without optimisation, in half the time: the
  #   code they exercise is in the libraries, which keep theirs.
  function(_vorlan_fuzz_flags dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      if(t MATCHES "^(engine_|fuzz_)")
        target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
      elseif(t MATCHES "^test_")
        target_compile_options(${t} PRIVATE -O0)
      endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(s IN LISTS subdirs)
      _vorlan_fuzz_flags("${s}")
    endforeach()
  endfunction()
  cmake_language(DEFER CALL _vorlan_fuzz_flags "${CMAKE_SOURCE_DIR}")
endif()
