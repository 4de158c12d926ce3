# Windows program (mingw-w64 cross build) and the GoogleTest suites run under Wine.
set(WIN_DEFS UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN)
# Windows' functions throw no C++ exception: every procedure and callback
# the system calls runs its work through forms::CallGuarded, which lets
# nothing out (forms/error_boundary.h). Said to the compiler, a call to one
# needs no unwinding entry and no clean-up code of its own, nor does a
# function of ours that calls only such functions (x64 403,968 -> 400,896
# bytes).
list(APPEND WIN_DEFS "DECLSPEC_IMPORT=__declspec(dllimport) __attribute__((nothrow))")
set(WIN_WARN -Wall -Wextra -Werror)
# The C and C++ runtimes are linked in: the program needs no DLL but Windows' own.
# The warnings are checked at the link too: the optimisation of the whole
# program is compiled there.
set(WIN_LINK -static -static-libgcc -static-libstdc++
    -Wl,--dynamicbase -Wl,--nxcompat -flto-partition=one ${WIN_WARN})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND WIN_LINK -Wl,--high-entropy-va)
endif()
# The program and its libraries are compiled for size, each function and
# datum in its own section so that the linker can drop the unused ones.
# No IPA-SRA: its clones of the standard library's templates (a string's
# _M_create, say) are local to each object file, where the templates
# themselves are shared; without them the linker keeps one copy.
#
# They are also optimised as one whole at the link (-flto): the linker sees
# every caller of a function, inlines or drops what only one uses, and
# shares the standard library's templates that each file instantiates
# (x64: 279,552 bytes without, 230,400 with). One partition: GCC 12 stops
# with an internal error (binds_to_current_def_p) when it splits this
# program into several; as one, the whole link takes seconds.
#
# -Oz, GCC 12's size above all (a constant pushed and popped where a move
# is longer): x64 407,040 -> 403,968 bytes.
set(WIN_SIZE -Oz -flto -flto-partition=one -ffunction-sections -fdata-sections -fno-ipa-sra)
# The 32-bit linker takes an inline function that both an optimised-whole
# object and an ordinary one define (one of std::string's) for two
# definitions: there the libraries' objects also carry their ordinary code,
# which the Wine cases link (-fno-lto below).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND WIN_SIZE -ffat-lto-objects)
endif()
# The program imports no data from a DLL, so it needs no relocations at run
# time (the linker stops if that changes); and it carries no link time, so
# the same sources give the same file.
set(WIN_SIZE_LINK -Wl,--gc-sections -Wl,--disable-runtime-pseudo-reloc -Wl,--no-insert-timestamp)
# No run-time type information: the program asks no object for its type
# (whether the focused control is a push button is a virtual call), and the
# type names of its classes and of every lambda kept in a std::function
# cost kilobytes. Exceptions keep the type information they need. Every
# target built here goes without: a class compiled without it cannot be
# derived from in code compiled with it, and the test suites derive from
# the forms.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
target_compile_definitions(core PRIVATE ${WIN_DEFS})
target_compile_options(core PRIVATE ${WIN_SIZE} -fno-rtti)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
enable_language(RC)

# One static library per folder of src/. USES: the project's libraries it
# builds on; SYSTEM: the Windows libraries its own sources call (compare the
# import symbols its objects leave undefined: x86_64-w64-mingw32-nm -u).
function(miharuka_library name)
  cmake_parse_arguments(arg "" "" "USES;SYSTEM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(${name} PUBLIC ${WIN_DEFS})
  target_compile_options(${name} PRIVATE ${WIN_WARN} ${WIN_SIZE})
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_SYSTEM})
endfunction()

miharuka_library(forms USES core SYSTEM user32 gdi32 kernel32)
miharuka_library(settings USES forms SYSTEM kernel32)
miharuka_library(fontcombo USES forms SYSTEM gdi32 user32 kernel32)
miharuka_library(kanji USES settings forms core SYSTEM user32 gdi32 kernel32)
miharuka_library(sheet USES kanji settings forms SYSTEM user32 gdi32 kernel32 comdlg32)
miharuka_library(record USES settings forms SYSTEM user32 gdi32 kernel32)
miharuka_library(display USES record sheet kanji settings forms SYSTEM user32 gdi32 kernel32 shell32)
miharuka_library(dialog USES display fontcombo settings SYSTEM user32 kernel32)
miharuka_library(draw USES display kanji settings forms SYSTEM user32 gdi32 kernel32)

# The manifest goes into the program without its comments and the spaces
# that lay it out, which are for the reader of the source (a kilobyte).
set(MANIFEST_SOURCE ${CMAKE_SOURCE_DIR}/src/resources/miharuka.manifest)
set(MANIFEST_BUILT ${CMAKE_BINARY_DIR}/generated/miharuka_manifest.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MANIFEST_SOURCE})
file(READ ${MANIFEST_SOURCE} manifest)
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" manifest "${manifest}")
string(REGEX REPLACE "\r?\n[ \t\r\n]*" "" manifest "${manifest}")
set(built_before "")
if(EXISTS ${MANIFEST_BUILT})
  file(READ ${MANIFEST_BUILT} built_before)
