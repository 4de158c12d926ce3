# Windows program (mingw-w64 cross build) and the GoogleTest suites run under Wine.
set(WIN_DEFS UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN)
set(WIN_WARN -Wall -Wextra -Werror)
# The C and C++ runtimes are linked in: the program needs no DLL but Windows' own.
set(WIN_LINK -static -static-libgcc -static-libstdc++
    -Wl,--dynamicbase -Wl,--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND WIN_LINK -Wl,--high-entropy-va)
endif()
target_compile_definitions(core PRIVATE ${WIN_DEFS})

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
enable_language(RC)

function(miharuka_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT sources)
    # Not written yet: an empty library keeps the graph whole.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(${name} PUBLIC ${WIN_DEFS})
  target_compile_options(${name} PRIVATE ${WIN_WARN})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

miharuka_library(forms forms core comctl32 comdlg32 shell32 gdi32 user32 kernel32 winspool)
miharuka_library(settings settings forms)
miharuka_library(fontcombo fontcombo forms)
miharuka_library(display display settings forms)
miharuka_library(dialog dialog display fontcombo settings)

add_library(resources OBJECT ${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc)
target_include_directories(resources PRIVATE ${CMAKE_SOURCE_DIR}/src/resources ${CMAKE_BINARY_DIR}/generated)
# windres reads the UTF-8 source as UTF-8.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/src/resources/miharuka.manifest")

# The program entry alone makes the executable; the rest of src/app (start-up,
# command line, one copy per folder) is a library the Wine tests link too.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(app STATIC ${APP_SOURCES})
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(app PUBLIC ${WIN_DEFS})
target_compile_options(app PRIVATE ${WIN_WARN})
target_link_libraries(app PUBLIC dialog display fontcombo settings forms core)
add_executable(miharuka WIN32 ${CMAKE_SOURCE_DIR}/src/app/main.cpp $<TARGET_OBJECTS:resources>)
target_compile_options(miharuka PRIVATE ${WIN_WARN})
target_link_libraries(miharuka PRIVATE app dialog display fontcombo settings forms core)
# The shipped program carries no symbols: they were 60 % of its size.
target_link_options(miharuka PRIVATE ${WIN_LINK} -municode -mwindows -s)

# The manual is shipped beside the program.
add_custom_command(TARGET miharuka POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/readme.txt ${CMAKE_BINARY_DIR}/readme.txt)

# So is the kanji table.
include(cmake/kanjidic.cmake)
compile_kanjidic(kanjidic_data ${KANJIDIC2_XML} ${CMAKE_BINARY_DIR}/kanjidic.dat)
add_dependencies(miharuka kanjidic_data)

option(MIHARUKA_WIN_TESTS "Build the GoogleTest suites that run under Wine" ON)
if(MIHARUKA_WIN_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
  add_executable(win_tests ${WIN_TEST_SOURCES} $<TARGET_OBJECTS:resources>)
  target_compile_options(win_tests PRIVATE ${WIN_WARN})
  target_compile_definitions(win_tests PRIVATE ${WIN_DEFS})
  target_link_libraries(win_tests PRIVATE app dialog display fontcombo settings forms core GTest::gtest)
  target_link_options(win_tests PRIVATE ${WIN_LINK})
  # CTest runs it under Wine, in the project's prefix and locale.
  set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
  include(GoogleTest)
  # One CTest entry per suite keeps Wine start-ups few.
  add_test(NAME win_tests COMMAND win_tests)
endif()

# Tools the end-to-end tests run beside the program.
if(MIHARUKA_WIN_TESTS)
  foreach(tool hold_file read_box window_state drive_display hold_hotkey)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/tools/${tool}.cpp)
      continue()
    endif()
    add_executable(${tool} ${CMAKE_SOURCE_DIR}/tests/tools/${tool}.cpp)
    target_compile_options(${tool} PRIVATE ${WIN_WARN})
    target_compile_definitions(${tool} PRIVATE ${WIN_DEFS})
    target_link_options(${tool} PRIVATE ${WIN_LINK} -municode)
    set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endforeach()
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/bench/windows/CMakeLists.txt)
  add_subdirectory(bench/windows)
endif()
