#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// A program run in a child process of its own, its output kept in two files; optionally stopped with
// SIGKILL after a given time, as a crash or a power cut would stop it.
class ChildProcess {
public:
    struct Outcome {
        bool started = false;
        bool killed = false;       // stopped by our SIGKILL before it ended
        bool signalled = false;    // ended by any signal (a crash when not ours)
        int exitCode = -1;         // when it exited by itself
        std::chrono::nanoseconds elapsed{0};
        QString out;
        QString err;

        bool exitedWith(int code) const { return started && !signalled && exitCode == code; }
        QString describe() const;
    };

    // Runs `program` with `arguments` to its end, or kills it once `killAfter` has passed (zero: never).
    // Output goes to `outputStem`.out and .err.
    static Outcome run(const QString& program, const QStringList& arguments, const QString& outputStem,
                       std::chrono::nanoseconds killAfter = std::chrono::nanoseconds::zero());
};