endif()
if(NOT built_before STREQUAL manifest)
  file(WRITE ${MANIFEST_BUILT} "${manifest}")
endif()

add_library(resources OBJECT ${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc)
target_include_directories(resources PRIVATE ${CMAKE_SOURCE_DIR}/src/resources ${CMAKE_BINARY_DIR}/generated)
# windres reads the UTF-8 source as UTF-8. CMake does not scan a .rc for the
# files it pulls in: they are listed here, so that a new icon is rebuilt in.
file(GLOB RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/*.ico
  ${CMAKE_SOURCE_DIR}/src/resources/*.bmp ${CMAKE_SOURCE_DIR}/src/resources/*.manifest)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc PROPERTIES
  OBJECT_DEPENDS "${RESOURCE_FILES};${MANIFEST_BUILT}")

# The program entry alone makes the executable; the rest of src/app (start-up,
# command line, one copy per folder) is a library the Wine tests link too.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(app STATIC ${APP_SOURCES})
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(app PUBLIC ${WIN_DEFS})
target_compile_options(app PRIVATE ${WIN_WARN} ${WIN_SIZE})
target_link_libraries(app PUBLIC dialog draw display record sheet kanji fontcombo settings forms core PRIVATE user32 kernel32 shell32)
# The runtime's pieces the program replaces must be in the link before the
# C++ runtime is searched: they are objects of the program, not a library.
file(GLOB RUNTIME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/*.cpp)
add_executable(miharuka WIN32 ${CMAKE_SOURCE_DIR}/src/app/main.cpp ${RUNTIME_SOURCES} $<TARGET_OBJECTS:resources>)
target_compile_options(miharuka PRIVATE ${WIN_WARN} ${WIN_SIZE})
target_link_libraries(miharuka PRIVATE app dialog draw display record sheet kanji fontcombo settings forms core kernel32)
# The shipped program carries no symbols: they were 60 % of its size.
target_link_options(miharuka PRIVATE ${WIN_LINK} ${WIN_SIZE_LINK} -municode -mwindows -s)

# The manual is shipped beside the program.
add_custom_command(TARGET miharuka POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/readme.txt ${CMAKE_SOURCE_DIR}/readme-en.txt ${CMAKE_BINARY_DIR})

# So is the kanji table.
include(cmake/kanjidic.cmake)
compile_kanjidic(kanjidic_data ${KANJIDIC2_XML} ${CMAKE_BINARY_DIR}/kanjidic.dat)
add_dependencies(miharuka kanjidic_data)
# And the stroke paths.
include(cmake/strokes.cmake)
compile_strokes(strokes_data ${KANJIVG_ARCHIVE} ${CMAKE_BINARY_DIR}/strokes.dat)
add_dependencies(miharuka strokes_data)
# And the dictionary of words.
include(cmake/edict.cmake)
compile_edict(dictionary_data ${EDICT_FILE} ${CMAKE_BINARY_DIR}/dictionary.dat)
add_dependencies(miharuka dictionary_data)

option(MIHARUKA_WIN_TESTS "Build the GoogleTest suites that run under Wine" ON)
# Empty: every case is a CTest test of its own. A GoogleTest filter: one
# CTest test runs the cases it selects, and fails when it selects none (the
# 32-bit build runs its ErrorBoundary cases this way: each start of the
# 32-bit Wine under emulation costs seconds).
set(MIHARUKA_WIN_TESTS_FILTER "" CACHE STRING "GoogleTest filter for the one CTest test of the Wine suites")
if(MIHARUKA_WIN_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
  # A build that runs only a few cases (the 32-bit one) compiles only the
  # files that hold them, and the entry.
  set(MIHARUKA_WIN_TEST_FILES "" CACHE STRING "Files of tests/win to build (empty: all)")
  if(MIHARUKA_WIN_TEST_FILES)
    list(TRANSFORM MIHARUKA_WIN_TEST_FILES PREPEND ${CMAKE_SOURCE_DIR}/tests/win/ OUTPUT_VARIABLE WIN_TEST_SOURCES)
  endif()
  add_executable(win_tests ${WIN_TEST_SOURCES} $<TARGET_OBJECTS:resources>)
  # The cases and GoogleTest are compiled for a quick build, not for speed:
  # the code they test is the program's own libraries, compiled as shipped.
  # Every case file starts with the same two large headers, compiled once.
  target_compile_options(win_tests PRIVATE ${WIN_WARN} -O0)
  target_compile_options(gtest PRIVATE -O0)
  target_precompile_headers(win_tests PRIVATE <windows.h> <gtest/gtest.h> <string> <vector>)
  target_compile_definitions(win_tests PRIVATE ${WIN_DEFS})
  # The plain versions the tests check the program against.
  target_include_directories(win_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(win_tests PRIVATE app dialog draw display record sheet kanji fontcombo settings forms core GTest::gtest user32 gdi32 kernel32 comctl32 winspool)
  target_link_options(win_tests PRIVATE ${WIN_LINK})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(win_tests PRIVATE -fno-lto)
  endif()
  # CTest runs it under Wine, in the project's prefix and locale.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(wine_runner ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
  else()
    set(wine_runner ${CMAKE_SOURCE_DIR}/scripts/wine-x86.sh)
  endif()
  set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${wine_runner})
  # Beside the tests, a dictionary of a few words of our own: the display
  # the cases start has the words they choose, and the texts of the other
  # cases find none (the end-to-end tests' programs get it too).
  compile_edict(win_tests_dictionary ${CMAKE_SOURCE_DIR}/tests/win/data/edict_words.txt
    ${CMAKE_BINARY_DIR}/tests/dictionary.dat)
  add_dependencies(win_tests win_tests_dictionary)
  if(MIHARUKA_WIN_TESTS_FILTER)
    add_test(NAME win_tests COMMAND win_tests --gtest_filter=${MIHARUKA_WIN_TESTS_FILTER})
    set_tests_properties(win_tests PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from")
  else()
    # One CTest test per GoogleTest suite: the cases of a suite run in one
    # Wine process, and GoogleTest's own output names a failed or skipped
    # case (scripts/test.sh repeats those lines at the end). A process per
    # case spent most of a minute of the suite's run starting Wine anew.
    set(win_test_suites)
    foreach(source ${WIN_TEST_SOURCES})
      file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\([A-Za-z0-9_]+,")
      foreach(line ${lines})
        string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
        list(APPEND win_test_suites ${suite})
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES win_test_suites)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WIN_TEST_SOURCES})
    foreach(suite ${win_test_suites})
      # Parameterised suites run as Instance/Suite.Case/N.
      add_test(NAME ${suite} COMMAND win_tests "--gtest_filter=${suite}.*:*/${suite}.*")
      set_tests_properties(${suite} PROPERTIES TIMEOUT 600 FAIL_REGULAR_EXPRESSION "Running 0 tests from")
    endforeach()
  endif()
endif()

# The runtime's pieces the program replaces, tested in a program of their
# own built as the program is: GoogleTest needs the runtime's own versions.
if(MIHARUKA_WIN_TESTS AND RUNTIME_SOURCES)
  add_executable(runtime_tests ${CMAKE_SOURCE_DIR}/tests/runtime/runtime_test.cpp ${RUNTIME_SOURCES})
  target_compile_options(runtime_tests PRIVATE ${WIN_WARN} ${WIN_SIZE})
  target_compile_definitions(runtime_tests PRIVATE ${WIN_DEFS})
  target_link_options(runtime_tests PRIVATE ${WIN_LINK} ${WIN_SIZE_LINK} -municode)
  set_target_properties(runtime_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${wine_runner})
  add_test(NAME runtime_tests COMMAND runtime_tests)
endif()

# Tools the end-to-end tests run beside the program; the 64-bit ones serve
# the 32-bit program too.
if(MIHARUKA_WIN_TESTS AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  foreach(tool hold_file read_box window_state drive_display hold_hotkey read_inside)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/tools/${tool}.cpp)
      continue()
    endif()
    add_executable(${tool} ${CMAKE_SOURCE_DIR}/tests/tools/${tool}.cpp)
    target_compile_options(${tool} PRIVATE ${WIN_WARN})
    target_compile_definitions(${tool} PRIVATE ${WIN_DEFS})
    target_link_options(${tool} PRIVATE ${WIN_LINK} -municode)
    set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endforeach()
  # The half of read_inside that the system loads into the program.
  add_library(read_inside_hook SHARED ${CMAKE_SOURCE_DIR}/tests/tools/read_inside_hook.cpp)
  target_compile_options(read_inside_hook PRIVATE ${WIN_WARN})
  target_compile_definitions(read_inside_hook PRIVATE ${WIN_DEFS})
  target_link_options(read_inside_hook PRIVATE ${WIN_LINK})
  set_target_properties(read_inside_hook PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(read_inside read_inside_hook)
  # What the end-to-end tests run: the program, its data and these tools
  # (`scripts/build.sh program`, so that they can start before the Wine
  # cases are built).
  add_custom_target(e2e_programs)
  add_dependencies(e2e_programs miharuka hold_file read_box window_state drive_display hold_hotkey read_inside)
endif()

# Built by `make bench` (its targets by name), not with the program: the
# tests need none of them.
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/windows/CMakeLists.txt)
  add_subdirectory(bench/windows EXCLUDE_FROM_ALL)
endif()
