#pragma once

#include "CliCommand.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One action of a command made of actions (archive create|list|extract, package create|list|verify|
// extract): its options and its positional arguments after the action's name.
struct CliAction {
    QString name;
    QList<CliOption> options;
    int minArguments = 0;
    int maxArguments = 0;   // -1: no limit
    std::function<int(CliContext&, const QStringList&)> run;

    // The declaration of a command whose first argument names one of `actions`: the base parses the
    // options of them all, and the command holds each action to its own.
    static CliCommand command(const QString& name, const QString& summary, const QString& usage, QList<CliAction> actions);
};
