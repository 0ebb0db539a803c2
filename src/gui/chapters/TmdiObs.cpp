/*
 * Fills the remarks chapter with one memo, bound to the OBSGERAL column of the dataset that
 * cadastral() returns, and puts the copy lock and the emptied menu of EcoFieldRules on it.
 */
#include "TmdiObs.h"

#include "AccessibleName.h"
#include "EcoFieldRules.h"
#include "dbaware/TDBMemo.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TmdiObs::TmdiObs(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("dbOBS"), QStringLiteral("V - Autenticação e Observações"), QStringLiteral("OBSERVAÇÕES"),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiObs"));
    auto* label = makeLabel(QStringLiteral("Observações (limitado a 500 caracteres)"));
    body()->addWidget(label);
    m_observacoes = new TDBMemo(cadastral(), QStringLiteral("OBSGERAL"), mainPanel());
    m_observacoes->setObjectName(QStringLiteral("dbOBSOBSGERAL"));
    // The caption above states the same 500, so the two must change together.
    m_observacoes->setMaxLength(500);
    m_observacoes->setMinimumHeight(160);
    label->setBuddy(m_observacoes);
    AccessibleName::set(m_observacoes, QString(), QStringLiteral("Observações"));
    EcoFieldRules::copyLock(m_observacoes);
    EcoFieldRules::emptyMenu(m_observacoes);
    body()->addWidget(m_observacoes, 1);
}
