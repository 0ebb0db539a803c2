#pragma once

#include <QList>
#include <QString>

// The exit statuses of qari-cli, the same for every command (the table of docs/CLI.md and of the
// manual page). A script may tell "nothing to do again" (0), "look at what was left" (1), "the call is
// wrong" (2) and "the call could not be carried out here" (3) apart without knowing the command.
namespace ExitStatus {
enum Code : int {
    Done = 0,          // everything asked for was done and reported
    LeftUndone = 1,    // the command ran, but something is left undone: errors found, a company refused…
    UsageError = 2,    // bad arguments or options
    CouldNotRun = 3,   // unreadable input, unwritable output, missing or damaged database
};

struct Meaning {
    Code code;
    QString text;      // in the program's language, for the manual page
};

inline QList<Meaning> table()
{
    return {
        {Done, QStringLiteral("tudo o que se pediu foi feito e informado.")},
        {LeftUndone, QStringLiteral("o comando foi executado, mas algo ficou por fazer: erros encontrados, uma empresa "
                                    "recusada, não cadastrada, não gravada ou não copiada.")},
        {UsageError, QStringLiteral("erro de uso: argumentos ou opções inválidos.")},
        {CouldNotRun, QStringLiteral("o comando não pôde ser executado: arquivo de entrada ilegível, saída que não pôde "
                                     "ser gravada (inclusive a saída padrão), banco de dados ausente ou danificado.")},
    };
}
}
