/*
 * Completes a name against a list of entries, one key at a time. seek works out the text the key
 * would leave, finds the first entry starting with it, and returns the text, caret and selection
 * to show. Nothing is kept between calls: the selected tail of one completion comes back as the
 * next call's selection.
 */
#include "NeighbourhoodSearch.h"

#include <algorithm>

namespace {
// Case is ignored in both modes, and the earliest entry in list order wins.
int firstStartingWith(const QStringList& entries, const QString& prefix, bool ignoreAccents)
{
    const QString wanted = ignoreAccents ? NeighbourhoodSearch::withoutAccents(prefix) : prefix;
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = ignoreAccents ? NeighbourhoodSearch::withoutAccents(entries[i]) : entries[i];
        if (entry.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
}

QString NeighbourhoodSearch::withoutAccents(const QString& text)
{
    static const struct {
        const char16_t* accented;
        char16_t plain;
    } kGroups[] = {
        {u"ÀÁÂÃÄÅ", u'A'}, {u"àáâãäå", u'a'}, {u"Ç", u'C'}, {u"ç", u'c'}, {u"ÈÉÊË", u'E'}, {u"èéêë", u'e'},
        {u"ÌÍÎÏ", u'I'},   {u"ìíîï", u'i'},   {u"ÒÓÔÕÖ", u'O'}, {u"òóôõö", u'o'}, {u"ÙÚÛÜ", u'U'}, {u"ùúûü", u'u'},
    };
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        for (const auto& group : kGroups) {
            if (QStringView(group.accented).contains(result[i])) {
                // One character replaces one, so lengths and caret positions still hold.
                result[i] = QChar(group.plain);
                break;
            }
        }
    }
    return result;
}

NeighbourhoodSearch::Outcome NeighbourhoodSearch::seek(const QStringList& entries, const QString& text, int selectionStart,
                                                       int selectionLength, QChar key)
{
    Outcome outcome;
    outcome.text = text;
    // Clamping keeps the slices below inside the text, whatever selection is passed.
    const int s = std::clamp(selectionStart, 0, static_cast<int>(text.size()));
    const int length = std::clamp(selectionLength, 0, static_cast<int>(text.size()) - s);
    const bool backspace = key.unicode() == kBackspace;

    // Enter and the other control keys are not part of a name: the box handles them itself.
    if (!backspace && key.unicode() < 0x20) {
        outcome.normalHandling = true;
        return outcome;
    }

    QString prefix;
    if (backspace && length > 0)
        prefix = text.left(s) + text.mid(s + length);
    else if (backspace)
        prefix = text.left(std::max(0, s - 1)) + text.mid(s);
    else
        prefix = text.left(s) + key + text.mid(s + length);

    if (prefix.isEmpty()) {
        outcome.normalHandling = true;
        return outcome;
    }
    // Backspace moves the caret left even when it removed a selection, otherwise the same entry
    // would complete again forever. With "Centro", caret 2 and 4 selected, the prefix is "Ce" and
    // the caret becomes 1; the next Backspace gives 0 and clears the text.
    const int typed = backspace ? std::max(0, s - 1) : s + 1;
    if (typed == 0) {
        outcome.normalHandling = true;
        outcome.text.clear();
        return outcome;
    }

    // Accents as typed get the first chance; "sao" reaches "São" only in the second pass.
    int found = firstStartingWith(entries, prefix, false);
    if (found < 0)
        found = firstStartingWith(entries, prefix, true);
    if (found < 0) {
        outcome.beep = true;
        outcome.caret = s;
        outcome.selectionLength = length;
        return outcome;
    }
    outcome.text = entries[found];
    outcome.foundIndex = found;
    outcome.caret = std::min(typed, static_cast<int>(outcome.text.size()));
    outcome.selectionLength = static_cast<int>(outcome.text.size()) - outcome.caret;
    return outcome;
}
