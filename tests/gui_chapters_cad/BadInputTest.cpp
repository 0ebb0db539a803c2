/*
 * Pastes hostile text into the editable fields of five chapters and checks that lengths, line
 * breaks and digit-only columns still hold. pasteEverywhere() runs the payloads through the open
 * window, then checkRow() compares the InfCad row with the limits in the database schema and posts
 * it. Columns that decide whether fields are enabled are set before the chapter is opened, since
 * disabled fields are skipped. The products chapter stores into another table and has its own
 * checks.
 */
#include "CadFixture.h"

#include "TClipBoardZENA.h"
#include "chapters/TmdiAtvI.h"
#include "chapters/TmdiCad002.h"
#include "chapters/TmdiCad003.h"
#include "chapters/TmdiCad004.h"
#include "chapters/TmdiCad03B.h"
#include "dbaware/TDBEdit.h"
#include "store/ColumnInfo.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {
// The order matters to the tests. The nines come fourth and fill the numeric fields; the x text
// comes last and decides what free-text fields hold at the end. It contains no digit.
const QStringList& payloads()
{
    static const QStringList texts = {
        QStringLiteral("linha um\nlinha dois\r\nlinha três"),
        QStringLiteral("abcXYZ"),
        QStringLiteral("12 34"),
        QString(10000, QLatin1Char('9')),
        QString(10000, QLatin1Char('x')) + QStringLiteral("\n'%;--\u20ac\U0001F600"),
    };
    return texts;
}

// Columns whose fields take digits only.
const QStringList kDigitColumns = {"SUFXCNPJ", "DVCNPJ", "CEP", "DDD", "TELEFONE", "CNAE", "DVCNAE", "UCALT", "DVUCALT", "CEPUC",
                                   "DDDUC", "TELUC", "ANOCOR", "PART_CONS", "CNPJLIG1", "CNPJLIG2", "CNPJLIG3", "CNPJ_CONS",
                                   "RAIZALT", "SUFXALT", "DVALT"};

// An empty text passes, so a numeric field that refused everything is accepted.
bool digitsOnly(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}
}

// Text pasted into every field of a chapter, through the navigator's paste command and through the
// edit's own paste, never breaks the window, never stores more than a column holds and keeps the
// numeric fields numeric.
class BadInputTest : public CadFixture {
protected:
    void pasteEverywhere(QWidget* window)
    {
        TClipBoardZENA clipboard;
        ModalAnswerer answers;   // the refusals of the key rules
        for (const QString& text : payloads()) {
            // The fields are collected anew for each text, and their state is tested just before
            // use, because a paste may enable, disable or hide other fields.
            const auto fields = window->findChildren<QWidget*>();
            for (QWidget* field : fields) {
                auto* line = qobject_cast<QLineEdit*>(field);
                auto* memo = qobject_cast<QPlainTextEdit*>(field);
                if ((!line && !memo) || !field->isEnabled() || !field->isVisible())
                    continue;
                if ((line && line->isReadOnly()) || (memo && memo->isReadOnly()))
                    continue;
                QApplication::clipboard()->setText(text);
                clipboard.Colar(field);
                // Set again so that the second paste gets the same text whatever the first one did
                // to the clipboard.
                QApplication::clipboard()->setText(text);
                if (line)
                    line->paste();
                else
                    memo->paste();
                // A QPlainTextEdit has no maxLength, so memo lengths are checked through the
                // stored column or by the test itself.
                if (line)
                    EXPECT_LE(line->text().size(), line->maxLength()) << field->objectName().toStdString();
            }
            settle();
        }
        // Runs once, after the last text, on what the whole series left in the row.
        checkRow();
    }

