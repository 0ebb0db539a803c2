#include "KeyboardFixture.h"

#include "KeyboardPanes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

// Every chapter window used with the keyboard alone: Tab visits every field the user can edit, in the
// order of the form, and every control that takes the focus tells a screen reader its name.
namespace {
constexpr int kSameLine = 10;   // pixels: fields whose tops differ by less stand on one line

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() && widget->isEnabled()
           && !widget->focusProxy();
}

// A field whose value the user can change.
bool editable(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return !text->isReadOnly();
    return qobject_cast<QComboBox*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)
           || qobject_cast<QAbstractSpinBox*>(widget);
}

QString describe(QWidget* widget)
{
    return widget ? QStringLiteral("%1 %2 '%3'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                                     accessibleName(widget))
                  : QStringLiteral("(none)");
}

// Where a control stands in the form: relative to the scrolled content when the chapter scrolls.
QRect formRect(ChapterWindow* chapter, QWidget* widget)
{
    auto* scroll = chapter->findChild<QScrollArea*>(QStringLiteral("scrChapter"));
    QWidget* form = scroll && scroll->widget() && scroll->widget()->isAncestorOf(widget) ? scroll->widget() : chapter;
    return QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
}

// The form puts `a` before `b`: on one line, `a` stands to the left; otherwise `a` stands above `b` with
// their columns overlapping. Controls in side-by-side columns are in no order with each other, so both
// reading a table row by row and one column after another follow the form.
bool formPutsBefore(const QRect& a, const QRect& b)
{
    if (qAbs(a.top() - b.top()) < kSameLine)
        return a.left() < b.left();
    const bool overlap = a.left() < b.right() && b.left() < a.right();
    return overlap && a.top() < b.top();
}

// Tab enters a group of radio buttons once, at its checked button; the arrows move inside the group.
bool reached(QWidget* widget, const QList<QWidget*>& visited)
{
    if (visited.contains(widget))
        return true;
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (!radio || !radio->autoExclusive())
        return false;
    for (QWidget* other : visited) {
        if (qobject_cast<QRadioButton*>(other) && other->parentWidget() == radio->parentWidget())
            return true;
    }
    return false;
}

// An item field of the economic to regional chapters ("db0B1VB022A"): its item number, or -1.
int itemNumberOfField(const QString& objectName)
{
    static const QRegularExpression field(QStringLiteral("^db\\w{3}V[A-Z](\\d{3})"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = field.match(objectName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The item number an accessible name begins with ("22A Incorporação ..." -> 22), or -1.
int itemNumberOfName(const QString& name)
{
    static const QRegularExpression code(QStringLiteral("^(\\d+)[A-Z]?\\d?\\s+\\S"));
    const QRegularExpressionMatch match = code.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
}

class ChapterKeyboard : public KeyboardFixture {
protected:
    // Walks the chapter with Tab from its first control and checks the walk; returns the controls visited.
    QList<QWidget*> walk(int item)
    {
        ChapterWindow* chapter = showChapter(item);
        EXPECT_NE(chapter, nullptr) << item;
        if (!chapter)
            return {};
        // The notes of some chapters take the focus away for a moment.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->isActiveWindow() && QApplication::activeModalWidget() == nullptr; }, 3000));
        const QString label = ChapterRegistry::entry(item).className;
        QList<QWidget*> stops;
        for (QWidget* widget : chapter->findChildren<QWidget*>()) {
            if (takesTab(widget))
                stops.append(widget);
        }
        EXPECT_FALSE(stops.isEmpty()) << label.toStdString();
        if (stops.isEmpty())
            return {};
        QHash<QWidget*, QRect> place;
        for (QWidget* widget : stops)
            place.insert(widget, formRect(chapter, widget));
        QWidget* first = *std::min_element(stops.begin(), stops.end(), [&place](QWidget* a, QWidget* b) {
            const QPoint pa = place.value(a).topLeft(), pb = place.value(b).topLeft();
            return qAbs(pa.y() - pb.y()) < kSameLine ? pa.x() < pb.x() : pa.y() < pb.y();
        });

        first->setFocus(Qt::TabFocusReason);
        QTest::qWait(5);
        EXPECT_EQ(QApplication::focusWidget(), first) << label.toStdString() << ": " << describe(first).toStdString();
        QList<QWidget*> visited{first};
        QStringList trace{describe(first)};
        for (int press = 0; press < stops.size() + 2 && QApplication::focusWidget(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(2);
            QWidget* now = QApplication::focusWidget();
            if (!now || !chapter->isAncestorOf(now) || visited.contains(now))
                break;
            trace << describe(now);
            visited.append(now);
        }
        const std::string walked = trace.join(QStringLiteral("\n    ")).toStdString();
        for (QWidget* widget : stops) {
            if (editable(widget))
                EXPECT_TRUE(reached(widget, visited)) << label.toStdString() << ": Tab never reaches " << describe(widget).toStdString()
                                                      << "\n    " << walked;
        }
        for (int i = 0; i < visited.size(); ++i) {
            for (int j = i + 1; j < visited.size(); ++j) {
                EXPECT_FALSE(formPutsBefore(place.value(visited.at(j)), place.value(visited.at(i))))
                    << label.toStdString() << ": Tab reaches " << describe(visited.at(i)).toStdString() << " before "
                    << describe(visited.at(j)).toStdString() << "\n    " << walked;
            }
        }
        for (QWidget* widget : chapter->findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || !widget->isVisible())
                continue;
            EXPECT_FALSE(accessibleName(widget).isEmpty()) << label.toStdString() << ": no accessible name: " << describe(widget).toStdString();
            const int number = itemNumberOfField(widget->objectName());
            if (number >= 0)
                EXPECT_EQ(itemNumberOfName(accessibleName(widget)), number)
                    << label.toStdString() << ": the name does not begin with the item code: " << describe(widget).toStdString();
        }
        return visited;
    }
};

TEST_F(ChapterKeyboard, TabWalksEveryChapterInFormOrderAndEveryControlHasAName)
{
    int chapters = 0;
    for (const ChapterRegistry::Entry& entry : ChapterRegistry::entries()) {
        if (entry.code.isEmpty())
            continue;
        SCOPED_TRACE(entry.className.toStdString());
        walk(entry.item);
        ++chapters;
    }
    EXPECT_EQ(chapters, 23);
}

TEST_F(ChapterKeyboard, FieldsAreNamedByItemCodeAndCaption)
{
    const struct {
        int item;
        const char* field;
        const char* name;
    } cases[] = {
        {8, "db00AVA001", "01 Ligado à construção"},
        {8, "db00AVA015", "15 Julho"},
        {10, "db0B1VB022A", "22A Incorporação de imóveis construído(s) por outra(s) empresa(s)"},
        {17, "db0C3VC065B2", "65 Valor da descrição 2 do item 65"},
        {20, "db0E1VE075", "75 Edificações, Produção própria realizada para o ativo imobilizado"},
        {28, "dbREGVR211", "211 Rondônia, Pessoal Ocupado em 31/12/2024"},
        {28, "dbREGVR265", "265 Rondônia, Custos de incorporação e das obras e/ou serviços da construção (percentual)"},
        {4, "db003CEP", "08 CEP"},
        {5, "db03bCEPUC", "08A CEP"},
        {6, "db004ANOCOR", "02 Data de Ocorrência: Ano"},
        {30, "dbAUTTELRESP", "Telefone do responsável"},
    };
    for (const auto& c : cases) {
        ChapterWindow* chapter = showChapter(c.item);
        ASSERT_NE(chapter, nullptr);
        QWidget* field = chapter->findControl(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(accessibleName(field), QString::fromUtf8(c.name)) << c.field;
    }
}

TEST_F(ChapterKeyboard, OutlineAndErrorListAreReachedFromTheKeyboard)
{
    new KeyboardPanes(window.get());   // as the program's start does
    // A check lists the errors of the incomplete questionnaire in the main window.
    window->executaCritica();
    ASSERT_TRUE(window->lstListErros->isVisible());
    ASSERT_GT(window->lstListErros->topLevelItemCount(), 0);
    showChapter(8);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isActiveWindow() && QApplication::activeModalWidget() == nullptr; }, 3000));

    // Tab goes round the navigator, outline and chapter alike, and comes back; every stop has a name.
    QWidget* field = navigator()->FormularioAtual->findControl(QStringLiteral("db00AVA002"));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    QList<QWidget*> cycle{field};
    for (int press = 0; press < 400 && QApplication::focusWidget(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == field)
            break;
        if (!cycle.contains(now))
            cycle.append(now);
    }
    EXPECT_EQ(QApplication::focusWidget(), field) << "Tab does not come back to where it started";
    EXPECT_TRUE(cycle.contains(navigator()->Outline1));
    for (QWidget* widget : std::as_const(cycle))
        EXPECT_FALSE(accessibleName(widget).isEmpty()) << "no accessible name: " << describe(widget).toStdString();
    QTest::keyClick(field, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), cycle.last()) << "Shift+Tab goes the other way round";

    // F6 goes from pane to pane in reading order (list, outline, chapter) and back to the field last
    // used; Shift+F6 the other way.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), window->lstListErros);
    EXPECT_EQ(accessibleName(window->lstListErros), QStringLiteral("Lista de Erros"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), navigator()->Outline1);
    EXPECT_EQ(accessibleName(navigator()->Outline1), QStringLiteral("Capítulos do questionário"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), navigator()->Outline1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->lstListErros);

    // With the list hidden, F6 goes between the outline and the chapter only.
    window->Panel2->hide();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), navigator()->Outline1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), field);
}
