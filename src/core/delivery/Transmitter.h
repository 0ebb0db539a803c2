#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The separate transmitter program that sends packages to the institute and fetches delivery receipts.
// The program only builds its path and arguments and starts it without waiting; whatever happens in the
// transmitter (network, refused package, the receipt itself) is the transmitter's to report.
class Transmitter {
public:
    // Starts a program with an argument list (never through a shell); true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    // "Kestrava.Transmissor" with the platform's executable suffix, in `folder` (by default the
    // folder of the running executable).
    static QString programPath(const QString& folder = {});

    // Sending: the package path is a single argument, spaces and all.
    static QStringList sendArguments(const QString& package);
    // Receipt: "-c", year, 14-digit CNPJ, survey code, questionnaire type
    // (the command line "-c 2024 12345678000195 QARIX X").
    static QStringList receiptArguments(const QString& year, const QString& cnpj, const QString& surveyCode,
                                        const QString& questionnaireType);

    // The survey code of packages and receipts: the acronym padded with "X" to five characters ("QARIX").
    static QString surveyCode();
    static QString questionnaireType() { return QStringLiteral("X"); }

    // QProcess::startDetached with the argument list.
    static bool startDetached(const QString& program, const QStringList& arguments);
    static Launcher defaultLauncher();

    // The message shown when the program could not be started.
    static QString startFailedText(const QString& program);
};