    void checkRow()
    {
        // Limits come from the schema, so a new text column is covered without a change here. Only
        // the digit-only columns need listing, and the name is put in capitals to match that list.
        for (const ColumnInfo& column : db.db().columns(QStringLiteral("InfCad"))) {
            const QVariant value = cad().value(column.name);
            if (column.type != ColumnInfo::Type::Text || value.isNull())
                continue;
            const QString text = value.toString();
            EXPECT_LE(text.size(), column.size) << column.name.toStdString();
            EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) << column.name.toStdString();
            if (kDigitColumns.contains(column.name.toUpper()))
                EXPECT_TRUE(digitsOnly(text)) << column.name.toStdString() << " = " << text.toStdString();
        }
        // The row must also be accepted by the database. It is put back into edit mode afterwards,
        // so a test can keep using the chapter and call checkRow() again.
        ASSERT_NO_THROW(cad().post());
        cad().edit();
    }
};

TEST_F(BadInputTest, IdentificationChapter)
{
    pasteEverywhere(open<TmdiCad002>());
}

TEST_F(BadInputTest, HeadOfficeChapter)
{
    setCol("SIGLAUF", QStringLiteral("SP"));
    setCol("CODUFEMP", QStringLiteral("35"));
    setCol("MUNICIP", QStringLiteral("São Paulo"));
    setCol("CODMUNEMP", QStringLiteral("50308"));
    auto* window = open<TmdiCad003>();
    // Without an enabled address panel its fields would be skipped and the test would pass without
    // testing them.
    ASSERT_TRUE(window->panEndereco->isEnabled());
    pasteEverywhere(window);
    // The last text begins with 10000 x, cut here to the column's 52. CEP refuses letters and so
    // keeps the fourth text, 10000 nines cut to eight.
    EXPECT_EQ(col("LOGRAD"), QString(52, QLatin1Char('x')));
    EXPECT_EQ(col("CEP"), QStringLiteral("99999999"));
    EXPECT_EQ(window->db003CEP->text(), QStringLiteral("99999999"));
}

TEST_F(BadInputTest, CollectionUnitChapter)
{
    // State and municipality are filled in beforehand so that the collection unit's address panel
    // opens enabled.
    setCol("UCALT", QStringLiteral("0002"));
    setCol("SGLUFUC", QStringLiteral("RJ"));
    setCol("CODUFUC", QStringLiteral("33"));
    setCol("NMUNUC", QStringLiteral("Rio de Janeiro"));
    setCol("CODMUNUC", QStringLiteral("04557"));
    auto* window = open<TmdiCad03B>();
    ASSERT_TRUE(window->panEnderecoUC->isEnabled());
    pasteEverywhere(window);
}

TEST_F(BadInputTest, ComplementaryDataChapter)
{
    setCol("CONSORCIO", QStringLiteral("01"));
    auto* window = open<TmdiCad004>();
    pasteEverywhere(window);
    // Closing the chapter may still write to the row, so the same limits are checked once more
    // after it.
    window->FormClose();
    checkRow();
}

TEST_F(BadInputTest, ProductsChapter)
{
    auto* window = open<TmdiAtvI>();
    // The entry fields are filled as a new product. It goes to INFPRODNOVO, which checkRow() does
    // not look at, hence the direct checks below.
    window->btnInsereNovo->click();
    pasteEverywhere(window);
    EXPECT_LE(window->db00INProduto->toPlainText().size(), TmdiAtvI::kDescriptionLength);
    EXPECT_FALSE(window->db00INProduto->toPlainText().contains(QLatin1Char('\n')));
    EXPECT_TRUE(digitsOnly(window->db00IVContratante->text()));
    EXPECT_LE(window->db00IVContratante->text().size(), TmdiAtvI::kValueLength);
    // The last text held no digit: the values are empty, and saving them needs one.
    window->db00IVsubContratada->insert(QStringLiteral("77"));
    window->btnSalvar->click();
    const ResultSet saved = db.db().select(QStringLiteral("SELECT NPRODUTO, VCONTRATANTE FROM INFPRODNOVO"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_LE(saved.value(0, QStringLiteral("NPRODUTO")).toString().size(), 500);
    // The exact value shows that the description was cut, not refused: 500 of the 10000 x were
    // stored and nothing from the tail of the text.
    EXPECT_EQ(saved.value(0, QStringLiteral("NPRODUTO")).toString(), QString(500, QLatin1Char('x')));
}
