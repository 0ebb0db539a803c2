/*
 * Builds chapter II B1, with a radio group made by hand above section B1, and reminds the user
 * about chapter C2A when the field of item VB022A is left with text in it. The event filter sees
 * the focus leave and queues db0B1VB022AExit, which decides whether to show the message. The
 * filter can only be installed after addSection has made the field.
 */
#include "TmdiEcoB1.h"

#include "context/IApoioValidacao.h"
#include "context/Interaction.h"
#include "dbaware/TDBEdit.h"
#include "dbaware/TDBRadioGroup.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "store/TDmquestionario.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

TmdiEcoB1::TmdiEcoB1(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0B1"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("B - DEMONSTRATIVO DA RECEITA NO ANO"), Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoB1"));
    QGroupBox* group = addSectionGroup(QStringLiteral("B1"), QStringLiteral("grpB1"));
    QGridLayout* grid = gridOf(group);

    // The radio group carries neither the copy lock nor the empty menu.
    const QuestionnaireItem& simples = *QuestionnaireDictionary::current().item(QStringLiteral("VB320"));
    m_simples = new TDBRadioGroup(simples.caption, datasetOf(simples.table), simples.column);
    m_simples->setObjectName(simples.focus);
    // Two parallel lists: the caption and the stored value of an option share one index, so both
    // must be filled in the same pass.
    QStringList captions;
    QStringList values;
    for (const auto& [value, caption] : simples.options) {
        values << value;
        captions << caption;
    }
    m_simples->setItems(captions, values);
    m_simples->setColumns(2);
    grid->addWidget(m_simples, nextRow(grid), 0, 1, 3, Qt::AlignLeft);

    addSection(grid, QStringLiteral("B1"));
    finish();

    // The field is found by the dictionary's focus name, so VB022A must be in the dictionary and
    // its control must be a TDBEdit.
    m_incorporacao = qobject_cast<TDBEdit*>(fieldNamed(QuestionnaireDictionary::current().item(QStringLiteral("VB022A"))->focus));
    m_incorporacao->installEventFilter(this);
}

bool TmdiEcoB1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_incorporacao && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field, not the window or a menu opening over it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Shown once the focus has moved, so that the box does not interrupt the move itself.
            QPointer<TmdiEcoB1> self(this);
            // If the window is destroyed before the timer fires, self is null and nothing runs.
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->db0B1VB022AExit();
            });
        }
    }
    // The focus event is only observed, so the base class still gets it.
    return EcoChapterWindow::eventFilter(watched, event);
}

void TmdiEcoB1::db0B1VB022AExit()
{
    // Any text counts, even a zero; only an empty field skips the reminder.
    if (m_incorporacao->text().isEmpty())
        return;
    IApoioValidacao* support = services().support;
    if (!support || !support->MensagensAtivas())
        return;
    TDmquestionario* dm = services().dataModule;
    if (dm && dm->ui())
        dm->ui()->MsgAtencao(QStringLiteral("     Registre os custos correspondentes a essa atividade no capítulo C2A."));
}
