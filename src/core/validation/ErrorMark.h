#pragma once

#include <QString>

#include <optional>

class Interaction;
class TDmquestionario;
class ValidationResult;

// The error mark that closing a company leaves on its registration row: MARCAERRO becomes "E" while
// errors are pending (a check that did not finish counts as finding errors), otherwise the closing's
// own text (a blank from the main window's close command, empty from the navigator's closing and from
// the command line); NOMEMAQ receives the workstation text, at most 60 characters, when one is given.
// The export refuses a company marked "E", so a company checked clean can be exported.
//
// A run of the check that is given the mark (ValidationRun::setErrorMark) writes it in the same
// transaction as its acknowledgement deletions, so that a company is never left with one and not the
// other.
class ErrorMark {
public:
    ErrorMark(QString semErros, std::optional<QString> estacao);
    // The mark of the command line: empty without errors, and this workstation's text (read once).
    static ErrorMark DaLinhaDeComando();

    static QString Marca(const ValidationResult& result);   // "E" or the empty text

    // Sets both columns of the company that the data module holds open and posts the row, putting it
    // back in edit mode. False when there is no open row or it could not be written (told through ui).
    bool Escreve(TDmquestionario& dm, bool temPendencias, Interaction* ui) const;

    // The command line's mark written on its own, right after a check (its own transaction).
    static bool Grava(TDmquestionario& dm, const ValidationResult& result, Interaction* ui);

private:
    QString m_semErros;
    std::optional<QString> m_estacao;
};
