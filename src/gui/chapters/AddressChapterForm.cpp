/*
 * Builds an address chapter's window from a table instead of hand-written layout code. buildForm
 * walks the rows of AddressFormTable, takes the side that belongs to this chapter, lets make
 * create and place the control, and has keep store it in the member of controls that the row's
 * slot names. Later rows depend on earlier ones, because parentOf reads the group box and the
 * panel from controls. AddressRules comes last and works on the finished set.
 */
#include "AddressChapterForm.h"

#include "AccessibleName.h"
#include "ChapterControls.h"
#include "InputRules.h"
#include "TSelectComboBox.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/TDmquestionario.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
using Kind = AddressFormRow::Kind;
using Keys = AddressFormSide::Keys;

// The table holds its strings as UTF-8 literals; a null pointer gives a null QString, so optional
// entries may be passed unchecked.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Kinds that get a key rule and an accessible name at the end of make; check boxes, questions and
// buttons get neither.
bool isField(Kind kind)
{
    return kind == Kind::Edit || kind == Kind::Line || kind == Kind::UfList || kind == Kind::List || kind == Kind::Chooser;
}
}

AddressChapterForm::AddressChapterForm(AddressRules::Kind chapter, const ChapterServices& services, QWidget* parent)
    : ChapterWindow(parent), m_services(services), m_chapter(chapter)
{
}

Dataset* AddressChapterForm::cad() const
{
    return m_services.dataModule->QryCad;
}

// Reached from attachKeys for Keys::Own; this implementation leaves the field without any key
// rule.
void AddressChapterForm::ownKeyRule(QWidget* field)
{
    Q_UNUSED(field)
}

void AddressChapterForm::buildForm()
{
    const AddressFormTable::Window& window = AddressFormTable::window(m_chapter);
    setObjectName(text(window.name));
    setWindowTitle(text(window.title));
    setMinimumSize(window.minimumWidth, window.minimumHeight);
    ChapterControls::title(this, windowTitle(), window.minimumWidth);

    // Row order matters: a group or panel must be kept before the first row placed inside it. A
    // row without a side for this chapter creates nothing, and its slot is left untouched.
    for (const AddressFormRow& row : AddressFormTable::rows()) {
        const AddressFormSide& side = row.side(m_chapter);
        if (side.present())
            keep(row.slot, make(row, side));
    }

    // Must follow the loop, since it is handed the controls the loop has stored.
    m_address = new AddressRules(m_chapter, controls, dm(), this);
}

QWidget* AddressChapterForm::parentOf(const AddressFormSide& side)
{
    switch (side.parent) {
    case AddressFormSide::Parent::Group:
        return controls.grupoEndereco;
    case AddressFormSide::Parent::Panel:
        return controls.painel;
    case AddressFormSide::Parent::Window:
        break;
    }
    return this;
}

