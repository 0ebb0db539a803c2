/*
 * Renders the chapter windows of a fixed, fully filled company and compares each picture with its
 * stored reference. The constructor prepares the chapter registry, the caret and the company's
 * data; looksAsReference then creates a window by its navigator item, shows it at a set size,
 * takes the picture, destroys the window and returns the verdict. The registry and the caret
 * setting belong to the whole process, so the destructor puts them back. The unit test changes one
 * company step by step, so its pictures depend on the order of the calls.
 */
#include "CadFixture.h"

#include "ChapterRegistry.h"
#include "ChapterWindow.h"
#include "ScreenReference.h"
#include "register/Cnpj.h"

#include <QStyleHints>

// Every chapter of the cadastral family, filled as a respondent would, looks as its reference picture pixel for
// pixel: how the windows are built may change, what the respondent sees may not.
class ReferenceScreenTest : public CadFixture {
protected:
    // The data is filled in the constructor, not in SetUp, so CadFixture must have its database
    // and columns ready by the end of its own constructor.
    ReferenceScreenTest()
    {
        // The registry outlives a single test, so it is emptied before the chapters are registered
        // in it.
        ChapterRegistry::reset();
        registerCadChapters();
        // A steady caret: the field that has the focus looks the same whenever the picture is taken.
        flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // Zero stops the blinking. The former value is kept first, because the style hints are
        // shared by the whole application.
        QGuiApplication::styleHints()->setCursorFlashTime(0);

        const QList<QPair<const char*, QString>> office = {
            {"SIGLAUF", QStringLiteral("SP")},          {"CODUFEMP", QStringLiteral("35")},      {"UF", QStringLiteral("35")},
            {"MUNICIP", QStringLiteral("São Paulo")},   {"CODMUNEMP", QStringLiteral("50308")},  {"NDISTREMP", QStringLiteral("Sé")},
            {"CODDISTREMP", QStringLiteral("05")},      {"DESC_LOG", QStringLiteral("Avenida")}, {"LOGRAD", QStringLiteral("PAULISTA")},
            {"NUMLOG", QStringLiteral("1500")},         {"COMPLEM", QStringLiteral("CONJ 121")}, {"BAIRRO", QStringLiteral("BELA VISTA")},
            {"CODBAIRROEMP", QStringLiteral("3550308050103")}, {"CEP", QStringLiteral("01310200")}, {"DDD", QStringLiteral("11")},
            {"TELEFONE", QStringLiteral("32221111")},   {"CNAE", QStringLiteral("4120")},        {"DVCNAE", QStringLiteral("4")},
            {"SITE", QStringLiteral("www.exemplo.com.br")}, {"MUDLOGEMP", QStringLiteral("2")}, {"SITCAD", QStringLiteral("01")},
            {"MUDEST", QStringLiteral("00")},           {"CONSORCIO", QStringLiteral("02")}};
        setColumns(office);
        const char* products[] = {
            "INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4120.2010', 1250000, 0, '', 'Construção de edifícios residenciais', 0)",
            "INSERT INTO INFPRODZENA VALUES ('2024', '11222333', '4391.2010', 380000, 45000, '', 'Obras de fundações', 1)",
            "INSERT INTO INFPRODNOVO VALUES ('2024', '11222333', '900000000', 'Poço artesiano com bombeamento solar', 0, 72500, 0)",
        };
        // The literals hold accented letters in UTF-8, hence the explicit conversion.
        for (const char* sql : products)
            db.db().execute(QString::fromUtf8(sql));
    }

    ~ReferenceScreenTest() override
    {
        // Runs before the destructor of CadFixture, and also after a failed test, so later tests
        // find the blinking and the registry as they expect them.
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
        ChapterRegistry::reset();
    }

