#pragma once

#include "AddressFormControls.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Dataset;
class QLabel;
class QWidget;
class TDBComboBox;
class TDmquestionario;
class TDBEdit;
class TSelectComboBox;

// The address rules that the head-office chapter and the collection-unit chapter share, each on its
// own set of registration columns: the UF, municipality and district lists with their codes, the
// neighbourhood chooser and its free-text field, the street-type lists, and the address panel.
class AddressRules : public QObject {
    Q_OBJECT
public:
    enum class Kind { HeadOffice, Unit };

    struct Columns {
        QString uf, ufCode, municipio, municipioCode, distrito, distritoCode, bairro, bairroCode;
        QString tipo, logradouro, numero, complemento, cep, ddd, telefone, fax;
    };
    static Columns headOfficeColumns();
    static Columns unitColumns();
    // The empty entry and the 27 abbreviations, "AC" to "TO".
    static QStringList ufList();

    // The controls the rules act on: the address fields of either chapter.
    using Controls = AddressFormControls;

    // `dm` holds the company row and the look-ups; it outlives the rules.
    AddressRules(Kind kind, const Controls& controls, TDmquestionario& dm, QObject* parent);

    Kind kind() const { return m_kind; }
    const Columns& columns() const { return m_columns; }
    Dataset* cad() const;
    // The district list's data: qryDistEmp for the head office, qrydistUC for the unit.
    Dataset* districtData() const;

    // The lists as the row stands: municipalities of the UF, districts of the municipality, street
    // types, the chooser and the panel (on creation and after the unit copies the head office).
    void loadFromRow();

    // The rules.
    void ufChanged();
    void municipioChosen();
    void distritoChosen();
    void bairrosChanged();
    void bairroTyped();
    void tipoLeft();

    // Pieces the windows also use.
    void loadMunicipalities();
    void loadDistricts();
    void closeDistricts();
    bool hasDistricts() const;
    void setDistrictListActive(bool active);
    void applyPanelRule();
    void refillChooser();
    void computeCodes();
    void clearStreet();
    // "DF" list only for DF; a list's data only while it is enabled (or, for the unit's first list,
    // while the copy box is checked).
    void applyStreetTypeLists();
    // The unit keeps the first street-type list's data open while its copy box is checked.
    void setKeepFirstTypeListOpen(bool keep) { m_keepFirstTypeListOpen = keep; }
    // Moves the free-text neighbourhood field beside the CEP (chooser shown) or onto the chooser.
    void placeFreeText();
    // Remembers the UF now in the row, so that only a real change runs the UF rule.
    void syncUf();
    QString text(const QString& column) const;

signals:
    // Messages of the look-ups that failed, already shown.
    void lookupFailed(const QString& message);

private:
    void ensureEditing();
    void set(const QString& column, const QVariant& value);
    void clear(const QStringList& columns);
    void report(const QString& message);
    void ufActivated();
    void fillList(TDBComboBox* list, Dataset* data, const QString& field);
    TDmquestionario* dm() const { return m_dm; }

    TDmquestionario* m_dm;
    Kind m_kind;
    Columns m_columns;
    Controls m_c;
    QString m_ufShown;
    bool m_busy = false;
    bool m_keepFirstTypeListOpen = false;
};
