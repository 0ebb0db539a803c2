#pragma once

#include "AddressFormControls.h"
#include "AddressRules.h"

#include <span>
#include <variant>

// Where a control of the address form lives, and what it does with the keys and letters typed into it.
struct AddressFormPlace {
    int x = -1;   // none when negative
    int y = -1;
};

struct AddressFormBox {
    int x = 0;
    int y = 0;
    int w = -1;   // for a caption: its wrap width; its text's width when negative
    int h = 0;
};

// One chapter's version of a row: the control's name, column, place, captions and rules. A row that a
// chapter does not have leaves its name empty.
struct AddressFormSide {
    enum class Parent { Window, Group, Panel };
    enum class Letters { AsTyped, Upper, Lower };
    // The input rule: Enter moves on; no number; numbers; digits (0-9 or 1-9, a paste cut to them); letters; the
    // copy lock only; shown only; the chapter's own rule.
    enum class Keys { None, Enter, NoNumber, Number, Digits, Digits1to9, Letter, Locked, Shown, Own };

    const char* name = nullptr;          // the control's object name
    const char* column = nullptr;        // the InfCad column it edits
    Parent parent = Parent::Window;
    const char* item = nullptr;          // the item number, read aloud with the field's name
    AddressFormPlace itemAt;             // where the item number is printed; not printed when none
    const char* caption = nullptr;       // the caption above the field
    AddressFormPlace captionAt;
    const char* mark = nullptr;          // red mark right after the caption
    const char* aside = nullptr;         // a note after the caption on its line
    AddressFormBox box;                  // the control's geometry
    const char* text = nullptr;          // a caption's, box's, button's or question's own text; a field's input mask
    Letters letters = Letters::AsTyped;
    Keys keys = Keys::None;
    bool hidden = false;
    int count = 0;                       // answers of a question; rows a list shows open
    const char* spoken = nullptr;        // the name read aloud, when not the caption

    bool present() const { return name || text; }
};

// A row of the address chapters' table: one control (or caption), as each of the two chapters has it.
struct AddressFormRow {
    enum class Kind { Caption, BoldCaption, RedCaption, Flag, Edit, Line, UfList, List, Chooser, Picture, Button, Check, Group, Panel, Question };
    using Slot = std::variant<std::monostate, TDBEdit* AddressFormControls::*, TDBComboBox* AddressFormControls::*,
                              QLineEdit* AddressFormControls::*, QLabel* AddressFormControls::*, QWidget* AddressFormControls::*,
                              TSelectComboBox* AddressFormControls::*, QPushButton* AddressFormControls::*, QCheckBox* AddressFormControls::*,
                              QGroupBox* AddressFormControls::*, TDBRadioGroup* AddressFormControls::*>;

    Kind kind = Kind::Caption;
    Slot slot;
    AddressFormSide office;
    AddressFormSide unit;

    const AddressFormSide& side(AddressRules::Kind chapter) const { return chapter == AddressRules::Kind::HeadOffice ? office : unit; }
};

// The layout of the head-office and collection-unit chapters, one table for both, in the order the controls
// are made (which is their tab order).
class AddressFormTable {
public:
    struct Window {
        const char* name;
        const char* title;
        int minimumWidth;
        int minimumHeight;
    };
    static const Window& window(AddressRules::Kind chapter);
    static std::span<const AddressFormRow> rows();
    // The answers to "has the address changed since last year?" and their values.
    static QStringList changeAnswers();
    static QStringList changeValues();
};
