# The rule every data file beside the program is built by: a compiler in
# scripts/ (on the frame of scripts/data_file.py) turns its source into the
# file at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Adds `target`, built by default, that writes `output` from `source` with
# scripts/`script`; rebuilt when the script, its frame or the source changes.
function(compile_data_file target script source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/${script} ${source} ${output} ${ARGN}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/${script} ${CMAKE_SOURCE_DIR}/scripts/data_file.py
            ${CMAKE_SOURCE_DIR}/scripts/replace_file.py ${source}
    COMMENT "Compiling ${output} from ${source}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
