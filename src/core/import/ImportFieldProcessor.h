#pragma once

#include "ImportLayout.h"

#include <QString>
#include <QStringList>

class ImportLookups;

// The company's own values that the validation keys read: those of the current record as already
// processed. Product records carry none of them and the root "xxx".
struct ImportRecordContext {
    QString state;          // abbreviation: SIGLAUF, from position 22 on SGLUFUC
    QString municipality;   // MUNICIP, from position 23 on NMUNUC
    QString suffix;         // SUFXCNPJ, from position 20 on UCALT
    QString root = QStringLiteral("xxx");
    QString cnae;
};

// The outcome of one position: the value to store and the log lines. No message means success; the
// log then shows the position, its field and the value.
struct ProcessedField {
    int position = 0;
    QString campo;
    QString value;
    QStringList messages;   // each entry one log line

    bool ok() const { return messages.isEmpty(); }
    QStringList logLines() const;
};

// Checks and converts the raw text of one position against its layout row: ignored positions, numbers,
// text length, digits-only texts and the validation keys, with every message the log shows.
class ImportFieldProcessor {
public:
    ImportFieldProcessor(ImportLookups& lookups, const QString& surveyYear);

    // `cut`: the reader kept only the beginning of a longer text (shown with "…" in the messages).
    ProcessedField process(const ImportLayoutRow& row, const QString& raw, bool cut, const ImportRecordContext& context);

private:
    struct KeyOutcome {
        bool accepted = false;
        QString value;   // the value, canonicalised when accepted, replaced when refused
        QString refusalEnding;
    };
    KeyOutcome applyKey(const QString& key, const QString& value, const ImportRecordContext& context);

    ImportLookups& m_lookups;
    QString m_surveyYear;
};