    // A collection unit of its own in Belo Horizonte.
    void fillOwnUnit()
    {
        // DVUCALT is worked out from the twelve digits of company 11222333 and suffix 0002 rather
        // than written down, so it agrees with UCALT. If the suffix is changed here, the argument
        // has to change with it.
        const QList<QPair<const char*, QString>> unit = {
            {"UCALT", QStringLiteral("0002")},        {"DVUCALT", Cnpj::DigitosVerificadores(QStringLiteral("112223330002"))},
            {"SGLUFUC", QStringLiteral("MG")},
            {"CODUFUC", QStringLiteral("31")},        {"NMUNUC", QStringLiteral("Belo Horizonte")}, {"CODMUNUC", QStringLiteral("06200")},
            {"CODDISTRUC", QStringLiteral("05")},     {"DESC_LOG_UC", QStringLiteral("Avenida")}, {"NOMLOGUC", QStringLiteral("AFONSO PENA")},
            {"NUMLOGUC", QStringLiteral("S/N")},      {"COMPLUC", QStringLiteral("SALA 3")},   {"BAIRROUC", QStringLiteral("CENTRO")},
            {"CODBAIRROUC", QStringLiteral("3106200050104")}, {"CEPUC", QStringLiteral("30130000")}, {"DDDUC", QStringLiteral("31")},
            {"TELUC", QStringLiteral("32221111")},    {"MUDLOGUC", QStringLiteral("1")}};
        setColumns(unit);
    }

    void setColumns(const QList<QPair<const char*, QString>>& values)
    {
        for (const auto& [column, value] : values)
            setCol(column, value);
    }

    // The chapter of the navigator's item, shown at one size with the company as it stands.
    ::testing::AssertionResult looksAsReference(int item, const QString& name)
    {
        // An item without a registered chapter gives null, which is reported as a failure with its
        // number instead of crashing the run.
        ChapterWindow* window = ChapterRegistry::create(item, {dm.get(), nullptr, &context, &context}, host.get());
        if (!window)
            return ::testing::AssertionFailure() << "no chapter for item " << item;
        // Host and window get fixed sizes before they are shown: a picture of another size could
        // not match its reference.
        host->resize(1100, 800);
        window->resize(1060, 780);
        host->show();
        window->show();
        window->chapterShown();
        settle(5);
        // The picture is taken only after settle, once the pending layout and painting had their
        // chance to run. It is saved before the comparison, so a mismatch leaves an image to look
        // at.
        const QImage picture = window->grab().toImage();
        picture.save(testsupport::outputDir() + QStringLiteral("/%1.png").arg(name));
        // The window is closed and then deleted, so the next call builds a new one from the data
        // as it then stands. That is how item 5 can be pictured several times in one test. The
        // picture is a copy and outlives the window.
        window->FormClose();
        delete window;
        settle();
        return testsupport::matchesReferenceScreen(picture, name);
    }

    int flashTime = 0;
};

TEST_F(ReferenceScreenTest, TheCadastralChaptersOfAFilledCompany)
{
    // Navigator items are not chapter numbers: item 3 is chapter 02, item 4 is 03, item 6 is 04
    // and item 27 is I. Item 5, chapter 03A, has a test of its own because it has several states.
    const QList<QPair<int, QString>> chapters = {{3, QStringLiteral("cad_02_identification")},
                                                 {4, QStringLiteral("cad_03_head_office")},
                                                 {6, QStringLiteral("cad_04_complementary")},
                                                 {27, QStringLiteral("cad_I_products")}};
    // EXPECT rather than ASSERT, so one differing chapter does not keep the rest from being
    // compared.
    for (const auto& [item, name] : chapters)
        EXPECT_TRUE(looksAsReference(item, name));
}

TEST_F(ReferenceScreenTest, TheCollectionUnitInEachOfItsStates)
{
    // Not yet chosen: the address group waits for the suffix.
    EXPECT_TRUE(looksAsReference(5, QStringLiteral("cad_03A_unit_empty")));
    // Must follow the empty picture, since the columns filled here stay filled for the steps
    // below.
    fillOwnUnit();
    EXPECT_TRUE(looksAsReference(5, QStringLiteral("cad_03A_unit_own_address")));
    // The head office's own suffix: its address copied, the unit's fields shown only.
    setCol("UCALT", QStringLiteral("0001"));
    // 81 are the check digits of 11222333 with suffix 0001, so they are changed together with the
    // suffix.
    setCol("DVUCALT", QStringLiteral("81"));
    EXPECT_TRUE(looksAsReference(5, QStringLiteral("cad_03A_unit_head_office")));
    // Another company of the group.
    setCol("UCALT", QStringLiteral("9999"));
    // Nothing else is set again: the check digits and the address stay as the earlier steps left
    // them.
    setCol("MUDLOGEMP", QStringLiteral("3"));
    EXPECT_TRUE(looksAsReference(5, QStringLiteral("cad_03A_unit_group")));
}
