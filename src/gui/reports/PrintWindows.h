#pragma once

#include <QString>
#include <QStringList>

class Interaction;
class ShellCommands;

// Registers the printing windows as the shell's printing part (ShellFeatures::Printing): the blank and the filled questionnaire (chapter
// selection and preview) and the printed error list; the report error box is shown as a dialog.
// `ui` answers the questions and file choices (the program's dialogs by default).
void registerPrintWindows(Interaction* ui = nullptr);

namespace PrintWindows {
// "Não existe nenhuma impressora instalada no sistema."
QString textoSemImpressora();
// The text of our own that offers a PDF file when the workstation has no printer.
QString textoOfertaPdf();
// The chapter selection for `copias` copies of the company's questionnaire (blank for an empty root);
// 0 copies: no printer, the questionnaire goes to a PDF file.
void imprimeQuestionario(ShellCommands& shell, int copias, const QString& empresa, Interaction* ui);
// "Imprimir Erros": the error report of the open company, with the captions of the main window's list,
// on the shell's printer after the print dialog.
void printErrors(ShellCommands& shell, Interaction* ui);
// The captions of the main window's error list, in list order.
QStringList legendasDaLista(ShellCommands& shell);
}
