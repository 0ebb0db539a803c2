#pragma once

#include "ErrorMark.h"
#include "ValidationResult.h"

#include <QString>

#include <optional>

class AcknowledgementCheck;
class IListaErros;
class Interaction;
class TCamposFocus;
class TCriticaQARI;
class TDmquestionario;
class THelpCatch;

// One run of the check on the open company ("Verificar Pendências" without its window work): posts
// pending edits, rebuilds the catalogue, reopens the company's acknowledgements and products, runs every
// rule set and prunes stale acknowledgements. The result is a plain value that the error list, the
// command line and the printed report consume. A run that closes the company is given its error mark,
// which it writes in the same transaction as the pruning.
class ValidationRun {
public:
    ValidationRun(TDmquestionario& dm, Interaction* ui);

    // The program-wide focus-field list by default; the error list only when given.
    void setFocusList(TCamposFocus* focus) { m_focus = focus; }
    void setErrorList(IListaErros* list) { m_list = list; }
    // The description matchers of rules 152 and 192; the program's (IApoioValidacao) by default.
    void setMatchers(THelpCatch* check152, THelpCatch* check192);
    // A validator built once for many runs (a batch over every company); by default each run builds
    // its own. The run lends it its reporter and takes it back at the end.
    void setCritica(TCriticaQARI* critica) { m_critica = critica; }
    // The error mark to leave at the end of the run (a closing): written with the acknowledgement
    // deletions in one transaction, so that a run stopped half way leaves the company as it was.
    void setErrorMark(const ErrorMark& mark) { m_mark = mark; }
    // After a run given a mark: whether the mark (and the pruning with it) was written.
    bool marcaGravada() const { return m_marcaGravada; }

    // Runs the check. A failure inside the run is shown (its own message) and ends the run: the entries
    // found so far stay and the result says it did not complete.
    ValidationResult Executa();

    // The company name kept for the printed list.
    QString Razao() const { return m_razao; }

    // Writes the error mark of the open company after a run: "E" with pending errors, otherwise
    // `semErros` (a blank from the main window's close command, empty from the navigator's closing),
    // then posts the row and puts it back in edit mode. False when the row could not be written (shown).
    // On its own transaction: a closing should rather hand the mark to the run (setErrorMark).
    static bool GravaMarcaErro(TDmquestionario& dm, bool temPendencias, const QString& semErros, Interaction* ui);

private:
    void conclui(AcknowledgementCheck& check, const ValidationResult& result);

    TDmquestionario& m_dm;
    Interaction* m_ui;
    TCamposFocus* m_focus;
    IListaErros* m_list = nullptr;
    THelpCatch* m_check152 = nullptr;
    THelpCatch* m_check192 = nullptr;
    bool m_matchersGiven = false;
    TCriticaQARI* m_critica = nullptr;
    QString m_razao;
    std::optional<ErrorMark> m_mark;
    bool m_marcaGravada = false;
};
