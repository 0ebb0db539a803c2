#pragma once

#include "ChapterServices.h"
#include "ChapterWindow.h"

#include <QPointer>

class TDmquestionario;
class QPlainTextEdit;
class TDBEdit;

// "02 - IDENTIFICAÇÃO DA EMPRESA": the company's name and the head office's CNPJ suffix. While the
// suffix is invalid the main window's tool bar, error list and tools menu stay locked.
class TmdiCad002 : public ChapterWindow {
    Q_OBJECT
public:
    explicit TmdiCad002(const ChapterServices& services, QWidget* parent = nullptr);
    ~TmdiCad002() override;

    QString lockDescription() const override;
    // Whether this chapter holds the lock.
    bool isLocked() const { return m_locked; }

    TDBEdit* db002EMPRESA;
    TDBEdit* db002RAZAO;
    TDBEdit* db002SUFXCNPJ;
    TDBEdit* db002CNPJ;
    TDBEdit* db002UF;
    QPlainTextEdit* HintAtiv;

    void db002SUFXCNPJChange();
    void db002SUFXCNPJExit();
    void db002RAZAOChange();
    void db002RAZAOExit();

    static QString msgSedeInvalida() { return QStringLiteral("Sede inválida."); }
    static QString msgQuatroDigitos() { return QStringLiteral("É obrigatório o preenchimento dos quatro dígitos."); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDmquestionario* dm() const { return m_services.dataModule; }
    void setLock(bool locked);

    bool m_locked = false;
    bool m_inExit = false;
    ChapterServices m_services;
};
