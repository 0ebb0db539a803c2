/*
 * Pins how a rule's outcome turns into a listed entry, calling the caption helpers and
 * ValidationReporter directly. A report whose condition holds gets a running number, a caption
 * made of code, text and a suffix that depends on the kind, and the fields to focus. With a
 * TCamposFocus attached, the same number leads from the entry to its fields. Entries can be read
 * sorted by caption, so the running number, not the sorted position, must be used for that step.
 */
#include "validation/ErrorCaption.h"
#include "validation/TCamposFocus.h"
#include "validation/ValidationReporter.h"

#include <QJsonObject>

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(Reporting, CaptionKeepsLeadingBlankThreeDigitCodeAndFinalFullStop)
{
    EXPECT_EQ(FormataCodigo(7), QStringLiteral("007"));
    EXPECT_EQ(FormataCodigo(122), QStringLiteral("122"));
    // The caption brings the leading blank and the closing stop itself, so rule texts are passed
    // without either. CodigoDaLegenda goes the other way, from " 036: x." back to "036".
    EXPECT_EQ(LegendaErro(7, QStringLiteral("Situação requerida")), QStringLiteral(" 007: Situação requerida."));
    EXPECT_EQ(CodigoDaLegenda(LegendaErro(36, QStringLiteral("x"))), QStringLiteral("036"));
}

TEST(Reporting, EachKindHasItsSuffixAndImage)
{
    // Holds a pointer to member so that one loop can drive three routines that share a signature
    // and differ in kind, image and suffix.
    struct Case {
        void (ValidationReporter::*routine)(int, bool, const QString&, const QString&, const QStringList&);
        ErrorKind kind;
        int image;
        const char* caption;
    };
    const Case cases[] = {
        {&ValidationReporter::MostraErro, ErrorKind::Corrija, 19, " 007: Texto."},
        {&ValidationReporter::ConfirmeErro, ErrorKind::Confirme, 21, " 007: Texto. Confirme ou Retifique."},
        {&ValidationReporter::JustifiqueErro, ErrorKind::Justifique, 18, " 007: Texto. Favor retificar ou justificar."},
    };
    for (const Case& c : cases) {
        ValidationReporter reporter;
        (reporter.*c.routine)(7, true, QStringLiteral("Texto"), {}, {QStringLiteral("db004SITCAD")});
        ASSERT_EQ(reporter.result().count(), 1);
        const ValidationEntry& entry = reporter.result().entries.first();
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.imageIndex(), c.image);
        EXPECT_EQ(entry.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(reporter.tipoCorrente(), ErrorKind::Corrija) << "the kind falls back after each report";
    }
}

TEST(Reporting, EntryTextReplacesTheRuleTextInTheCaption)
{
    ValidationReporter reporter;
    // The rule text is dropped, not joined: only "Entrada" reaches the caption, while the suffix
    // of the kind still follows.
    reporter.ConfirmeErro(28, true, QStringLiteral("Regra"), QStringLiteral("Entrada"), {QStringLiteral("db00AVA003")});
    EXPECT_EQ(reporter.result().entries.first().caption, QStringLiteral(" 028: Entrada. Confirme ou Retifique."));
}

TEST(Reporting, FalseConditionReportsNothing)
{
    ValidationReporter reporter;
    reporter.MostraErro(1, false, QStringLiteral("x"), {}, {QStringLiteral("db003NDISTR")});
    reporter.JustifiqueErro(2, false, QStringLiteral("x"), {}, {QStringLiteral("db003CEP")});
    EXPECT_TRUE(reporter.result().isEmpty());
    // A false condition uses up no running number, so the numbers stay in step with the entries.
    EXPECT_EQ(reporter.indiceCorrente(), 0);
}

