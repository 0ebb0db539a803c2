#pragma once

// qari-cli run the way a user or a script runs it: a process of its own, its outputs read back.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct CliRun {
    int status = -1;   // the exit code; -1 when the program crashed or did not finish in time
    QString out;
    QString err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline QString cliProgram()
{
    return QStringLiteral(QARI_BINARY_DIR "/qari-cli");
}

// The test's environment without a database folder of its own, so that only `--db-dir` decides.
inline QProcessEnvironment cliEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QARI_DB_DIR"));
    return environment;
}

inline CliRun runCli(const QStringList& args, const QProcessEnvironment& environment = cliEnvironment(), int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(cliProgram(), args);
    CliRun run;
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    if (finished && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// `qari-cli --db-dir FOLDER ARGS...`
inline CliRun runCliOn(const QString& folder, const QStringList& args, const QProcessEnvironment& environment = cliEnvironment())
{
    return runCli(QStringList{QStringLiteral("--db-dir"), folder} + args, environment);
}
