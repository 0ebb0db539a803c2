#pragma once

#include "ChapterServices.h"

#include <QList>
#include <QString>

#include <functional>

class ChapterWindow;
class QWidget;

// The one table of the chapter navigator's outline: for each of its 32 items the text, the level of
// indentation, the chapter code (characters 3 to 5 of the names of the chapter's fields), the chapter
// window class and the control focused on arrival. The chapter windows register their factories here;
// an item without a registered window shows a plain placeholder page.
class ChapterRegistry {
public:
    // A chapter window is built with what it needs: the data module and the shell.
    using Factory = std::function<ChapterWindow*(const ChapterServices& services, QWidget* parent)>;

    struct Entry {
        int item = 0;
        QString text;
        int level = 0;
        QString code;          // empty for headings, the information page and the justification list
        QString className;     // "TmdiCad003"; empty for headings
        int showsItem = 0;     // a heading shows the chapter of this item; otherwise the item itself
        QString focusControl;  // focused on arrival when it can take the focus; empty for none
        Factory factory;
    };

    static constexpr int kItemCount = 32;

    // Registers the window of an outline item; a later registration replaces an earlier one.
    // An empty focus control keeps the table's own.
    static void registerChapter(int item, const QString& className, Factory factory, const QString& focusControl = {});
    // A window that needs nothing but its parent.
    static void registerChapter(int item, const QString& className, std::function<ChapterWindow*(QWidget* parent)> factory,
                                const QString& focusControl = {});
    // Registers the information page of item 1 where no other window is registered. The
    // justification page of item 32 is the navigator's own: it builds it on the open company.
    static void registerBuiltIns();
    // Removes every registered factory but the built-in ones (tests).
    static void reset();

    static const Entry& entry(int item);   // item 1..32
    static const QList<Entry>& entries();
    // The item whose chapter code is the given one, compared without regard to case; 0 when none.
    static int LocalizaFormulario(const QString& code);
    // The item of the chapter a field belongs to ("db003SIGLAUF" -> 4); 0 when none.
    static int itemOfControl(const QString& controlName);
    // The item whose chapter an outline item shows (a heading shows its first chapter).
    static int chapterItem(int item);
    static ChapterWindow* create(int item, const ChapterServices& services, QWidget* parent);
    static bool hasWindow(int item);
};
