# add_transcript(<program> <case> <status>)
# Feeds cases/<case>.in to the program through a pipe and compares its whole
# standard output with cases/<case>.out, byte for byte, and its exit status.
# TRANSCRIPT_RUNNER (for example wine) is put before the program when set.
set(TRANSCRIPT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/transcript.sh)

function(add_transcript program case status)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/cases)
  add_test(NAME ${program}.transcript.${case}
    COMMAND bash ${TRANSCRIPT_SCRIPT} ${status} ${dir}/${case}.in ${dir}/${case}.out
            ${TRANSCRIPT_RUNNER} $<TARGET_FILE:${program}>)
  set_tests_properties(${program}.transcript.${case} PROPERTIES LABELS transcript TIMEOUT 60)
endfunction()
