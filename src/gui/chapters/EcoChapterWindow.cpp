/*
 * Gives the economic-style chapters their common window: a scrolling panel with chapter and title
 * lines, then groups whose grids hold number, label and field in columns 0, 1 and 2. A chapter
 * adds a group, fills its grid line by line or from a dictionary section with addSection(), and
 * calls finish() last. Fields are made in makeField(), which binds them to a dataset of the data
 * module and attaches the input rules for their kind and the window's protection.
 */
#include "EcoChapterWindow.h"

#include "AccessibleName.h"
#include "EcoFieldRules.h"
#include "context/IContextoQari.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "dbaware/TDBEdit.h"
#include "store/TDmquestionario.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// 0 means no fixed width, which leaves descriptions, texts and phones to the layout.
int fieldWidth(EcoChapterWindow::Kind kind)
{
    switch (kind) {
    case EcoChapterWindow::Kind::Money:
        return 120;
    case EcoChapterWindow::Kind::Count:
        return 64;
    case EcoChapterWindow::Kind::Percent:
        return 48;
    default:
        return 0;
    }
}
}

EcoChapterWindow::EcoChapterWindow(const QString& prefix, const QString& chapter, const QString& title,
                                   Protection protection, const ChapterServices& services, QWidget* parent)
    : ChapterWindow(parent), m_services(services), m_prefix(prefix), m_protection(protection)
{
    // Closing the window deletes it, so a pointer kept elsewhere is invalid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrChapter"));
    // The panel follows the viewport's width, so long labels wrap again when the window is
    // resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes straight to the fields; the area still scrolls to the field that has the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    m_panel = new QFrame;
    m_panel->setObjectName(QStringLiteral("pnlPrincipal"));
    EcoFieldRules::panelColour(m_panel);
    // The scroll area takes ownership of the panel, which was created without a parent.
    scroll->setWidget(m_panel);
    m_body = new QVBoxLayout(m_panel);

    m_chapter = new QLabel(chapter, m_panel);
    m_chapter->setObjectName(QStringLiteral("lblCapitulo"));
    QFont chapterFont = m_chapter->font();
    chapterFont.setBold(true);
    m_chapter->setFont(chapterFont);
    m_body->addWidget(m_chapter);

    m_title = new QLabel(title, m_panel);
    m_title->setObjectName(QStringLiteral("lblTitulo"));
    m_title->setWordWrap(true);
    // Copied from the bold chapter font, so the title is bold as well and a tenth larger: 10
    // points become 11.
    QFont titleFont = chapterFont;
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.1);
    m_title->setFont(titleFont);
    m_body->addWidget(m_title);
}

EcoChapterWindow::~EcoChapterWindow() = default;

int EcoChapterWindow::lengthOf(Kind kind)
{
    switch (kind) {
    case Kind::Money:
        return 12;
    case Kind::Count:
        return 5;
    case Kind::Percent:
        return 3;
    default:
        return 0;  // the column's size
    }
}

// Like the three accessors below, returns null when there is no data module, so a caller must
// allow for a missing dataset.
Dataset* EcoChapterWindow::economic() const
{
    TDmquestionario* dm = m_services.dataModule;
    return dm ? dm->qryEco : nullptr;
}

Dataset* EcoChapterWindow::activity() const
{
    TDmquestionario* dm = m_services.dataModule;
    return dm ? dm->QryAtv : nullptr;
}

Dataset* EcoChapterWindow::regional() const
{
    TDmquestionario* dm = m_services.dataModule;
    return dm ? dm->QryReg : nullptr;
}

Dataset* EcoChapterWindow::cadastral() const
{
    TDmquestionario* dm = m_services.dataModule;
    return dm ? dm->QryCad : nullptr;
}

QGroupBox* EcoChapterWindow::addGroup(const QString& heading, const QString& objectName)
{
    auto* group = new QGroupBox(heading, m_panel);
    group->setObjectName(objectName);
    auto* grid = new QGridLayout(group);
    // The label column takes the spare width, which keeps the fields lined up at the right edge.
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(8);
    m_body->addWidget(group);
    return group;
}

