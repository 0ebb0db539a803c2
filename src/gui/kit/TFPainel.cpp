/*
 * Builds a static help page in its constructor: headings and wrapped paragraphs stacked in one
 * column inside a scroll area, with a small grid for the three kinds of error. Two local helpers
 * make the labels so that every section looks alike. The page has no state and reacts to nothing;
 * changing it means editing the texts or the order in which they are added.
 */
#include "TFPainel.h"

#include "AppArt.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Scales the label's own font, so headings follow the application font: 10 points become 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1f3a68;"));
    return label;
}

QLabel* paragraph(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Rich text is set outright instead of being detected, so the bold tags work in every
    // paragraph. A literal "<" or "&" in a text must therefore be written as an HTML entity.
    label->setTextFormat(Qt::RichText);
    return label;
}
}

TFPainel::TFPainel(QWidget* parent) : ChapterWindow(parent)
{
    setObjectName(QStringLiteral("FPainel"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // Lets the content take the width of the viewport, so the paragraphs wrap again when the
    // window is resized instead of keeping a fixed width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; the scroll area takes ownership in setWidget() further down.
    auto* content = new QWidget;
    AplicaCor(content);
    // The viewport is a widget of its own behind the content, so it needs the same treatment to
    // match it.
    AplicaCor(scroll->viewport());

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(6);
    layout->addWidget(heading(QStringLiteral("Instruções de Preenchimento"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "Selecione, um de cada vez, os capítulos listados à esquerda e preencha todos os dados da empresa. "
        "Antes de gravar o questionário para entrega, certifique-se de que não restam erros ou omissões "
        "(use <b>Verificar Pendências</b>). Em caso de dúvida, consulte a ajuda do programa (tecla F1 ou "
        "menu Ajuda / Conteúdo Geral)."), content));
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Observações"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "Cada dado é gravado automaticamente assim que o cursor deixa o campo em que foi digitado; "
        "não há botão de gravação."), content));
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Impressão do Questionário"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "Para imprimir o questionário preenchido use o menu <b>Arquivo / Imprimir / Questionário Preenchido...</b>; "
        "o questionário em branco está no mesmo menu."), content));
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Dicas de Utilização"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "As janelas podem ser redimensionadas e a divisória entre a lista de capítulos e o capítulo pode ser "
        "arrastada. Recomenda-se uma resolução de tela de pelo menos 1024 × 768 pontos com fontes de tamanho "
        "normal."), content));
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Verificar Pendências"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "O comando <b>Verificar Pendências</b> confere o questionário aberto e mostra os erros encontrados numa "
        "lista acima dos capítulos. Um clique num erro leva ao capítulo e ao campo a corrigir; um duplo clique "
        "mostra os detalhes do erro. Há três tipos de erro:"), content));

    auto* kinds = new QGridLayout;
    // Adds one row: the icon on the left, held at the top so that it stays beside the first line
    // when the text wraps, and the explanation on the right. The lambda captures by reference and
    // is used only inside this constructor.
    auto addKind = [&](int row, int image, const QString& text) {
        auto* icon = new QLabel(content);
        icon->setPixmap(AppArt::errorIcon(image).pixmap(20, 20));
        kinds->addWidget(icon, row, 0, Qt::AlignTop);
        kinds->addWidget(paragraph(text, content), row, 1);
    };
    addKind(0, 19, QStringLiteral("Erros que <b>devem ser corrigidos</b>: o questionário não pode ser entregue enquanto existirem."));
    addKind(1, 21, QStringLiteral("Erros que podem ser corrigidos <b>ou confirmados</b>: se o valor estiver correto, "
                                  "use o botão <b>Confirma ?</b> na barra de erro do capítulo."));
    addKind(2, 18, QStringLiteral("Erros que podem ser corrigidos <b>ou justificados</b>: se o valor estiver correto, "
                                  "use o botão <b>Justifique</b> e escreva a justificativa."));
    // Gives spare width to the text column, which keeps the icons close to their texts.
    kinds->setColumnStretch(1, 1);
    layout->addLayout(kinds);
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Ver Erros"), content));
    layout->addWidget(paragraph(QStringLiteral(
        "O comando <b>Exibir Lista de Erros</b> mostra ou oculta a lista da última verificação. Um clique no "
        "título da lista também a oculta."), content));
    // Takes up the height left over in a tall window, so the sections stay together at the top
    // instead of spreading out.
    layout->addStretch(1);

    // Comes after the layout is installed on the content, because a scroll area does not show a
    // widget whose layout is added later.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}
