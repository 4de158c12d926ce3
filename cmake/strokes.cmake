# strokes.dat, the characters' stroke paths the display plays, compiled from
# the KanjiVG archive kept in data/kanjivg/ by scripts/compile_strokes.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KANJIVG_ARCHIVE ${CMAKE_SOURCE_DIR}/data/kanjivg/kanjivg-20260513-main.tar.xz)

# Adds `target`, built by default, that writes `output` from `archive`;
# rebuilt when the script or the archive changes.
function(compile_strokes target archive output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/compile_strokes.py ${archive} ${output} ${ARGN}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/compile_strokes.py ${archive}
    COMMENT "Compiling ${output} from ${archive}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
