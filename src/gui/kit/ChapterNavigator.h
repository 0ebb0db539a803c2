#pragma once

class ChapterWindow;
class QString;

// What the windows may ask of the chapter navigator of the open company: which outline item is
// selected, going to another, showing the selected one again, the chapter shown and the company name
// over the outline. The navigator (TmForm) implements it; the parts reach it through the shell.
class ChapterNavigator {
public:
    virtual ~ChapterNavigator() = default;

    // The outline item selected (1..32), 0 when none.
    virtual int selectedItem() const = 0;
    // Selects an item; when the selection changes the chapter is shown.
    virtual void selectItem(int item) = 0;
    // Shows the chapter of the selected item (again).
    virtual void Outline1Click() = 0;
    // The chapter window shown, or null.
    virtual ChapterWindow* currentChapter() const = 0;
    // The company name over the outline (LblRazao).
    virtual void setCompanyName(const QString& razao) = 0;
    // The outline takes the mouse and the keys again (after a print that disabled it).
    virtual void setOutlineEnabled(bool enabled) = 0;
};
