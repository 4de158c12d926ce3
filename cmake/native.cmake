# Native Linux build of the portable core: tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzers (clang only) and benchmarks.
option(MIHARUKA_SANITIZE "Build the native tests with ASan and UBSan" ON)
option(MIHARUKA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(MIHARUKA_BENCH "Build the benchmarks (Google Benchmark)" OFF)

set(SAN_FLAGS)
if(MIHARUKA_SANITIZE)
  set(SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(MIHARUKA_FUZZ)
  list(APPEND SAN_FLAGS -fsanitize=fuzzer-no-link)
endif()
target_compile_options(core PRIVATE ${SAN_FLAGS})

if(NOT MIHARUKA_FUZZ AND NOT MIHARUKA_BENCH)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
  add_executable(core_tests ${NATIVE_TESTS})
  target_compile_options(core_tests PRIVATE -Wall -Wextra -Werror ${SAN_FLAGS})
  target_link_options(core_tests PRIVATE ${SAN_FLAGS})
  target_link_libraries(core_tests PRIVATE core GTest::gtest_main)
  target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # GoogleTest's header, compiled once with the sanitizers' flags rather
  # than in every test file: most of the suite's build time, which lies on
  # the path of `make test`.
  target_precompile_headers(core_tests PRIVATE <gtest/gtest.h> <string> <vector> <optional> <functional>)
  # Each case a CTest test of its own, so that a failure names its case.
  include(GoogleTest)
  gtest_discover_tests(core_tests PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

  # The kanji table tests read our compiler's output: over a few entries of
  # KANJIDIC2 always, over the whole file when the machine has it.
  include(cmake/kanjidic.cmake)
  set(kanji_sample ${CMAKE_BINARY_DIR}/tests/kanjidic_sample.dat)
  compile_kanjidic(kanjidic_sample ${CMAKE_SOURCE_DIR}/tests/native/data/kanjidic2_sample.xml ${kanji_sample})
  add_dependencies(core_tests kanjidic_sample)
  set(kanji_full "")
  if(EXISTS ${KANJIDIC2_XML})
    set(kanji_full ${CMAKE_BINARY_DIR}/kanjidic.dat)
    compile_kanjidic(kanjidic_full ${KANJIDIC2_XML} ${kanji_full})
    add_dependencies(core_tests kanjidic_full)
  endif()
  # The stroke tests read a few characters of KanjiVG and the whole of it,
  # which the project keeps.
  include(cmake/strokes.cmake)
  set(strokes_sample ${CMAKE_BINARY_DIR}/tests/strokes_sample.dat)
  compile_strokes(strokes_sample ${KANJIVG_ARCHIVE} ${strokes_sample} --only "一あ鬱薔薇!。")
  set(strokes_full ${CMAKE_BINARY_DIR}/strokes.dat)
  compile_strokes(strokes_full ${KANJIVG_ARCHIVE} ${strokes_full})
  add_dependencies(core_tests strokes_sample strokes_full)
  # The dictionary tests read our compiler's output for a small EDICT of
  # our own always, and for the whole of EDICT when the machine has it.
  include(cmake/edict.cmake)
  set(dictionary_sample ${CMAKE_BINARY_DIR}/tests/dictionary_sample.dat)
  compile_edict(dictionary_sample ${CMAKE_SOURCE_DIR}/tests/native/data/edict_sample.txt ${dictionary_sample})
  add_dependencies(core_tests dictionary_sample)
  set(dictionary_full "")
  if(EXISTS ${EDICT_FILE})
    set(dictionary_full ${CMAKE_BINARY_DIR}/dictionary.dat)
    compile_edict(dictionary_full ${EDICT_FILE} ${dictionary_full})
    add_dependencies(core_tests dictionary_full)
  endif()
  target_compile_definitions(core_tests PRIVATE
    MIHARUKA_KANJI_SAMPLE="${kanji_sample}" MIHARUKA_KANJI_FULL="${kanji_full}"
    MIHARUKA_STROKES_SAMPLE="${strokes_sample}" MIHARUKA_STROKES_FULL="${strokes_full}"
    MIHARUKA_DICTIONARY_SAMPLE="${dictionary_sample}" MIHARUKA_DICTIONARY_FULL="${dictionary_full}")

  # The scheduler against ts-fsrs, the FSRS authors' reference: the script
  # installs it once under build/ (Node and npm from Debian) and hands its
  # outcomes for a table of histories to the comparer.
  add_executable(fsrs_differential ${CMAKE_SOURCE_DIR}/tests/differential/fsrs_differential.cpp)
  target_compile_options(fsrs_differential PRIVATE -Wall -Wextra -Werror ${SAN_FLAGS})
  target_link_options(fsrs_differential PRIVATE ${SAN_FLAGS})
  target_link_libraries(fsrs_differential PRIVATE core)
  add_test(NAME FsrsAgainstTsFsrs
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/fsrs-differential.sh $<TARGET_FILE:fsrs_differential>)
endif()

if(MIHARUKA_FUZZ)
  add_subdirectory(tests/fuzz)
endif()
if(MIHARUKA_BENCH)
  add_subdirectory(bench)
endif()