// Null if the group's layout is not a grid; groups from addGroup() have one.
QGridLayout* EcoChapterWindow::gridOf(QGroupBox* group)
{
    return qobject_cast<QGridLayout*>(group->layout());
}

// Gives the row below the last one used: 0 for an empty grid, 1 once row 0 is filled. Since adding
// a widget changes the answer, a line made of several widgets must ask once and keep the number.
int EcoChapterWindow::nextRow(QGridLayout* grid)
{
    // An empty grid still reports one row.
    return grid->count() == 0 ? 0 : grid->rowCount();
}

void EcoChapterWindow::addValuesCaption(QGridLayout* grid)
{
    auto* caption = new QLabel(QStringLiteral("Valores em Reais"));
    caption->setAlignment(Qt::AlignCenter);
    // Column 2 is the fields' column, so the caption stands above the amounts.
    grid->addWidget(caption, nextRow(grid), 2);
}

QLabel* EcoChapterWindow::addSubHeading(QGridLayout* grid, const QString& text)
{
    auto* label = makeLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Spans the number and label columns and leaves the field column free, whereas a note spans
    // all three.
    grid->addWidget(label, nextRow(grid), 0, 1, 2);
    return label;
}

QLabel* EcoChapterWindow::addNote(QGridLayout* grid, const QString& text)
{
    auto* label = makeLabel(text);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    grid->addWidget(label, nextRow(grid), 0, 1, 3);
    return label;
}

