# kanjidic.dat, the table of the character's facts strip, compiled from
# KANJIDIC2 (Debian package kanjidic-xml) by scripts/compile_kanjidic.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KANJIDIC2_XML /usr/share/edict/kanjidic2.xml.gz CACHE FILEPATH "KANJIDIC2 (Debian package kanjidic-xml)")

# Adds `target`, built by default, that writes `output` from `xml`; rebuilt
# when the script or the XML changes.
function(compile_kanjidic target xml output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/compile_kanjidic.py ${xml} ${output} ${ARGN}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/compile_kanjidic.py ${xml}
    COMMENT "Compiling ${output} from ${xml}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
