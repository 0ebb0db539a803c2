/*
 * Keeps the address columns of the current QryCad row in step with the lists and fields of an
 * address form, for either chapter. A choice of UF, municipality or district clears what depends
 * on it, looks up the codes, refills the lists below it and ends by deciding how the neighbourhood
 * is entered. loadFromRow does the list work for a row that already has an address, without that
 * clearing. The two chapters share the code through a set of column names, and m_busy keeps one
 * cascade from starting inside another.
 */
#include "AddressRules.h"

#include "ChapterControls.h"
#include "TSelectComboBox.h"
#include "context/Interaction.h"
#include "dbaware/TDBComboBox.h"
#include "dbaware/TDBEdit.h"
#include "store/AddressLookups.h"
#include "store/DbError.h"
#include "store/TDmquestionario.h"
#include "store/UnidadesFederacao.h"

#include <QFocusEvent>
#include <QLabel>

namespace {
// Turns empty text into a null value, so that an emptied field and one never filled look alike in
// the row. Text made of blanks is not empty and passes unchanged.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A control's own enabled switch, whatever its parents say.
bool ownActive(const QWidget* control)
{
    // isEnabled() would also be false when just the surrounding panel is disabled. Qt sets this
    // attribute on a widget that was disabled itself, which is what the street-type lists need to
    // know.
    return control && !control->testAttribute(Qt::WA_ForceDisabled);
}

// Runs a callback when a watched control loses the focus to another control of the program.
class LeaveWatcher : public QObject {
public:
    // The control becomes the watcher's parent and deletes it, so the creator need not keep the
    // pointer.
    LeaveWatcher(QWidget* control, std::function<void()> onLeave) : QObject(control), m_onLeave(std::move(onLeave))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup, such as the list's own drop-down,
            // also takes the focus away, but the user has not finished with the field then.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_onLeave();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onLeave;
};
}

