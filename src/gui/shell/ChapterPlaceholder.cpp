/*
 * Builds a fixed page with the given title in bold above a notice that the chapter is not
 * available.
 */
#include "ChapterPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

ChapterPlaceholder::ChapterPlaceholder(const QString& title, QWidget* parent) : ChapterWindow(parent)
{
    setObjectName(QStringLiteral("ChapterPlaceholder"));
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("lblTitulo"));
    caption->setWordWrap(true);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    auto* note = new QLabel(QStringLiteral("Este capítulo ainda não está disponível nesta versão do programa."), this);
    note->setObjectName(QStringLiteral("lblAviso"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(caption);
    layout->addWidget(note);
    // The stretch takes the spare height, so both labels stay together at the top of a tall
    // window.
    layout->addStretch(1);
}
