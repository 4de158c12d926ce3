# dictionary.dat, the words' readings and meanings for the facts strip,
# compiled from EDICT (Debian package edict) by scripts/compile_edict.py.
include(${CMAKE_CURRENT_LIST_DIR}/data_file.cmake)
set(EDICT_FILE /usr/share/edict/edict CACHE FILEPATH "EDICT (Debian package edict)")

function(compile_edict target edict output)
  compile_data_file(${target} compile_edict.py ${edict} ${output} ${ARGN})
endfunction()