QStringList AddressRules::ufList()
{
    // The blank first entry lets the user take the UF back; ufChanged then empties the address and
    // disables the municipality list.
    return {QString(),          QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
            QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"),
            QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"),
            QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
            QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
            QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
}

AddressRules::Columns AddressRules::headOfficeColumns()
{
    // The values are matched to the members of Columns by position, so the order here and in
    // unitColumns must be the same.
    return {QStringLiteral("SIGLAUF"), QStringLiteral("CODUFEMP"), QStringLiteral("MUNICIP"), QStringLiteral("CODMUNEMP"),
            QStringLiteral("NDISTREMP"), QStringLiteral("CODDISTREMP"), QStringLiteral("BAIRRO"), QStringLiteral("CODBAIRROEMP"),
            QStringLiteral("DESC_LOG"), QStringLiteral("LOGRAD"), QStringLiteral("NUMLOG"), QStringLiteral("COMPLEM"),
            QStringLiteral("CEP"), QStringLiteral("DDD"), QStringLiteral("TELEFONE"), QStringLiteral("FAX")};
}

AddressRules::Columns AddressRules::unitColumns()
{
    return {QStringLiteral("SGLUFUC"), QStringLiteral("CODUFUC"), QStringLiteral("NMUNUC"), QStringLiteral("CODMUNUC"),
            QStringLiteral("NDISTRUC"), QStringLiteral("CODDISTRUC"), QStringLiteral("BAIRROUC"), QStringLiteral("CODBAIRROUC"),
            QStringLiteral("DESC_LOG_UC"), QStringLiteral("NOMLOGUC"), QStringLiteral("NUMLOGUC"), QStringLiteral("COMPLUC"),
            QStringLiteral("CEPUC"), QStringLiteral("DDDUC"), QStringLiteral("TELUC"), QStringLiteral("FAXUC")};
}

AddressRules::AddressRules(Kind kind, const Controls& controls, TDmquestionario& dm, QObject* parent)
    : QObject(parent), m_dm(&dm), m_kind(kind), m_columns(kind == Kind::HeadOffice ? headOfficeColumns() : unitColumns()), m_c(controls)
{
    // activated comes only from a choice by the user, so refilling these lists from code does not
    // start a cascade. The chooser's currentIndexChanged, in contrast, also fires when code
    // changes its index.
    connect(m_c.uf, &QComboBox::activated, this, &AddressRules::ufActivated);
    connect(m_c.municipio, &QComboBox::activated, this, &AddressRules::municipioChosen);
    connect(m_c.distrito, &QComboBox::activated, this, &AddressRules::distritoChosen);
    connect(m_c.bairros, &QComboBox::currentIndexChanged, this, &AddressRules::bairrosChanged);
    connect(m_c.bairros, &TSelectComboBox::keyPressed, this, [this](QChar key) {
        // 13 is the Enter key: it moves to the free-text field if that can take input, otherwise
        // to the CEP. Other keys just bring the neighbourhood controls up to date.
        if (key.unicode() != 13) {
            bairrosChanged();
            return;
        }
        if (m_c.bairro->isVisible() && m_c.bairro->isEnabled())
            m_c.bairro->setFocus();
        else
            m_c.cep->setFocus();
    });
    if (m_kind == Kind::HeadOffice)
        connect(m_c.bairro, &QLineEdit::textEdited, this, &AddressRules::bairroTyped);
    for (TDBComboBox* list : {m_c.tipo, m_c.tipoDF}) {
        connect(list, &QComboBox::activated, this, [this] {
            if (m_c.logradouro->isEnabled())
                m_c.logradouro->setFocus();
        });
    }
    new LeaveWatcher(m_c.tipo, [this] { tipoLeft(); });
}

Dataset* AddressRules::cad() const
{
    return dm()->QryCad;
}

Dataset* AddressRules::districtData() const
{
    return m_kind == Kind::HeadOffice ? dm()->qryDistEmp : dm()->qrydistUC;
}

QString AddressRules::text(const QString& column) const
{
    return cad()->text(column);
}

// set and clear write without opening an edit themselves, so the cascades call this first. Without
// a current row it does nothing.
void AddressRules::ensureEditing()
{
    Dataset* row = cad();
    if (!row->isEditing() && row->currentRow() >= 0)
        row->edit();
}

void AddressRules::set(const QString& column, const QVariant& value)
{
    const QVariant stored = value.typeId() == QMetaType::QString ? textOrNull(value.toString()) : value;
    cad()->setValue(column, stored);
}

void AddressRules::clear(const QStringList& columns)
{
    for (const QString& column : columns) {
        // Columns that are already null are skipped, which spares the dataset needless writes.
        if (!cad()->isNull(column))
            cad()->setValue(column, QVariant());
    }
}

void AddressRules::report(const QString& message)
{
    if (Interaction* ui = dm()->ui())
        ui->MsgErro(message);
    emit lookupFailed(message);
}

void AddressRules::fillList(TDBComboBox* list, Dataset* data, const QString& field)
{
    QStringList items;
    if (data && data->isOpen()) {
        // Items keep the dataset's row order, one per row. municipioChosen relies on this when it
        // uses the list index as a row number. A closed dataset gives an empty list.
        for (int row = 0; row < data->rowCount(); ++row)
            items.append(data->value(row, field).toString());
    }
    list->setItems(items);
}

void AddressRules::syncUf()
{
    m_ufShown = text(m_columns.uf).trimmed();
}

void AddressRules::loadMunicipalities()
{
    dm()->AbreMunicipios(text(m_columns.uf).trimmed());
    fillList(m_c.municipio, dm()->qryMunic, QStringLiteral("DSCMUNIC"));
}

void AddressRules::loadDistricts()
{
    const QString uf = text(m_columns.uf).trimmed();
    const QString code = text(m_columns.municipioCode);
    if (m_kind == Kind::HeadOffice)
        dm()->AbreDistritosEmpresa(uf, code);
    else
        dm()->AbreDistritosUnidade(uf, code);
    fillList(m_c.distrito, districtData(), QStringLiteral("DSCDISTRITO"));
}

bool AddressRules::hasDistricts() const
{
    const QString code = text(m_columns.municipioCode);
    return !code.isEmpty() && dm()->ExistemDistritos(text(m_columns.uf).trimmed(), code);
}

void AddressRules::closeDistricts()
{
    districtData()->close();
    m_c.distrito->setItems({});
}

void AddressRules::setDistrictListActive(bool active)
{
    // An inactive list is also emptied and its dataset closed, so no district of an earlier
    // municipality stays behind.
    ChapterControls::setActive(m_c.distrito, active);
    if (!active)
        closeDistricts();
}

void AddressRules::applyPanelRule()
{
    ChapterControls::setActive(m_c.painel, !text(m_columns.uf).trimmed().isEmpty() && !text(m_columns.municipio).trimmed().isEmpty());
}

void AddressRules::refillChooser()
{
    try {
        m_c.bairros->CarregaBairros(text(m_columns.ufCode), text(m_columns.distritoCode), text(m_columns.bairro),
                                    text(m_columns.municipioCode));
    } catch (const DbError& error) {
        report(error.message());
    }
}

void AddressRules::computeCodes()
{
    try {
        const QString uf = text(m_columns.ufCode);
        const QString municipio = text(m_columns.municipioCode);
        const QString bairro = text(m_columns.bairro);
        // The district code comes first because the neighbourhood code is looked up with it. A
        // DbError in the second lookup leaves the new district code in place and is reported.
        const QString distrito = AddressLookups::CodigoDistrito(bairro, text(m_columns.distrito), municipio, uf);
        set(m_columns.distritoCode, distrito);
        set(m_columns.bairroCode, AddressLookups::CodigoBairro(bairro, municipio, uf, distrito).left(13));
    } catch (const DbError& error) {
        report(error.message());
    }
}

void AddressRules::clearStreet()
{
    QStringList columns = {m_columns.tipo, m_columns.logradouro, m_columns.numero, m_columns.complemento,
                           m_columns.bairro, m_columns.bairroCode, m_columns.cep};
    if (m_kind == Kind::Unit)
        columns << m_columns.ddd << m_columns.telefone << m_columns.fax;
    clear(columns);
}

void AddressRules::applyStreetTypeLists()
{
    const bool df = text(m_columns.uf).trimmed() == QLatin1String("DF");
    ChapterControls::setActive(m_c.tipoDF, df);
    try {
        // The first list is filled when it is enabled in its own right or when the flag asks for
        // it. The datasets stay open between calls, so a later pass fills from them without
        // opening them again.
        if (ownActive(m_c.tipo) || m_keepFirstTypeListOpen) {
            if (!dm()->qryLograd->isOpen())
                dm()->qryLograd->open();
            fillList(m_c.tipo, dm()->qryLograd, QStringLiteral("DESC_LOG"));
        } else {
            m_c.tipo->setItems({});
        }
        if (df) {
            if (!dm()->qryLogradDF->isOpen())
                dm()->qryLogradDF->open();
            fillList(m_c.tipoDF, dm()->qryLogradDF, QStringLiteral("DESC_LOGRAD"));
        } else {
            m_c.tipoDF->setItems({});
        }
    } catch (const DbError& error) {
        report(error.message());
    }
}

void AddressRules::placeFreeText()
{
    // isVisibleTo the parent answers even before the window is on screen, when isVisible would
    // still be false.
    if (m_c.bairros->isVisibleTo(m_c.bairros->parentWidget())) {
        // With the table's boxes the field lands at x = 374 + 90 + 120 = 584 in the office and at
        // 378 + 90 + 84 = 552 in the unit, level with the CEP.
        const int gap = m_kind == Kind::HeadOffice ? 120 : 84;
        const QRect cep = m_c.cep->geometry();
        m_c.bairro->move(cep.x() + cep.width() + gap, cep.y());
    } else {
        m_c.bairro->move(m_c.bairros->pos());
    }
}

void AddressRules::loadFromRow()
{
    const QString uf = text(m_columns.uf).trimmed();
    const QString municipio = text(m_columns.municipioCode);
    if (!uf.isEmpty())
        loadMunicipalities();
    else
        m_c.municipio->setItems({});
    ChapterControls::setActive(m_c.municipio, !uf.isEmpty());
    if (!municipio.isEmpty())
        loadDistricts();
    // Districts are loaded before this test; if the municipality has none, or no code is stored,
    // the list is disabled and closed again.
    setDistrictListActive(hasDistricts());
    refillChooser();
    bairrosChanged();
    applyStreetTypeLists();
    applyPanelRule();
    syncUf();
}

void AddressRules::ufActivated()
{
    // activated also fires when the same entry is picked again. Comparing with the UF last handled
    // keeps that from wiping the address.
    if (text(m_columns.uf).trimmed() != m_ufShown)
        ufChanged();
}

void AddressRules::ufChanged()
{
    if (m_busy)
        return;
    m_busy = true;
    ensureEditing();
    QStringList columns = {m_columns.municipio,     m_columns.distrito,     m_columns.bairro, m_columns.municipioCode,
                           m_columns.distritoCode, m_columns.bairroCode, m_columns.ufCode};
    if (m_kind == Kind::Unit)
        columns << m_columns.tipo;
    clear(columns);
    const QString uf = text(m_columns.uf).trimmed();
    if (!uf.isEmpty()) {
        set(m_columns.ufCode, UnidadesFederacao::CodigoDaUF(uf));
        set(m_columns.uf, uf);
    }
    loadMunicipalities();
    ChapterControls::setActive(m_c.municipio, !uf.isEmpty());
    if (m_kind == Kind::HeadOffice) {
        // The office enables the list by UF alone, before a municipality is known; municipioChosen
        // later decides by whether districts exist.
        setDistrictListActive(uf == QLatin1String("SP") || uf == QLatin1String("DF") || uf == QLatin1String("GO"));
    } else {
        // No municipality is chosen yet, so the unit has no districts to offer.
        closeDistricts();
        ChapterControls::setActive(m_c.distrito, false);
    }
    applyPanelRule();
    refillChooser();
    bairrosChanged();
    // Comes after bairrosChanged, which may have stored a neighbourhood from the refilled chooser;
    // in the other order that value would survive the change of UF.
    clearStreet();
    applyStreetTypeLists();
    m_ufShown = uf;
    m_busy = false;
}

void AddressRules::municipioChosen()
{
    if (m_busy)
        return;
    m_busy = true;
    ensureEditing();
    QStringList columns = {m_columns.distrito, m_columns.distritoCode, m_columns.bairroCode, m_columns.municipioCode};
    if (m_kind == Kind::HeadOffice)
        columns << m_columns.tipo;
    clear(columns);
    if (m_kind == Kind::Unit) {
        const QString uf = m_c.uf->currentText().trimmed();
        set(m_columns.uf, uf);
        set(m_columns.ufCode, UnidadesFederacao::CodigoDaUF(uf));
    }
    const int row = m_c.municipio->currentIndex();
    Dataset* municipios = dm()->qryMunic;
    // The index is checked against the dataset before use. If nothing valid is chosen the code
    // stays null, as cleared above, and hasDistricts then answers false.
    if (row >= 0 && !m_c.municipio->currentText().isEmpty() && municipios->isOpen() && row < municipios->rowCount())
        set(m_columns.municipioCode, municipios->value(row, QStringLiteral("CODMUNIC")).toString());
    loadDistricts();
    setDistrictListActive(hasDistricts());
    if (m_kind == Kind::HeadOffice) {
        // Without the blocker, resetting the index would run bairrosChanged at once, while the
        // codes and the chooser's entries still belong to the previous municipality.
        const QSignalBlocker blocker(m_c.bairros);
        m_c.bairros->setCurrentIndex(-1);
        m_c.bairros->setEditText(QString());
    }
    applyPanelRule();
    computeCodes();
    refillChooser();
    bairrosChanged();
    clearStreet();
    m_busy = false;
}

void AddressRules::distritoChosen()
{
    if (m_busy)
        return;
    m_busy = true;
    ensureEditing();
    // The district code is not cleared here because computeCodes overwrites it from the newly
    // chosen name.
    clear({m_columns.bairro, m_columns.bairroCode});
    computeCodes();
    refillChooser();
    bairrosChanged();
    m_busy = false;
}

void AddressRules::bairrosChanged()
{
    TSelectComboBox* chooser = m_c.bairros;
    // A chooser with at most one entry offers no real choice, so it is hidden and the name is
    // typed.
    const bool shown = chooser->count() > 1;
    chooser->setVisible(shown);
    placeFreeText();
    // With five entries, index 3 hides the free text and stores the entry; index 0 with text shows
    // both controls and stores nothing; index -1 shows the chooser alone.
    const bool freeText = !shown || (chooser->currentIndex() == 0 && !chooser->currentText().isEmpty());
    m_c.bairro->setVisible(freeText);
    if (m_c.hintBairro)
        m_c.hintBairro->setVisible(shown && freeText);
    if (m_c.pictureBairro)
        m_c.pictureBairro->setVisible(shown && freeText);
    if (shown && chooser->currentIndex() > 0 && cad()->currentRow() >= 0) {
        ensureEditing();
        set(m_columns.bairro, chooser->currentText());
        computeCodes();
    }
}

void AddressRules::bairroTyped()
{
    if (text(m_columns.bairro).isEmpty())
        return;
    try {
        const QString uf = text(m_columns.ufCode);
        const QString municipio = text(m_columns.municipioCode);
        const QString bairro = text(m_columns.bairro);
        // The district code is looked up again only if a district is named; otherwise the stored
        // one serves the neighbourhood lookup below.
        if (!text(m_columns.distrito).trimmed().isEmpty())
            set(m_columns.distritoCode, AddressLookups::CodigoDistrito(bairro, text(m_columns.distrito), municipio, uf));
        set(m_columns.bairroCode, AddressLookups::CodigoBairro(bairro, municipio, uf, text(m_columns.distritoCode)).left(13));
    } catch (const DbError& error) {
        report(error.message());
    }
}

void AddressRules::tipoLeft()
{
    // The comparison is exact, including case, and the label is hidden again as soon as another
    // type is stored on leaving.
    if (m_c.avisoLogradouro)
        m_c.avisoLogradouro->setVisible(text(m_columns.tipo) == QLatin1String("Outro"));
}
