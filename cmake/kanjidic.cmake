# kanjidic.dat, the table of the character's facts strip, compiled from
# KANJIDIC2 (Debian package kanjidic-xml) by scripts/compile_kanjidic.py.
include(${CMAKE_CURRENT_LIST_DIR}/data_file.cmake)
set(KANJIDIC2_XML /usr/share/edict/kanjidic2.xml.gz CACHE FILEPATH "KANJIDIC2 (Debian package kanjidic-xml)")

function(compile_kanjidic target xml output)
  compile_data_file(${target} compile_kanjidic.py ${xml} ${output} ${ARGN})
endfunction()