TEST(Reporting, ZeroAndLengthMessages)
{
    ValidationReporter reporter;
    const QString numero = QStringLiteral("Sede da Empresa - Número do Logradouro requerido");
    reporter.ErroSeZero(5, numero, {}, {QStringLiteral("db003NUMLOG")}, 0);
    reporter.ErroSeZero(5, numero, {}, {QStringLiteral("db003NUMLOG")}, 12);
    const QString ddd = QStringLiteral("Unidade de Coleta - Código do DDD em branco ou inválido");
    // Surrounding blanks do not count: " 6 " has one character left and is too short for 2, while
    // "123" is too long and "12" fits. The last call, with 0 as upper length, adds no line for six
    // characters.
    reporter.ErroTamanho(272, QStringLiteral(" 6 "), 2, 2, ddd, {}, {QStringLiteral("db03BDDDUC")});
    reporter.ErroTamanho(272, QStringLiteral("123"), 2, 2, ddd, {}, {QStringLiteral("db03BDDDUC")});
    reporter.ErroTamanho(272, QStringLiteral("12"), 2, 2, ddd, {}, {QStringLiteral("db03BDDDUC")});
    reporter.ErroTamanho(272, QStringLiteral("123456"), 2, 0, ddd, {}, {QStringLiteral("db03BDDDUC")});
    // captions() comes back ordered by caption: the too-long message precedes the too-short one
    // that was reported before it, since "maior" sorts before "menor".
    EXPECT_EQ(reporter.result().captions(),
              (QStringList{QStringLiteral(" 005: Sede da Empresa - Número do Logradouro requerido inválido. Campo deve ser diferente de ZERO."),
                           QStringLiteral(" 272: Unidade de Coleta - Código do DDD em branco ou inválido. Campo maior que 2 caracteres."),
                           QStringLiteral(" 272: Unidade de Coleta - Código do DDD em branco ou inválido. Campo menor que 2 caracteres.")}));
}

TEST(Reporting, ListIsSortedByCaptionAndEntriesKeepTheirFocusLists)
{
    TCamposFocus focus;
    ValidationReporter reporter;
    reporter.setFocusList(&focus);
    reporter.Limpa();
    reporter.MostraErro(122, true, QStringLiteral("B"), {}, {QStringLiteral("db003CnpjAlt")});
    reporter.MostraErro(7, true, QStringLiteral("Z"), {}, {QStringLiteral("db004SITCAD")});
    reporter.MostraErro(7, true, QStringLiteral("A"), {}, {QStringLiteral("db004MESOCOR"), QStringLiteral("db004ANOCOR")});

    const QList<ValidationEntry> sorted = reporter.result().sorted();
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].caption, QStringLiteral(" 007: A."));
    EXPECT_EQ(sorted[1].caption, QStringLiteral(" 007: Z."));
    EXPECT_EQ(sorted[2].caption, QStringLiteral(" 122: B."));
    // Sorting leaves the running number alone: "A" was reported third, so it keeps 2, counted from
    // 0, though it now stands first.
    EXPECT_EQ(sorted[0].indice, 2);
    EXPECT_EQ(focus.Campos(sorted[0].indice), (QStringList{QStringLiteral("db004MESOCOR"), QStringLiteral("db004ANOCOR")}));
    EXPECT_EQ(focus.Campos(sorted[2].indice), QStringList{QStringLiteral("db003CnpjAlt")});
    // A number that was not handed out gives an empty list.
    EXPECT_TRUE(focus.Campos(9).isEmpty());

    // Limpa() has to empty the focus list together with the entries, because the numbers of a new
    // run would otherwise meet fields of the last one.
    reporter.Limpa();
    EXPECT_EQ(focus.Quantidade(), 0);
    EXPECT_TRUE(reporter.result().isEmpty());
}

TEST(Reporting, JsonCarriesCodeKindCaptionAndFields)
{
    ValidationReporter reporter;
    reporter.JustifiqueErro(2, true, QStringLiteral("CEP"), {}, {QStringLiteral("db003CEP")});
    const QJsonObject entry = reporter.result().toJson().first().toObject();
    EXPECT_EQ(entry.value(QStringLiteral("code")).toString(), QStringLiteral("002"));
    EXPECT_EQ(entry.value(QStringLiteral("kind")).toString(), QStringLiteral("justifique"));
    EXPECT_EQ(entry.value(QStringLiteral("caption")).toString(), QStringLiteral(" 002: CEP. Favor retificar ou justificar."));
    EXPECT_EQ(entry.value(QStringLiteral("fields")).toArray().first().toString(), QStringLiteral("db003CEP"));
}
