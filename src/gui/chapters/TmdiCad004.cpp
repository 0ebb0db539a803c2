/*
 * Builds the complementary data chapter and keeps its fields in step with the cadastral row. Most
 * controls are bound to a column, but the CNPJ fields are plain masked edits, so this code copies
 * their digits to the row on each user edit and again on closing. The consortium answer governs a
 * panel: opening the chapter only enables or disables it, while choosing another answer than "01"
 * also clears its data. The percentage is checked after the focus has left its field.
 */
#include "TmdiCad004.h"

#include "AccessibleName.h"
#include "ChapterControls.h"
#include "InputRules.h"
#include "context/IContextoQari.h"
#include "context/Interaction.h"
#include "dbaware/TDBCheckBox.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "store/TDmquestionario.h"
#include "text/TextRoutines.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// The underscore after the semicolon is the blank character. For an empty field text() still
// returns the separators, so emptiness has to be judged by the digits.
const QString kCnpjMask = QStringLiteral("99.999.999/9999-99;_");
}

// Makes a masked edit, fills it from the column and records the pair for gravaCnpjs. The mask adds
// the punctuation: stored "12345678000195" is shown as "12.345.678/0001-95". The caller places the
// field, and its Qt parent owns it.
QLineEdit* TmdiCad004::cnpjField(const QString& name, const QString& column)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setInputMask(kCnpjMask);
    field->setText(dm()->QryCad->text(column));
    InputRules::attachTeclaNumero(field);
    // A field left out of this list would not be saved by gravaCnpjs on closing.
    m_cnpjFields.append({field, column});
    // textEdited is emitted for user input only; text set by setText or clear() does not reach the
    // column this way.
    connect(field, &QLineEdit::textEdited, this, [this, field, column] {
        Dataset* cad = dm()->QryCad;
        if (cad->currentRow() < 0)
            return;
        const QString digits = TextRoutines::ApenasDigitos(field->text());
        // No digits are stored as null, not as an empty string.
        cad->setValue(column, digits.isEmpty() ? QVariant() : QVariant(digits));
    });
    return field;
}

