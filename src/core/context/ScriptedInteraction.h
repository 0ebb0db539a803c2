#pragma once

#include "Interaction.h"

#include <QList>
#include <QPair>

#include <functional>

// Answers questions from a queue and records every message: the command line and the tests use it.
class ScriptedInteraction : public Interaction {
public:
    struct Message {
        QString kind;  // "Aviso", "Informacao", "Atencao", "Confirmacao", "Erro", "Questao"
        QString text;
    };

    void MsgAviso(const QString& message) override { record(QStringLiteral("Aviso"), message); }
    void MsgInformacao(const QString& message) override { record(QStringLiteral("Informacao"), message); }
    void MsgAtencao(const QString& message) override { record(QStringLiteral("Atencao"), message); }
    bool MsgConfirmacao(const QString& message) override { record(QStringLiteral("Confirmacao"), message); return nextAnswer(); }
    void MsgErro(const QString& message) override { record(QStringLiteral("Erro"), message); }
    bool MsgQuestao(const QString& message) override { record(QStringLiteral("Questao"), message); return nextAnswer(); }
    QString chooseFolder(const QString&, const QString&) override { return nextPath(); }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return nextPath(); }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return nextPath(); }
    bool progressCancelled() override { return cancelRequested; }

    // Answers given to yes/no questions in order; when the queue is empty, defaultAnswer.
    QList<bool> answers;
    bool defaultAnswer = false;
    QStringList paths;
    bool cancelRequested = false;
    QList<Message> messages;
    // Every message is also passed here when set (the command line prints them).
    std::function<void(const Message&)> onMessage;

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    void record(const QString& kind, const QString& text)
    {
        messages.append({kind, text});
        if (onMessage)
            onMessage(messages.last());
    }
    bool nextAnswer() { return answers.isEmpty() ? defaultAnswer : answers.takeFirst(); }
    QString nextPath() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};