QWidget* AddressChapterForm::make(const AddressFormRow& row, const AddressFormSide& side)
{
    QWidget* parent = parentOf(side);
    const AddressFormBox& box = side.box;
    // A negative x means that no item number is drawn; side.item can still be part of the
    // accessible name below.
    if (side.itemAt.x >= 0)
        ChapterControls::itemNumber(parent, text(side.item), side.itemAt.x, side.itemAt.y);
    // The mark and the aside are positioned from the caption label, so they are ignored when the
    // side has no caption.
    if (side.caption) {
        QLabel* caption = ChapterControls::label(parent, text(side.caption), side.captionAt.x, side.captionAt.y);
        if (side.mark)
            ChapterControls::redLabel(text(side.mark), caption);
        if (side.aside)
            ChapterControls::labelAfter(caption, text(side.aside), 8);
    }

    QWidget* control = nullptr;
    switch (row.kind) {
    case Kind::Caption:
    case Kind::BoldCaption:
        control = ChapterControls::label(parent, text(side.text), box.x, box.y, box.w, row.kind == Kind::BoldCaption);
        break;
    case Kind::RedCaption:
    case Kind::Flag:
        control = ChapterControls::redLabel(parent, text(side.text), box.x, box.y, box.w);
        break;
    case Kind::Edit: {
        auto* edit = new TDBEdit(cad(), text(side.column), parent);
        if (side.letters != AddressFormSide::Letters::AsTyped)
            edit->setCharCase(side.letters == AddressFormSide::Letters::Upper ? TDBEdit::CharCase::Upper : TDBEdit::CharCase::Lower);
        control = edit;
        break;
    }
    case Kind::Line: {
        // Not bound to a column; for this kind side.text is the input mask, not a visible text.
        auto* line = new QLineEdit(parent);
        if (side.text)
            line->setInputMask(text(side.text));
        control = line;
        break;
    }
    case Kind::UfList:
    case Kind::List: {
        auto* list = new TDBComboBox(cad(), text(side.column), parent);
        if (row.kind == Kind::UfList)
            list->setItems(AddressRules::ufList());
        // For lists, count limits the rows shown at once, not the entries; zero keeps the widget's
        // default.
        if (side.count > 0)
            list->setMaxVisibleItems(side.count);
        control = list;
        break;
    }
    case Kind::Chooser: {
        auto* chooser = new TSelectComboBox(parent);
        chooser->setAutoSeek(true);
        ChapterControls::lockClipboard(chooser->lineEdit());
        control = chooser;
        break;
    }
    case Kind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
        control = picture;
        break;
    }
    case Kind::Button: {
        auto* button = new QPushButton(text(side.text), parent);
        // In a dialog, an auto-default button could be pressed by Enter typed in a field.
        button->setAutoDefault(false);
        control = button;
        break;
    }
    case Kind::Check:
        control = new QCheckBox(text(side.text), parent);
        break;
    case Kind::Group:
        control = new QGroupBox(text(side.text), parent);
        break;
    case Kind::Panel:
        control = new QWidget(parent);
        break;
    case Kind::Question: {
        auto* question = new TDBRadioGroup(text(side.text), cad(), text(side.column), parent);
        // Answers and stored values pair up by position, so both are cut to the same length: a
        // count of 2 keeps the first two of each, in two columns.
        question->setItems(AddressFormTable::changeAnswers().mid(0, side.count), AddressFormTable::changeValues().mid(0, side.count));
        question->setColumns(side.count);
        control = question;
        break;
    }
    }

    if (side.name)
        control->setObjectName(text(side.name));
    if (row.kind == Kind::Flag) {
        // Made bold once placed: it keeps the width of its plain text.
        QFont bold = control->font();
        bold.setBold(true);
        control->setFont(bold);
    }
    if (side.hidden)
        control->hide();
    // Without a height the control stays as it was created; the label kinds already received their
    // position and width there.
    if (box.h > 0)
        ChapterControls::place(control, box.x, box.y, box.w, box.h);
    if (isField(row.kind)) {
        attachKeys(control, side);
        // The spoken text replaces a caption that is unclear when read alone. Item "02" with
        // caption "Bairro:" and no spoken text is announced as "02 Bairro".
        AccessibleName::set(control, text(side.item), text(side.spoken ? side.spoken : side.caption));
    }
    return control;
}

void AddressChapterForm::attachKeys(QWidget* field, const AddressFormSide& side)
{
    // Null for combo boxes, so Shown, which dereferences it, and the two digit rules belong only
    // on line edits.
    auto* line = qobject_cast<QLineEdit*>(field);
    switch (side.keys) {
    case Keys::None:
        break;
    case Keys::Enter:
        InputRules::attachTeclaEnter(field);
        break;
    case Keys::NoNumber:
        InputRules::attachTeclaSemNumero(field, cad(), text(side.column));
        break;
    case Keys::Number:
        InputRules::attachTeclaNumero(field);
        break;
    case Keys::Digits:
    case Keys::Digits1to9:
        ChapterControls::digitField(line, side.keys == Keys::Digits1to9);
        break;
    case Keys::Letter:
        InputRules::attachTeclaLetra(field);
        break;
    case Keys::Shown:
        line->setReadOnly(true);
        ChapterControls::lockClipboard(field);
        break;
    case Keys::Locked:
        ChapterControls::lockClipboard(field);
        break;
    case Keys::Own:
        ownKeyRule(field);
        break;
    }
}

// The slot is a variant of member pointers, and visiting it picks the member together with its
// exact widget type. A row with an empty slot is not stored.
void AddressChapterForm::keep(const AddressFormRow::Slot& slot, QWidget* control)
{
    std::visit(
        [this, control](auto member) {
            // The lambda is compiled for each alternative; monostate is no member pointer, so the
            // body must be discarded for it at compile time.
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                using Pointer = std::remove_reference_t<decltype(controls.*member)>;
                // A row whose kind does not match its slot's type yields null here, which the
                // assertion reports in debug builds only.
                controls.*member = dynamic_cast<Pointer>(control);
                Q_ASSERT(controls.*member);
            }
        },
        slot);
}
