/*
 * Looks for a calculator program on the workstation and starts it as a separate process. start()
 * gets the folders from searchFolders(), passes them to find() and turns the first step that fails
 * into an Outcome, which message() turns into text for the user. Nothing is kept between calls, so
 * each start searches again.
 */
#include "CalculatorLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
QStringList candidateNames()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("CALC.EXE")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("qalculate-qt"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("galculator"), QStringLiteral("mate-calc"),
            QStringLiteral("xcalc")};
#endif
}
}

QStringList CalculatorLauncher::searchFolders()
{
#ifdef Q_OS_WIN
    // windir is read as the default for when SystemRoot is not set.
    const QString windows = qEnvironmentVariable("SystemRoot", qEnvironmentVariable("windir"));
    if (windows.isEmpty())
        return {};
    return {windows, QDir(windows).filePath(QStringLiteral("SYSTEM32"))};
#else
    const QString path = qEnvironmentVariable("PATH");
    // An unset PATH, or one such as ":", gives an empty list, which start() reports as
    // NoSystemFolder.
    return path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
#endif
}

QString CalculatorLauncher::find(const QStringList& folders)
{
    // Folder order first: the Windows folder wins over SYSTEM32, an earlier PATH entry over a later one.
    for (const QString& name : candidateNames()) {
        // The name is the outer loop, so gnome-calculator in the last folder is taken before kcalc
        // in the first.
        for (const QString& folder : folders) {
            const QFileInfo info(QDir(folder).filePath(name));
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
        }
    }
    return {};
}

CalculatorLauncher::Outcome CalculatorLauncher::start()
{
    const QStringList folders = searchFolders();
    if (folders.isEmpty())
        return Outcome::NoSystemFolder;
    const QString program = find(folders);
    if (program.isEmpty())
        return Outcome::NotFound;
    return QProcess::startDetached(program, {}) ? Outcome::Started : Outcome::StartFailed;
}

QString CalculatorLauncher::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoSystemFolder: return QStringLiteral("Não foi encontrado o diretório do Windows.");
    case Outcome::NotFound:
    case Outcome::StartFailed: return QStringLiteral("Não foi encontrada a calculadora do sistema.");
    case Outcome::Started: break;
    }
    return {};
}
