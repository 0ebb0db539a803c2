/*
 * Builds chapter II E3 from section E3 and sends the focus from the total assets field back to the
 * fixed assets field. The event filter watches only the total, so leaving the fixed assets field
 * does not trigger another jump. The jump is queued, since the new focus is known only after the
 * move has ended.
 */
#include "TmdiEcoE3.h"

#include "dbaware/TDBEdit.h"
#include "questionnaire/QuestionnaireDictionary.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

TmdiEcoE3::TmdiEcoE3(const ChapterServices& services, QWidget* parent)
    : EcoChapterWindow(QStringLiteral("db0E3"), QStringLiteral("II - Informações Econômicas da Empresa"),
                       QStringLiteral("E- AQUISIÇÃO E BAIXAS DE ATIVOS TANGÍVEIS REALIZADAS NO ANO E TOTAL     DO ATIVO"),
                       Protection::LockAndMenu, services, parent)
{
    setObjectName(QStringLiteral("TmdiEcoE3"));
    QGridLayout* grid = gridOf(addSectionGroup(QStringLiteral("E3"), QStringLiteral("grpE3")));
    addSection(grid, QStringLiteral("E3"));
    finish();
    // Both fields are looked up by focus name, which works only after addSection has made them.
    const QuestionnaireDictionary& dictionary = QuestionnaireDictionary::current();
    m_ativoImobilizado = qobject_cast<TDBEdit*>(fieldNamed(dictionary.item(QStringLiteral("VE089A"))->focus));
    m_totalAtivo = qobject_cast<TDBEdit*>(fieldNamed(dictionary.item(QStringLiteral("VE089"))->focus));
    m_totalAtivo->installEventFilter(this);
}

bool TmdiEcoE3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_totalAtivo && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Leaving item 89 returns to item 89A; a click that leaves the chapter itself is let go.
            QPointer<TmdiEcoE3> self(this);
            // The reason is captured by value because the event no longer exists when the timer
            // fires.
            QTimer::singleShot(0, this, [self, reason] {
                if (!self)
                    return;
                QWidget* now = QApplication::focusWidget();
                // With no focused widget in the application, this is false and the focus returns
                // to 89A. Tab also returns there, even if it has reached another window part; only
                // a mouse click outside the chapter is let go.
                const bool leftChapter = now && !self->isAncestorOf(now);
                if (reason == Qt::MouseFocusReason && leftChapter)
                    return;
                if (self->m_ativoImobilizado->isVisible() && self->m_ativoImobilizado->isEnabled())
                    self->m_ativoImobilizado->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    return EcoChapterWindow::eventFilter(watched, event);
}
