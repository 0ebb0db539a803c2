#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The incremental search of the neighbourhood chooser (its AutoSeek): each key typed extends the sought
// prefix, the first entry that begins with it is shown, and the part not typed stays selected so that
// the next key replaces it. Widget-free: the combo box hands in its entries, text, selection and key and
// applies the answer.
class NeighbourhoodSearch {
public:
    static constexpr char16_t kBackspace = 8;

    struct Outcome {
        // The box handles the key itself (empty prefix, nothing typed, a control key): the fields below
        // other than `text` do not apply.
        bool normalHandling = false;
        // The text to show; the key is discarded afterwards.
        QString text;
        int caret = 0;            // selection start
        int selectionLength = 0;  // selected after the caret
        int foundIndex = -1;      // entry to select in the list, -1 when none was found
        bool beep = false;        // nothing begins with the prefix
    };

    // `selectionStart` is the caret position before the key, `selectionLength` the selected characters
    // after it. `key` is the typed character or kBackspace.
    static Outcome seek(const QStringList& entries, const QString& text, int selectionStart, int selectionLength, QChar key);

    // À Á Â Ã Ä Å as A, Ç as C, È É Ê Ë as E, Ì Í Î Ï as I, Ò Ó Ô Õ Ö as O, Ù Ú Û Ü as U, small letters alike.
    static QString withoutAccents(const QString& text);
};