// Creates the controls in their order on the page, each at a fixed position. The consortium panel
// state is applied last, because it needs both the radio group and the panel.
TmdiCad004::TmdiCad004(const ChapterServices& services, QWidget* parent) : ChapterWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("mdiCad004"));
    setWindowTitle(QStringLiteral("04 - DADOS CADASTRAIS COMPLEMENTARES"));
    setMinimumSize(860, 760);
    Dataset* cad = dm()->QryCad;

    ChapterControls::title(this, QStringLiteral("04 - DADOS CADASTRAIS COMPLEMENTARES"), 860);

    db004SITCAD = new TDBRadioGroup(QStringLiteral("01 - Situação cadastral em 31/12/") + IContextoQari::anoAtual(), cad, QStringLiteral("SITCAD"), this);
    db004SITCAD->setObjectName(QStringLiteral("db004SITCAD"));
    // The first list is what the user reads, the second what the column stores, matched by
    // position. The codes are not consecutive: the second choice stores "03", not "02".
    db004SITCAD->setItems({QStringLiteral("01 - Em operação, com informação de construção"),
                           QStringLiteral("03 - Paralisada, com informação de construção"),
                           QStringLiteral("04 - Extinta, com informação de construção")},
                          {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")});
    ChapterControls::place(db004SITCAD, 16, 40, 410, 110);

    auto* dataOcorrencia = ChapterControls::label(this, QStringLiteral("02 - Data de Ocorrência: "), 446, 44, -1, true);
    Q_UNUSED(dataOcorrencia)
    ChapterControls::label(this, QStringLiteral("Mês:"), 446, 74);
    db004MESOCOR = new TDBComboBox(cad, QStringLiteral("MESOCOR"), this);
    db004MESOCOR->setObjectName(QStringLiteral("db004MESOCOR"));
    // The blank first entry lets the month be left unset; the others are padded to two digits, so
    // 3 becomes "03".
    QStringList months = {QString()};
    for (int m = 1; m <= 12; ++m)
        months.append(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    db004MESOCOR->setItems(months);
    ChapterControls::place(db004MESOCOR, 484, 70, 60, 24);
    ChapterControls::lockClipboard(db004MESOCOR);
    ChapterControls::label(this, QStringLiteral("Ano:"), 560, 74);
    db004ANOCOR = new TDBEdit(cad, QStringLiteral("ANOCOR"), this);
    db004ANOCOR->setObjectName(QStringLiteral("db004ANOCOR"));
    ChapterControls::place(db004ANOCOR, 592, 70, 56, 24);
    ChapterControls::digitField(db004ANOCOR);

    db004MUDEST = new TDBRadioGroup(QStringLiteral("03 - Mudanças Estruturais"), cad, QStringLiteral("MUDEST"), this);
    db004MUDEST->setObjectName(QStringLiteral("db004MUDEST"));
    // Here too captions and codes pair by position: the fourth caption stores "06" and the last
    // one "00". Moving a caption without its code would change what is saved.
    db004MUDEST->setItems({QStringLiteral("01 - Fusão ou cisão total"), QStringLiteral("02 - Cisão parcial"),
                           QStringLiteral("03 - Incorporação de/por outra empresa"),
                           QStringLiteral("06 - Alteração de CNPJ por outros motivos (esclareça em \"OBSERVAÇÕES\")"),
                           QStringLiteral("00 - Não houve Mudanças")},
                          {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06"), QStringLiteral("00")});
    ChapterControls::place(db004MUDEST, 16, 160, 828, 150);

    db004OUTFORMASLIG = new TDBRadioGroup(QStringLiteral(" 03A. Outras formas de ligação entre empresas"), cad, QStringLiteral("OUTFORMASLIG"), this);
    db004OUTFORMASLIG->setObjectName(QStringLiteral("db004OUTFORMASLIG"));
    db004OUTFORMASLIG->setItems(
        {QStringLiteral("01 - A empresa fornece mão de obra que atua na atividade-fim de outra(s) empresa(s)"),
         QStringLiteral("02 - A empresa contrata mão de obra terceirizada que atua em sua atividade-fim"),
         QStringLiteral("03 - A empresa recebe/envia valores a título de compartilhamento ou concentração de custos e despesas"),
         QStringLiteral("00 - Não há outras formas de ligação entre empresas")},
        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("00")});
    ChapterControls::place(db004OUTFORMASLIG, 16, 320, 828, 128);

    ChapterControls::label(this, QStringLiteral(" 04 - CNPJ de ligação da Empresa "), 16, 462, -1, true);
    db004medCnpjLig1 = cnpjField(QStringLiteral("db004medCnpjLig1"), QStringLiteral("CNPJLIG1"));
    db004medCnpjLig2 = cnpjField(QStringLiteral("db004medCnpjLig2"), QStringLiteral("CNPJLIG2"));
    db004medCnpjLig3 = cnpjField(QStringLiteral("db004medCnpjLig3"), QStringLiteral("CNPJLIG3"));
    ChapterControls::place(db004medCnpjLig1, 16, 484, 150, 24);
    ChapterControls::place(db004medCnpjLig2, 180, 484, 150, 24);
    ChapterControls::place(db004medCnpjLig3, 344, 484, 150, 24);

    db004rgConsorcio = new TDBRadioGroup(
        QStringLiteral(" 05 - A empresa participa de consórcio(s) com outras empresas de construção? "), cad, QStringLiteral("CONSORCIO"), this);
    db004rgConsorcio->setObjectName(QStringLiteral("db004rgConsorcio"));
    db004rgConsorcio->setItems({QStringLiteral("01 - Sim"), QStringLiteral("02 - Não")}, {QStringLiteral("01"), QStringLiteral("02")});
    db004rgConsorcio->setColumns(2);
    ChapterControls::place(db004rgConsorcio, 16, 524, 600, 56);

    panConsorcio = new QWidget(this);
    panConsorcio->setObjectName(QStringLiteral("panConsorcio"));
    ChapterControls::place(panConsorcio, 16, 588, 828, 120);
    ChapterControls::label(panConsorcio, QStringLiteral("CNPJ -  Consórcio"), 0, 0);
    db004CnpjCons = cnpjField(QStringLiteral("db004CnpjCons"), QStringLiteral("CNPJ_CONS"));
    // cnpjField creates the field on the chapter itself. Moving it into the panel makes it follow
    // the panel's enabled state and makes the coordinates below relative to the panel.
    db004CnpjCons->setParent(panConsorcio);
    ChapterControls::place(db004CnpjCons, 0, 18, 150, 24);
    ChapterControls::label(panConsorcio, QStringLiteral("Firma ou Razão Social -  Consórcio"), 170, 0);
    db004RAZAOCons = new TDBEdit(cad, QStringLiteral("RAZAO_CONS"), panConsorcio);
    db004RAZAOCons->setObjectName(QStringLiteral("db004RAZAOCons"));
    db004RAZAOCons->setCharCase(TDBEdit::CharCase::Upper);
    ChapterControls::place(db004RAZAOCons, 170, 18, 460, 24);
    InputRules::attachTeclaEnter(db004RAZAOCons);
    ChapterControls::label(panConsorcio, QStringLiteral("Participação no valor do item 100 (%)"), 0, 56);
    db004PercCons = new TDBEdit(cad, QStringLiteral("PART_CONS"), panConsorcio);
    db004PercCons->setObjectName(QStringLiteral("db004PercCons"));
    ChapterControls::place(db004PercCons, 0, 74, 60, 24);
    ChapterControls::digitField(db004PercCons);

    // Creates a check box bound to the column and hides it explicitly, so it stays hidden when the
    // chapter is shown. The object name is "db004" plus the column, as in db004REC_EMAIL.
    auto hiddenCheck = [&](const QString& column) {
        auto* check = new TDBCheckBox(column, cad, column, this);
        check->setObjectName(QStringLiteral("db004") + column);
        check->hide();
        return check;
    };
    db004REC_INTERNET = hiddenCheck(QStringLiteral("REC_INTERNET"));
    db004REC_EMAIL = hiddenCheck(QStringLiteral("REC_EMAIL"));
    db004REC_CDROM = hiddenCheck(QStringLiteral("REC_CDROM"));
    db004REC_DISQUETE = hiddenCheck(QStringLiteral("REC_DISQUETE"));

    connect(db004rgConsorcio, &TDBRadioGroup::itemChosen, this, &TmdiCad004::db004rgConsorcioClick);
    // The filter watches these two fields only: the percentage for losing the focus, the month for
    // Enter.
    db004PercCons->installEventFilter(this);
    db004MESOCOR->installEventFilter(this);

    // What a screen reader says for each field: the item number printed beside it and its caption.
    AccessibleName::set(db004MESOCOR, QStringLiteral("02"), QStringLiteral("Data de Ocorrência: Mês"));
    AccessibleName::set(db004ANOCOR, QStringLiteral("02"), QStringLiteral("Data de Ocorrência: Ano"));
    AccessibleName::set(db004medCnpjLig1, QStringLiteral("04"), QStringLiteral("Primeiro CNPJ de ligação da Empresa"));
    AccessibleName::set(db004medCnpjLig2, QStringLiteral("04"), QStringLiteral("Segundo CNPJ de ligação da Empresa"));
    AccessibleName::set(db004medCnpjLig3, QStringLiteral("04"), QStringLiteral("Terceiro CNPJ de ligação da Empresa"));
    AccessibleName::set(db004CnpjCons, QStringLiteral("05"), QStringLiteral("CNPJ - Consórcio"));
    AccessibleName::set(db004RAZAOCons, QStringLiteral("05"), QStringLiteral("Firma ou Razão Social - Consórcio"));
    AccessibleName::set(db004PercCons, QStringLiteral("05"), QStringLiteral("Participação no valor do item 100 (%)"));
    applyConsortiumPanel();
}

TmdiCad004::~TmdiCad004() = default;

// Only switches the panel. Opening a chapter whose answer is "02" or missing leaves the stored
// consortium columns untouched, unlike db004rgConsorcioClick.
void TmdiCad004::applyConsortiumPanel()
{
    panConsorcio->setEnabled(db004rgConsorcio->value() == QLatin1String("01"));
}

// Runs when the user picks an answer. "01" opens the panel; any other answer closes it and sets
// the consortium's CNPJ, name and share to null.
void TmdiCad004::db004rgConsorcioClick()
{
    if (db004rgConsorcio->value() == QLatin1String("01")) {
        panConsorcio->setEnabled(true);
        return;
    }
    panConsorcio->setEnabled(false);
    Dataset* cad = dm()->QryCad;
    for (const char* column : {"CNPJ_CONS", "RAZAO_CONS", "PART_CONS"}) {
        // A column that is already null is not written again.
        if (!cad->isNull(QLatin1String(column)))
            cad->setValue(QLatin1String(column), QVariant());
    }
    // This field is not bound to its column, so it must be emptied by hand. Otherwise gravaCnpjs
    // would write the old digits back when the chapter closes.
    db004CnpjCons->clear();
}

// Refuses whole numbers above 100: "100" passes, "101" brings the warning and returns the focus
// with the text selected. Empty text, or text that is not a whole number, returns false without a
// warning. The refused value stays in the field for the user to correct.
bool TmdiCad004::db004PercConsExit()
{
    bool ok = false;
    const int percent = db004PercCons->text().trimmed().toInt(&ok);
    if (!ok || percent <= 100)
        return false;
    // Without a user interface the warning is skipped, but the focus still goes back and the
    // result is still true.
    if (Interaction* ui = dm()->ui())
        ui->MsgAviso(msgPercentual());
    db004PercCons->setFocus();
    db004PercCons->selectAll();
    return true;
}

// Writes every recorded masked field, the consortium's included, whether or not it was edited. A
// field without digits sets its column to null. Without an open dataset and a current row nothing
// is written.
void TmdiCad004::gravaCnpjs()
{
    Dataset* cad = dm()->QryCad;
    if (!cad->isOpen() || cad->currentRow() < 0)
        return;
    for (const auto& [field, column] : std::as_const(m_cnpjFields)) {
        const QString digits = TextRoutines::ApenasDigitos(field->text());
        cad->setValue(column, digits.isEmpty() ? QVariant() : QVariant(digits));
    }
}

// Edits have already reached the row as they were typed; this final pass also covers text that was
// set by code.
void TmdiCad004::FormClose()
{
    gravaCnpjs();
}

bool TmdiCad004::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db004PercCons && event->type() == QEvent::FocusOut && !m_inExit) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not left the field then. A hidden chapter is not checked either.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
            // Stays set until the deferred check has finished, so the focus changes caused by the
            // warning do not queue another one.
            m_inExit = true;
            // The check moves the focus, so it waits until the present focus change is complete.
            // With this chapter as context, the call is dropped if the chapter is destroyed first.
            QTimer::singleShot(0, this, [this] {
                db004PercConsExit();
                m_inExit = false;
            });
        }
    } else if (watched == db004MESOCOR && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            db004ANOCOR->setFocus();
            // Consumes the key, so the month list does not handle Enter as well.
            return true;
        }
    }
    return ChapterWindow::eventFilter(watched, event);
}
