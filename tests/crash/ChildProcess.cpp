/*
 * Starts a program with posix_spawn, its input empty and its output sent to two files, and reports
 * how it ended, how long it took and what it wrote. With a time limit the parent polls until the
 * deadline and then sends SIGKILL; without one it blocks until the child ends. The output files
 * are read only after the child has been waited for, so what it wrote before its end is there.
 */
#include "ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
QString readText(const QString& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Waits for the child without blocking past `deadline`; true when it ended.
bool reapBefore(pid_t pid, int& status, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // With WNOHANG the call returns 0 while the child is still running, which falls through to
        // the deadline test.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return true;
        // An error other than an interrupted call means there is no child left to wait for, so
        // polling on would be useless.
        if (done < 0 && errno != EINTR)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Short naps keep the moment of the kill within a fraction of a millisecond.
        const auto nap = std::min<std::chrono::nanoseconds>(deadline - now, std::chrono::microseconds(200));
        // The nap is above zero, since the deadline has not passed, and at most 200,000 ns, so it
        // fits the nanosecond field with the seconds at 0.
        timespec ts{0, static_cast<long>(nap.count())};
        nanosleep(&ts, nullptr);
    }
}
}

QString ChildProcess::Outcome::describe() const
{
    if (!started)
        return QStringLiteral("not started");
    // Tested before signalled, because a child ended by our SIGKILL normally has both flags set.
    if (killed)
        return QStringLiteral("killed");
    if (signalled)
        return QStringLiteral("ended by a signal");
    return QStringLiteral("exit %1").arg(exitCode);
}

ChildProcess::Outcome ChildProcess::run(const QString& program, const QStringList& arguments, const QString& outputStem,
                                        std::chrono::nanoseconds killAfter)
{
    Outcome outcome;
    const QByteArray programBytes = QFile::encodeName(program);
    std::vector<QByteArray> argumentBytes{programBytes};
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    // The pointers lead into argumentBytes, which therefore has to be complete before this loop
    // and stay alive until the spawn. The first entry is the program itself, as argv requires.
    for (QByteArray& bytes : argumentBytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    const QByteArray outPath = QFile::encodeName(outputStem + QStringLiteral(".out"));
    const QByteArray errPath = QFile::encodeName(outputStem + QStringLiteral(".err"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // Taken before the spawn, so the kill delay and the elapsed time both include the start of the
    // process.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, programBytes.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return outcome;
    outcome.started = true;

    int status = 0;
    bool reaped = false;
    if (killAfter > std::chrono::nanoseconds::zero()) {
        reaped = reapBefore(pid, status, start + killAfter);
        if (!reaped) {
            // The child has not been reaped yet, so its pid still belongs to it and the signal
            // cannot reach another process. The wait below then collects it.
            kill(pid, SIGKILL);
            outcome.killed = true;
        }
    }
    if (!reaped) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    outcome.elapsed = std::chrono::steady_clock::now() - start;
    // A child ended by a signal has no exit code, so exitCode keeps its -1.
    if (WIFSIGNALED(status))
        outcome.signalled = true;
    else if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    outcome.out = readText(QString::fromUtf8(outPath));
    outcome.err = readText(QString::fromUtf8(errPath));
    return outcome;
}
