# Run at build time (cmake -P): writes the manual page of qari-cli from what the program itself prints
# for --help and --version, so that the page never drifts from the program.
#   -DCLI=   the built qari-cli   -DOUTPUT=  the page (qari-cli.1)
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "qari-cli --help falhou: ${failed}")
endif()
execute_process(COMMAND "${CLI}" --version OUTPUT_VARIABLE version RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "qari-cli --version falhou: ${failed}")
endif()

# Text for roff: backslashes and hyphens escaped, no line may begin with a control character.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "<semicolon>" ";" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A semicolon inside a summary would split the line as a CMake list item.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REGEX REPLACE "\n" ";" lines "${help}")
set(section "")
set(options "")
set(commands "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Opções:")
    set(section options)
  elseif(line MATCHES "^Comandos:")
    set(section commands)
  elseif(line MATCHES "^  ([^ ]+( [A-Z]+)?) +(.*)$" AND section)
    roff(term "${CMAKE_MATCH_1}")
    roff(text "${CMAKE_MATCH_3}")
    string(APPEND ${section} ".TP\n.B ${term}\n${text}\n")
  elseif(NOT line STREQUAL "")
    set(section "")
  endif()
endforeach()
if(commands STREQUAL "")
  message(FATAL_ERROR "qari-cli --help não listou nenhum comando")
endif()

string(REGEX MATCH "^[^\n]*" first "${version}")
string(REGEX REPLACE "\n" "\n.br\n" version_lines "${version}")
roff(version_lines "${version_lines}")
roff(first "${first}")

file(WRITE "${OUTPUT}.tmp"
".\\\" Gerada a partir de qari-cli --help e --version; não edite.
.TH QARI\\-CLI 1 \"\" \"${first}\" \"Comandos do usuário\"
.SH NOME
qari\\-cli \\- linha de comando do programa do informante da pesquisa QARI
.SH SINOPSE
.B qari\\-cli
[\\fB\\-\\-db\\-dir\\fR \\fIPASTA\\fR] \\fICOMANDO\\fR [\\fIARGUMENTOS\\fR]
.br
.B qari\\-cli
\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR
.SH DESCRIÇÃO
Cadastra, verifica, exporta, copia e restaura os questionários das empresas guardados no banco de dados
do programa, sem abrir a janela. Cada comando pode ser usado sozinho e em lote; os comandos em lote
mostram o andamento somente quando a saída de erros é um terminal.
.SH OPÇÕES
${options}.SH COMANDOS
${commands}.SH AMBIENTE
.TP
.B QARI_DB_DIR
pasta do banco de dados, quando \\fB\\-\\-db\\-dir\\fR não é dada.
.TP
.B QARI_DATA_DIR
pasta dos dados de instalação com que um banco novo é criado.
.SH ARQUIVOS
A pasta do banco de dados é \\fIdb\\fR ao lado do programa, quando existe; senão
\\fI~/.local/share/qari/db\\fR. Os dados de instalação ficam em \\fI/usr/share/qari/data\\fR.
.SH SAÍDA
Cada comando termina com 0 quando fez tudo o que se pediu; os códigos dos demais casos estão em
\\fI/usr/share/doc/qari/CLI.md\\fR.
.SH VERSÃO
${version_lines}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
