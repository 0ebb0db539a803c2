/*
 * Compares the texts defined for the printed questionnaire with those found in the chapter
 * windows. Each window is built with the same services, its labels and group titles are collected
 * into one list, and the printed captions and numbers are looked up there. Most chapters share one
 * loop over sections of lines, while the asset table and the regional table have their own data
 * layouts and are checked after it. Mismatches don't stop the test, so one run reports them all.
 */
#include "../gui/GuiTestSupport.h"

#include "chapters/TmdiAtvG.h"
#include "chapters/TmdiAtvH.h"
#include "chapters/TmdiEcoA.h"
#include "chapters/TmdiEcoB1.h"
#include "chapters/TmdiEcoB2.h"
#include "chapters/TmdiEcoB3.h"
#include "chapters/TmdiEcoC1.h"
#include "chapters/TmdiEcoC2.h"
#include "chapters/TmdiEcoC2A.h"
#include "chapters/TmdiEcoC3.h"
#include "chapters/TmdiEcoD.h"
#include "chapters/TmdiEcoE1.h"
#include "chapters/TmdiEcoE2.h"
#include "chapters/TmdiEcoE3.h"
#include "chapters/TmdiEcoF.h"
#include "chapters/TmdiReg.h"
#include "reports/QuestionnaireItems.h"

#include <QGroupBox>
#include <QLabel>

#include <memory>

namespace {
// The search is recursive and includes hidden widgets, so texts in nested groups count too. Labels
// come first, then group titles; duplicates stay, which does no harm to a lookup by contains.
QStringList texts(const QWidget& window)
{
    QStringList result;
    for (const QLabel* label : window.findChildren<QLabel*>())
        result << label->text();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        result << group->title();
    return result;
}

class PrintedCaptions : public ShellFixture {};
}

// The printed form says what the chapter windows say: every numbered item has the same number and
// caption on paper as on screen.
TEST_F(PrintedCaptions, EveryPrintedItemReadsAsInItsChapterWindow)
{
    // Handed as the navigator hands them.
    const ChapterServices services{dataModule.get(), window.get(), &window->state(), &window->state()};
    // Holds functions instead of windows, so that a window is created only when its turn comes.
    // The lambdas refer to services, which must outlive the loop. A chapter printed in two parts
    // lists two sections, as A and C3 do.
    const struct {
        std::function<QWidget*()> make;
        QList<FormSection> sections;
    } chapters[] = {
        {[&] { return new TmdiEcoA(services); }, {QuestionnaireItems::pessoal(), QuestionnaireItems::salarios()}},
        {[&] { return new TmdiEcoB1(services); }, {QuestionnaireItems::b1()}},
        {[&] { return new TmdiEcoB2(services); }, {QuestionnaireItems::b2()}},
        {[&] { return new TmdiEcoB3(services); }, {QuestionnaireItems::b3()}},
        {[&] { return new TmdiEcoC1(services); }, {QuestionnaireItems::c1()}},
        {[&] { return new TmdiEcoC2(services); }, {QuestionnaireItems::c2()}},
        {[&] { return new TmdiEcoC2A(services); }, {QuestionnaireItems::c2a()}},
        {[&] { return new TmdiEcoC3(services); }, {QuestionnaireItems::c3a(), QuestionnaireItems::c3b()}},
        {[&] { return new TmdiEcoD(services); }, {QuestionnaireItems::d()}},
        {[&] { return new TmdiEcoE2(services); }, {QuestionnaireItems::e2()}},
        {[&] { return new TmdiEcoE3(services); }, {QuestionnaireItems::e3()}},
        {[&] { return new TmdiEcoF(services); }, {QuestionnaireItems::f()}},
        {[&] { return new TmdiAtvG(services); }, {QuestionnaireItems::g()}},
        {[&] { return new TmdiAtvH(services); }, {QuestionnaireItems::h()}},
    };
    for (const auto& chapter : chapters) {
        // Takes ownership of the new window and deletes it at the end of the round. Inside the
        // loop this name hides the fixture's main window, which services already points to.
        std::unique_ptr<QWidget> window(chapter.make());
        const QStringList shown = texts(*window);
        for (const FormSection& section : chapter.sections) {
            for (const FormLine& line : section) {
                // Lines of these two kinds aren't compared with the screen.
                if (line.kind == FormLine::Kind::Group || line.kind == FormLine::Kind::Values)
                    continue;
                // The printed text may carry spaces at its ends that the screen leaves out: "
                // Total" is also accepted as "Total". The texts from the window are not trimmed.
                EXPECT_TRUE(shown.contains(line.text) || shown.contains(line.text.trimmed()))
                    << window->objectName().toStdString() << ": " << line.text.toStdString();
                // Only items are held to a number, and it must be the whole text of a label; being
                // part of a longer one isn't enough.
                if (line.kind == FormLine::Kind::Item)
                    EXPECT_TRUE(shown.contains(line.number)) << window->objectName().toStdString() << ": " << line.number.toStdString();
            }
        }
    }

    // Checked apart because its printed form is a grid: column headings, then rows that have a
    // caption and several numbered cells.
    std::unique_ptr<QWidget> assets(new TmdiEcoE1(services));
    const QStringList shownAssets = texts(*assets);
    for (const QString& heading : QuestionnaireItems::colunasE1())
        EXPECT_TRUE(shownAssets.contains(heading)) << heading.toStdString();
    for (const QuestionnaireItems::AssetRow& row : QuestionnaireItems::e1()) {
        EXPECT_TRUE(shownAssets.contains(row.caption)) << row.caption.toStdString();
        for (const QuestionnaireItems::AssetCell& cell : row.cells) {
            // A cell may have no number, and then there is nothing to look up.
            if (!cell.number.isEmpty())
                EXPECT_TRUE(shownAssets.contains(cell.number)) << cell.number.toStdString();
        }
    }

    // Regions are matched by name as they stand, while the window indents the units below them by
    // four spaces, so a unit "X" is looked up as "    X".
    std::unique_ptr<QWidget> regional(new TmdiReg(services));
    const QStringList shownRegional = texts(*regional);
    for (const QuestionnaireItems::Region& region : QuestionnaireItems::regioes()) {
        EXPECT_TRUE(shownRegional.contains(region.name)) << region.name.toStdString();
        for (const QString& unit : region.units)
            EXPECT_TRUE(shownRegional.contains(QStringLiteral("    ") + unit)) << unit.toStdString();
    }
    for (const QString& caption : QuestionnaireItems::colunasRegionais() + QuestionnaireItems::somasRegionais())
        EXPECT_TRUE(shownRegional.contains(caption)) << caption.toStdString();
}