QLabel* EcoChapterWindow::makeNumber(const QString& number)
{
    auto* label = new QLabel(number);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* EcoChapterWindow::makeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Keeps a caption containing characters such as "<" from being taken for rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Creates a field, sets its size and alignment, binds it, then attaches the rules. Its parent is
// the panel until a grid takes it into a group.
TDBEdit* EcoChapterWindow::makeField(Dataset* dataset, const QString& column, Kind kind, bool derived, const QString& objectName)
{
    auto* field = new TDBEdit(m_panel);
    // The default name joins prefix and column: "db0B1" and "VB022" would give "db0B1VB022".
    field->setObjectName(objectName.isEmpty() ? m_prefix + column : objectName);
    field->setFieldLength(lengthOf(kind));
    const int width = fieldWidth(kind);
    if (width > 0)
        field->setFixedWidth(width);
    if (kind == Kind::Money || kind == Kind::Count || kind == Kind::Percent)
        field->setAlignment(Qt::AlignRight);
    field->bind(dataset, column);
    if (derived) {
        // The data module computes it; the user cannot type into it.
        field->setDataReadOnly(true);
        // A disabled field takes no keyboard focus, so Tab passes over the computed totals.
        field->setEnabled(false);
        // Greyed, but still readable: the totals are what the respondent checks.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
        field->setPalette(palette);
    }
    switch (kind) {
    case Kind::Description:
        EcoFieldRules::letterRule(field);
        break;
    case Kind::Text:
        EcoFieldRules::enterRule(field);
        break;
    // Money, counts, percentages and phones arrive here; a phone gets the number rule though it is
    // not right-aligned above.
    default:
        EcoFieldRules::numberRule(field);
        break;
    }
    // LockAndMenu passes both tests and gets the copy lock as well as the empty menu; other
    // settings except None get just the menu.
    if (m_protection == Protection::LockAndMenu)
        EcoFieldRules::copyLock(field);
    if (m_protection != Protection::None)
        EcoFieldRules::emptyMenu(field);
    return field;
}

TDBEdit* EcoChapterWindow::addItem(QGridLayout* grid, const QString& number, const QString& label, Dataset* dataset,
                                   const QString& column, Kind kind, bool derived)
{
    // Taken before anything is added: once the number is in the grid, nextRow() would answer one
    // row further down and split the line.
    const int row = nextRow(grid);
    TDBEdit* field = makeField(dataset, column, kind, derived);
    if (!number.isEmpty())
        grid->addWidget(makeNumber(number), row, 0);
    QLabel* text = makeLabel(label);
    text->setBuddy(field);
    // The number and label are handed over as the field's accessible name, since on screen they
    // are separate widgets.
    AccessibleName::set(field, number, label);
    grid->addWidget(text, row, 1);
    grid->addWidget(field, row, 2, Qt::AlignRight);
    return field;
}

void EcoChapterWindow::finish()
{
    // The stretch takes up the height left over and holds the groups at the top. A group added
    // after it would end up below the gap.
    m_body->addStretch(1);
}

// Reduces the dictionary's kinds to those that decide width, length and input rule. Counts that
// show zero are treated as counts, and kinds not listed become Text.
EcoChapterWindow::Kind EcoChapterWindow::kindOf(const QuestionnaireItem& item)
{
    switch (item.kind) {
    case QuestionnaireItem::Kind::Money:
        return Kind::Money;
    case QuestionnaireItem::Kind::Count:
    case QuestionnaireItem::Kind::CountShowingZero:
        return Kind::Count;
    case QuestionnaireItem::Kind::Percent:
        return Kind::Percent;
    case QuestionnaireItem::Kind::Description:
        return Kind::Description;
    case QuestionnaireItem::Kind::Phone:
        return Kind::Phone;
    default:
        return Kind::Text;
    }
}

Dataset* EcoChapterWindow::datasetOf(const QString& table) const
{
    if (table == QLatin1String("InfEco"))
        return economic();
    if (table == QLatin1String("InfAtv"))
        return activity();
    if (table == QLatin1String("InfReg"))
        return regional();
    // A table name other than the three above, even an empty one, leads to the company's
    // registration row.
    return cadastral();
}

QGroupBox* EcoChapterWindow::addSectionGroup(const QString& section, const QString& objectName)
{
    const QuestionnaireItem* heading = QuestionnaireDictionary::current().heading(section);
    // A section without a heading in the dictionary still gets its group, with an empty title.
    return addGroup(heading ? heading->caption : QString(), objectName);
}

TDBEdit* EcoChapterWindow::makeItemField(const QuestionnaireItem& item, const QString& objectName)
{
    // Name by precedence: the caller's, then the dictionary's focus name, then prefix and column
    // from makeField().
    TDBEdit* field = makeField(datasetOf(item.table), item.column, kindOf(item), item.isComputed(),
                               objectName.isEmpty() ? item.focus : objectName);
    // The dictionary's size overrides the kind's default: an amount of size 10 accepts 10
    // characters instead of 12. Without a size the default stands.
    if (item.isNumeric() && item.size > 0)
        field->setFieldLength(item.size);
    return field;
}

// Lays out a section's lines in dictionary order, below whatever the grid already holds, so a
// window may add rows of its own before or after the call.
void EcoChapterWindow::addSection(QGridLayout* grid, const QString& section)
{
    for (const QuestionnaireItem* line : QuestionnaireDictionary::current().section(section)) {
        switch (line->kind) {
        case QuestionnaireItem::Kind::Heading:
        case QuestionnaireItem::Kind::ColumnHeading:
        case QuestionnaireItem::Kind::Choice:
            break;   // the group's title, a grid's columns and choices are laid out by the window
        case QuestionnaireItem::Kind::SubHeading:
            addSubHeading(grid, line->caption);
            break;
        case QuestionnaireItem::Kind::Note:
            addNote(grid, line->caption);
            break;
        case QuestionnaireItem::Kind::ValuesCaption:
            addValuesCaption(grid);
            break;
        default: {
            TDBEdit* field = addItem(grid, line->number, line->caption, datasetOf(line->table), line->column, kindOf(*line),
                                     line->isComputed());
            // addItem() has named the field from prefix and column; a focus name in the dictionary
            // replaces that.
            if (!line->focus.isEmpty())
                field->setObjectName(line->focus);
            if (line->isNumeric() && line->size > 0)
                field->setFieldLength(line->size);
            break;
        }
        }
    }
}
