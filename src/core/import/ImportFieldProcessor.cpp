/*
 * Turns the raw text of one file position into the value to store, with messages for what was cut,
 * refused or ignored. process() works in a fixed order in which each stage sees the result of the
 * one before: ignored positions leave first, then numbers, while texts are cut to size, checked
 * for digits and handed to applyKey(). A refused value is replaced by null, zero, an empty text or
 * a computed value instead of failing its record. Keys that depend on other positions read them
 * from the context, so the caller must fill it with processed values in file order.
 */
#include "ImportFieldProcessor.h"

#include "ImportLookups.h"
#include "store/AddressCanonicaliser.h"
#include "register/Cnpj.h"
#include "store/UnidadesFederacao.h"
#include "text/TextRoutines.h"

#include <QHash>

namespace {
// Null travels as this four-letter text because a processed value is a QString;
// QuestionnaireImport.cpp compares with the same word and turns it into an empty value when it
// writes a number or a nullable text.
const QString kNull = QStringLiteral("null");
const QString kRefusedAsNull = QStringLiteral(" será gravado nulo para este campo");

// The empty text is refused first, so the answer for it does not depend on SoDigitos(). Callers
// that let a blank pass test for it before they ask.
bool digitsOnly(const QString& text)
{
    return !text.isEmpty() && TextRoutines::SoDigitos(text);
}

QString positionText(int position)
{
    return QString::number(position);
}

// The keys that accept a fixed list of codes, compared as exact texts.
const QHash<QString, QStringList>& codeLists()
{
    // Built on first use and then shared. For SITCAD "01" is accepted, while "1" and " 01" are
    // refused. An empty text is refused as well, except under DATMES, whose list begins with an
    // empty entry.
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("SIMPLES"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {QStringLiteral("SITCAD"), {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")}},
        {QStringLiteral("SITCADKWE"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {QStringLiteral("SITCADVORX"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {QStringLiteral("MUDESTR"), {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06")}},
        {QStringLiteral("ESTRUTFENU"), {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                        QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")}},
        {QStringLiteral("OUTFORMLIG"), {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {QStringLiteral("DATMES"), {QString(), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                    QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}},
        {QStringLiteral("FAIXA_1-3"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("FAIXA_1-2"), {QStringLiteral("1"), QStringLiteral("2")}},
        {QStringLiteral("FAIXA_0-1"), {QStringLiteral("0"), QStringLiteral("1")}},
        {QStringLiteral("VALESTOQ"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {QStringLiteral("CLASCOM"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("SITCADUL"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {QStringLiteral("OUTRASSIT"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("DSCTIPOUL"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {QStringLiteral("CONSORCIO"), {QStringLiteral("01"), QStringLiteral("02")}},
        {QStringLiteral("SITCADZUB"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                       QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")}},
    };
    return lists;
}

// The form that both suffix keys require: "0001" passes, "001" and "0000" do not. SUFIXO asks no
// more, SUFIXOZUB also wants the suffix among the company's units.
bool isSuffix(const QString& value)
{
    return value.size() == 4 && digitsOnly(value) && value != QLatin1String("0000");
}
}

QStringList ProcessedField::logLines() const
{
    // The messages stand in place of the plain line, so a field with a message does not show its
    // position line as well.
    if (!ok())
        return messages;
    return {QStringLiteral("   Posição: ") + positionText(position) + QStringLiteral(" - Variável: ") + campo
            + QStringLiteral(" - Valor: ") + value};
}

ImportFieldProcessor::ImportFieldProcessor(ImportLookups& lookups, const QString& surveyYear)
    : m_lookups(lookups), m_surveyYear(surveyYear)
{
}

ProcessedField ImportFieldProcessor::process(const ImportLayoutRow& row, const QString& raw, bool cut,
                                             const ImportRecordContext& context)
{
    ProcessedField field;
    field.position = row.posicao;
    field.campo = row.campo;
    field.value = raw;
    const QString n = positionText(row.posicao);
    // The ellipsis is for the messages only; the stored value is taken from raw and does not get
    // it.
    const QString shown = cut ? raw + QChar(0x2026) : raw;
    const bool number = row.tipo == QLatin1String("F");

    // Tested before the type, so an ignored position takes none of the later checks. It returns a
    // message even when the file left it blank, which makes ok() false.
    if (row.validacao == QLatin1String("IGNORAR")) {
        field.messages << QStringLiteral("   Dados na posição ") + n + QStringLiteral(" para inclusão no campo (") + row.campo
                              + QStringLiteral(") serão ignorados porque o campo foi removido do questionario");
        field.value = number ? kNull : QString();
        return field;
    }

    if (number) {
        // Blanks around the value do not count: " null " is null like "null".
        const QString trimmed = field.value.trimmed();
        // A blank number is null and gives no message; "12a" becomes 0 and gives one.
        if (trimmed.isEmpty() || trimmed == kNull) {
            field.value = kNull;
        } else if (!digitsOnly(trimmed)) {
            field.messages << QStringLiteral("   Dados na posição ") + n + QStringLiteral(" para inclusão no campo (") + row.campo
                                  + QStringLiteral(") deve ser numérico mas possui caracter(es) alfanumérico(s). "
                                                   "Será gravado zero para este campo. Valor Informado: ")
                                  + shown;
            field.value = QStringLiteral("0");
        }
        // The blanks are still there: " 42 " passes on its trimmed copy but is returned as given,
        // so whoever converts it must trim again. Numbers leave here, before the length limit and
        // the validation key of their row are looked at.
        return field;
    }

    // A type other than F and S returns the raw text without a message; the import refuses layouts
    // with such types before it reads a record.
    if (row.tipo != QLatin1String("S"))
        return field;

    // Cut before the digit test and the key, so both judge the shortened text: with a size of 4,
    // "12345" goes on as "1234".
    if (field.value.size() > row.tamanho) {
        const QString truncated = field.value.left(row.tamanho);
        // The message holds a line break: two log lines.
        field.messages << QStringLiteral("   Dados na posição ") + n + QStringLiteral(" excedeu o tamanho do campo (") + row.campo
                              + QStringLiteral(") que é de ") + QString::number(row.tamanho)
                              + QStringLiteral(" caracteres. O valor para este campo será truncado. Valor informado: ") + shown;
        field.messages << QStringLiteral(" - Valor truncado: ") + truncated;
        field.value = truncated;
    }

    // A text of blanks passes with its blanks kept. A refused text is emptied and still goes on to
    // the key, which then judges the empty text and may add a second message.
    if (!field.value.trimmed().isEmpty() && row.somenteNumeros && !digitsOnly(field.value)) {
        field.messages << QStringLiteral("   Dados na posição ") + n + QStringLiteral(" para inclusão no campo (") + row.campo
                              + QStringLiteral(") não deve possuir caracteres alfanuméricos. O valor será gravado vazio para este campo. "
                                               "Valor Informado: ")
                              + field.value;
        field.value.clear();
    }

    if (!row.validacao.isEmpty()) {
        const KeyOutcome outcome = applyKey(row.validacao, field.value, context);
        // The message quotes field.value, so it has to be built before outcome.value replaces it
        // below.
        if (!outcome.accepted) {
            field.messages << QStringLiteral("   Dados na posição ") + n + QStringLiteral(" para inclusão no campo (") + row.campo
                                  + QStringLiteral(") está fora da faixa válida ou não consta na base de dados. Valor Informado: ")
                                  + field.value + outcome.refusalEnding;
        }
        field.value = outcome.value;
    }
    return field;
}

// Judges one value by its key. A branch sets accepted and, where it needs to, the spelling to
// store or a replacement other than null; the end of the method chooses between the two. An
// accepted value that no branch changes is returned as it came.
ImportFieldProcessor::KeyOutcome ImportFieldProcessor::applyKey(const QString& key, const QString& value,
                                                                const ImportRecordContext& context)
{
    KeyOutcome outcome;
    outcome.value = value;
    outcome.refusalEnding = kRefusedAsNull;
    bool accepted = false;
    QString refused = kNull;   // what a refused value becomes
    // Both come from the state processed so far, so the state's position must precede those of the
    // municipality, district, CEP and DDD keys.
    const QString stateCode = UnidadesFederacao::CodigoDaUF(context.state);
    const int stateIndex = UnidadesFederacao::IndiceDaSigla(context.state);

    if (const auto list = codeLists().constFind(key); list != codeLists().constEnd()) {
        accepted = list->contains(value);
    } else if (key == QLatin1String("CNAE")) {
        accepted = m_lookups.cnaeExists(value);
    } else if (key == QLatin1String("DVCNAE")) {
        // The digit belongs to the activity code in the context, which must therefore have been
        // processed earlier. An unknown code has no digit and refuses every value, even an empty
        // one.
        const std::optional<QString> digit = m_lookups.dvCnae(context.cnae);
        accepted = digit && *digit == value;
    } else if (key == QLatin1String("SIGLAUF")) {
        refused.clear();
        const QString upper = value.toUpper();
        // The test runs on the capitals and these are stored, so an accepted "sp" becomes "SP". An
        // index of 0 or below counts as unknown.
        accepted = UnidadesFederacao::IndiceDaSigla(upper) > 0;
        if (accepted)
            outcome.value = upper;
    } else if (key == QLatin1String("MUNICIPIO")) {
        refused.clear();
        // An empty answer means not found. The canonical name replaces the given one, and the
        // caller puts it into the context, where DISTRITO looks up its municipality code.
        const QString canonical = m_lookups.municipality(stateCode, value);
        accepted = !canonical.isEmpty();
        if (accepted)
            outcome.value = canonical;
    } else if (key == QLatin1String("DISTRITO")) {
        refused.clear();
        const QString municipalityCode = m_lookups.municipalityCode(stateCode, context.municipality);
        // Districts are checked only in the cities that isDistrictCity() names; elsewhere every
        // text is accepted unchanged, an empty one too.
        if (AddressCanonicaliser::isDistrictCity(stateCode, municipalityCode)) {
            const QString canonical = m_lookups.district(stateCode, municipalityCode, value);
            accepted = !canonical.isEmpty();
            if (accepted)
                outcome.value = canonical;
        } else {
            accepted = true;
        }
    } else if (key == QLatin1String("CEP")) {
        accepted = UnidadesFederacao::CepDaUF(stateIndex, value);
    } else if (key == QLatin1String("DDD")) {
        accepted = UnidadesFederacao::DddDaUF(stateIndex, value);
    } else if (key == QLatin1String("DDDGERAL")) {
        accepted = UnidadesFederacao::DddValido(value);
    } else if (key == QLatin1String("LOGRADOURO")) {
        const QString titled = TextRoutines::NomeProprio(value.trimmed());
        // streetTypeExists() compares exactly, so the text is trimmed and converted before the
        // search, and the converted form is stored. An empty one is refused without a query.
        accepted = !titled.isEmpty() && m_lookups.streetTypeExists(titled, context.state == QLatin1String("DF"));
        if (accepted)
            outcome.value = titled;
    } else if (key == QLatin1String("DATANO")) {
        // Compared as texts, which is the order of the years while both have four digits: against
        // "2010", "2009" passes and "2011" does not.
        accepted = value.isEmpty() || value <= m_surveyYear;
    } else if (key == QLatin1String("ULUNICA")) {
        const int units = m_lookups.collectionUnitCount(context.root);
        // "0" is accepted for any count, "1" only for none or one unit. A refused value follows
        // the count: "1" given with three units becomes "0", while "x" given with one unit becomes
        // "1".
        accepted = value == QLatin1String("0") || (value == QLatin1String("1") && units <= 1);
        refused = units == 1 ? QStringLiteral("1") : QStringLiteral("0");
    } else if (key == QLatin1String("SUFIXO")) {
        refused.clear();
        accepted = isSuffix(value);
    } else if (key == QLatin1String("SUFIXOZUB")) {
        accepted = isSuffix(value) && m_lookups.collectionUnitSuffix(context.root, value);
    } else if (key == QLatin1String("DVCNPJ")) {
        refused.clear();
        const bool anyNull = context.root == kNull || context.suffix == kNull || value == kNull;
        accepted = !anyNull && Cnpj::CnpjValido(context.root + context.suffix + value);
        const QString rootAndSuffix = context.root + context.suffix;
        // Root and suffix of 8 + 4 = 12 digits are enough to compute the check digits, so a wrong
        // or null value is replaced by the computed ones and the message names them. With an
        // unusable root or suffix the value becomes empty.
        if (!accepted && context.root != kNull && context.suffix != kNull && rootAndSuffix.size() == 12
            && digitsOnly(rootAndSuffix)) {
            refused = Cnpj::DigitosVerificadores(rootAndSuffix);
            outcome.refusalEnding = QStringLiteral(" será gravado ") + refused + QStringLiteral(" para este campo");
        }
    }
    // Any other key refuses every value.

    outcome.accepted = accepted;
    if (!accepted)
        outcome.value = refused;
    return outcome;
}
