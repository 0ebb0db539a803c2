#include "ChapterFixture.h"

#include "ScreenReference.h"
#include "TestSupport.h"

#include <QFrame>

namespace {
// A company with every chapter filled in as a respondent would.
void fill(TDmquestionario& dm)
{
    Dataset& eco = *dm.qryEco;
    const std::pair<const char*, double> economic[] = {
        {"VA001", 48}, {"VA002", 12}, {"VA003", 3}, {"VA005", 2450300}, {"VA006", 780250}, {"VA007", 360000},
        {"VC041", 640000}, {"VC042", 260000}, {"VC045", 185000}, {"VC053", 96000}, {"VC054", 310500}, {"VC055", 145000},
        {"VC056", 12000}, {"VC057", 48700}, {"VC058", 33000}, {"VC059", 21000}, {"VC062", 87000}, {"VC064", 156000},
        {"VC065", 402000}, {"VC065B1", 180000}, {"VC065B2", 122000}, {"VC065B3", 100000}, {"VC066", 5000}};
    for (const auto& [column, value] : economic)
        eco.setValue(QString::fromLatin1(column), value);
    for (int m = 9; m <= 19; ++m)
        eco.setValue(QStringLiteral("VA%1").arg(m, 3, 10, QLatin1Char('0')), 55 + m % 4);
    eco.setValue(QStringLiteral("VC065A1"), QStringLiteral("Energia elétrica"));
    eco.setValue(QStringLiteral("VC065A2"), QStringLiteral("Telefone e internet"));
    eco.setValue(QStringLiteral("VC065A3"), QStringLiteral("Material de expediente"));
    Dataset& reg = *dm.QryReg;
    const std::pair<int, double> regional[] = {{229, 40}, {230, 12}, {232, 11}, {256, 70}, {257, 20}, {259, 10},
                                              {283, 65}, {284, 35}, {310, 60}, {311, 40}};
    for (const auto& [item, value] : regional)
        reg.setValue(QStringLiteral("VR%1").arg(item), value);
}
}

// Every chapter of a filled company looks as its reference picture, pixel for pixel: how the windows are
// built may change, what the respondent sees may not.
TEST_F(ChapterFixture, FilledChaptersLookAsTheirReferences)
{
    fill(*dm);
    for (const EcoChapterRegistration& registration : ecoChapterRegistrations()) {
        EcoChapterWindow* window = open(registration.className);
        window->resize(1000, 800);
        QApplication::processEvents();
        // The whole panel, beyond what the scroll area shows.
        QFrame* panel = window->mainPanel();
        panel->resize(panel->width(), qMax(panel->height(), panel->sizeHint().height()));
        const QImage picture = panel->grab().toImage();
        EXPECT_TRUE(picture.save(testsupport::outputDir() + QStringLiteral("/chapter_%1.png").arg(registration.className)));
        EXPECT_TRUE(testsupport::matchesReferenceScreen(picture, QStringLiteral("chapter_") + registration.className));
        window->close();
    }
}
