#pragma once

#include <QComboBox>

class QKeyEvent;

// The neighbourhood chooser: a drop-down list with typed entry whose typing seeks the first entry that
// begins with the keys typed so far (accents ignored when nothing matches with them), showing the rest
// of the entry selected. CarregaBairros fills it with the neighbourhoods of a city.
class TSelectComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool AutoSeek READ AutoSeek WRITE setAutoSeek)
public:
    explicit TSelectComboBox(QWidget* parent = nullptr);

    bool AutoSeek() const { return m_autoSeek; }
    void setAutoSeek(bool on) { m_autoSeek = on; }
    static QString versao() { return QStringLiteral("TSelectComboBox 1.0"); }

    // "OUTRO BAIRRO" and the neighbourhoods of the city (of the district in the cities where the user
    // picks it), the current neighbourhood selected; empty for a city without a list. Database errors
    // propagate (DbError).
    void CarregaBairros(const QString& codUf, const QString& codDistrito, const QString& bairro, const QString& codMunicipio);

    // The entries, in order.
    QStringList entries() const;

signals:
    // Every key the box received, after the incremental search handled it (Enter included).
    void keyPressed(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool seek(QKeyEvent* event);

    bool m_autoSeek = true;
};
