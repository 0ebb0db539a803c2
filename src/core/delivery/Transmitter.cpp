/*
 * Builds the path and argument lists for a separate program and starts it detached, keeping no
 * state between calls. Arguments stay separate list entries up to QProcess, so a path with spaces
 * needs no quoting.
 */
#include "Transmitter.h"

#include "context/SurveyEdition.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

QString Transmitter::programPath(const QString& folder)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Kestrava.Transmissor.exe");
#else
    const QString name = QStringLiteral("Kestrava.Transmissor");
#endif
    const QString base = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir::toNativeSeparators(QDir(base).filePath(name));
}

QStringList Transmitter::sendArguments(const QString& package)
{
    return {QDir::toNativeSeparators(package)};
}

QStringList Transmitter::receiptArguments(const QString& year, const QString& cnpj, const QString& surveyCode,
                                          const QString& questionnaireType)
{
    return {QStringLiteral("-c"), year, cnpj, surveyCode, questionnaireType};
}

QString Transmitter::surveyCode()
{
    // The third argument also cuts longer acronyms, so the code has exactly five characters:
    // "QARI" becomes "QARIX", and "ABCDEFG" becomes "ABCDE".
    return SurveyEdition::acronym().leftJustified(5, QLatin1Char('X'), true);
}

bool Transmitter::startDetached(const QString& program, const QStringList& arguments)
{
    // True means only that the process started; its exit code never comes back here.
    return QProcess::startDetached(program, arguments);
}

Transmitter::Launcher Transmitter::defaultLauncher()
{
    return &Transmitter::startDetached;
}

QString Transmitter::startFailedText(const QString& program)
{
    return QStringLiteral("Não foi possível iniciar o programa de transmissão: ") + QDir::toNativeSeparators(program);
}
