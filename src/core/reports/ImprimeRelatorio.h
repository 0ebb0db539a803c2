#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class ReportDocument;
class Trpt00;

// One report printed on its own, without preview (the error list): the report gets a query of its own
// on the questionnaire database, whose statement is `statement` with the company root bound for
// "'%s'"; mode byte 0. Failures show the report's error box.

// Lays the report out for the statement and root into the document; false on failure.
bool MontaRelatorio(Trpt00& report, const QString& statement, const QString& empresa, ReportDocument& document);
// Lays the report out and prints it straight on the device (a printer set by the print dialog), on the
// device's sheet; the report and its query are freed whatever happened. False when nothing was printed.
bool ImprimeRelatorio(std::unique_ptr<Trpt00> report, const QString& statement, const QString& empresa, QPagedPaintDevice& device);
// The report printed `copies` times (at least once), one print job per copy: `make` builds each copy's
// report and `device` gives the device of each copy (the same printer for all of them). Stops at the
// first copy that fails; answers the number of copies printed.
int ImprimeCopias(int copies, const std::function<std::unique_ptr<Trpt00>()>& make, const QString& statement,
                  const QString& empresa, const std::function<QPagedPaintDevice&(int copy)>& device);
