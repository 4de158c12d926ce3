# strokes.dat, the characters' stroke paths the display plays, compiled from
# the KanjiVG archive kept in data/kanjivg/ by scripts/compile_strokes.py.
include(${CMAKE_CURRENT_LIST_DIR}/data_file.cmake)
set(KANJIVG_ARCHIVE ${CMAKE_SOURCE_DIR}/data/kanjivg/kanjivg-20260513-main.tar.xz)

function(compile_strokes target archive output)
  compile_data_file(${target} compile_strokes.py ${archive} ${output} ${ARGN})
endfunction()
