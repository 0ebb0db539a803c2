# Run at build time (cmake -P): writes the manual page of qari-cli, which the program itself writes from
# its commands' declarations and its exit-status table, so that the page never drifts from the program.
#   -DCLI=   the built qari-cli   -DOUTPUT=  the page (qari-cli.1)
execute_process(COMMAND "${CLI}" --manual-page OUTPUT_VARIABLE page RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "qari-cli --manual-page falhou: ${failed}")
endif()
if(NOT page MATCHES "\\.SH COMANDOS\n\\.TP")
  message(FATAL_ERROR "qari-cli --manual-page não listou nenhum comando")
endif()
file(WRITE "${OUTPUT}.tmp" "${page}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
