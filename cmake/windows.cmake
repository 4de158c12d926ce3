# Windows program (mingw-w64 cross build) and the GoogleTest suites run under Wine.
set(WIN_DEFS UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN)
set(WIN_WARN -Wall -Wextra -Werror)
# The C and C++ runtimes are linked in: the program needs no DLL but Windows' own.
set(WIN_LINK -static -static-libgcc -static-libstdc++
    -Wl,--dynamicbase -Wl,--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND WIN_LINK -Wl,--high-entropy-va)
endif()
# The program and its libraries are compiled for size, each function and
# datum in its own section so that the linker can drop the unused ones.
set(WIN_SIZE -Os -ffunction-sections -fdata-sections)
# The program imports no data from a DLL, so it needs no relocations at run
# time (the linker stops if that changes); and it carries no link time, so
# the same sources give the same file.
set(WIN_SIZE_LINK -Wl,--gc-sections -Wl,--disable-runtime-pseudo-reloc -Wl,--no-insert-timestamp)
target_compile_definitions(core PRIVATE ${WIN_DEFS})
target_compile_options(core PRIVATE ${WIN_SIZE})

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
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC ${WIN_DEFS})
  target_compile_options(${name} PRIVATE ${WIN_WARN} ${WIN_SIZE})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

miharuka_library(forms forms core comctl32 comdlg32 shell32 gdi32 user32 kernel32 winspool)
miharuka_library(settings settings forms)
miharuka_library(fontcombo fontcombo forms)
miharuka_library(display display settings forms)
miharuka_library(dialog dialog display fontcombo settings)

add_library(resources OBJECT ${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc)
target_include_directories(resources PRIVATE ${CMAKE_SOURCE_DIR}/src/resources)
# windres reads the UTF-8 source as UTF-8. CMake does not scan a .rc for the
# files it pulls in: they are listed here, so that a new icon is rebuilt in.
file(GLOB RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/*.ico
  ${CMAKE_SOURCE_DIR}/src/resources/*.bmp ${CMAKE_SOURCE_DIR}/src/resources/*.manifest)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/resources/miharuka.rc PROPERTIES
  OBJECT_DEPENDS "${RESOURCE_FILES}")

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
# The runtime's pieces the program replaces must be in the link before the
# C++ runtime is searched: they are objects of the program, not a library.
file(GLOB RUNTIME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/*.cpp)
add_executable(miharuka WIN32 ${APP_SOURCES} ${RUNTIME_SOURCES} $<TARGET_OBJECTS:resources>)
target_compile_options(miharuka PRIVATE ${WIN_WARN} ${WIN_SIZE})
target_link_libraries(miharuka PRIVATE dialog display fontcombo settings forms core)
# The shipped program carries no symbols: they were 60 % of its size.
target_link_options(miharuka PRIVATE ${WIN_LINK} ${WIN_SIZE_LINK} -municode -mwindows -s)

# The manual is shipped beside the program.
add_custom_command(TARGET miharuka POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/readme.txt ${CMAKE_BINARY_DIR}/readme.txt)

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
  target_link_libraries(win_tests PRIVATE dialog display fontcombo settings forms core GTest::gtest)
  target_link_options(win_tests PRIVATE ${WIN_LINK})
  # CTest runs it under Wine, in the project's prefix and locale.
  set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
  include(GoogleTest)
  # One CTest entry per suite keeps Wine start-ups few.
  add_test(NAME win_tests COMMAND win_tests)
endif()

# The runtime's pieces the program replaces, tested in a program of their
# own built as the program is: GoogleTest needs the runtime's own versions.
if(MIHARUKA_WIN_TESTS AND RUNTIME_SOURCES)
  add_executable(runtime_tests ${CMAKE_SOURCE_DIR}/tests/runtime/runtime_test.cpp ${RUNTIME_SOURCES})
  target_compile_options(runtime_tests PRIVATE ${WIN_WARN} ${WIN_SIZE})
  target_compile_definitions(runtime_tests PRIVATE ${WIN_DEFS})
  target_link_options(runtime_tests PRIVATE ${WIN_LINK} ${WIN_SIZE_LINK} -municode)
  set_target_properties(runtime_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
  add_test(NAME runtime_tests COMMAND runtime_tests)
endif()

# Tools the end-to-end tests run beside the program.
if(MIHARUKA_WIN_TESTS)
  foreach(tool hold_file read_box window_state drive_display)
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
