#pragma once

#include <QString>

class Interaction;
class TDmquestionario;
class ValidationResult;

// The error mark that closing a company leaves on its registration row, for the ways of checking a
// company without opening it in the window (the command line): after the check, MARCAERRO becomes "E"
// while errors are pending (a check that did not finish counts as finding errors) and is emptied when
// none remain, and NOMEMAQ receives the workstation text, at most 60 characters. The export refuses a
// company marked "E", so a company checked clean this way can be exported.
class ErrorMark {
public:
    static QString Marca(const ValidationResult& result);   // "E" or the empty text

    // Writes both columns of the company that the data module holds open, right after its check, and
    // posts the row. False when there is no open row or it could not be written (told through ui).
    static bool Grava(TDmquestionario& dm, const ValidationResult& result, Interaction* ui);
};
