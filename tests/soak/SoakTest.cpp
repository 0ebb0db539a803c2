// A long run of random operations on one real database — register, type values through the data
// module, import a CSV file, check, confirm and justify, export, back up, restore, delete, repair — each
// followed by a check of every company against a small model of what it must hold.
//
// Short form in CTest (QARI_SOAK_STEPS unset: 200 steps of a fixed seed); the long form, with a new seed:
//   QARI_SOAK_STEPS=10000 build/bin/test_soak
// A failure prints its seed and step; QARI_SOAK_SEED=<seed> replays the same sequence.

#include "SoakWorld.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// The short form always runs the same sequence, so that CTest is repeatable; the long form draws a new
// one each time unless told.
quint64 seedToUse()
{
    bool ok = false;
    const quint64 given = qEnvironmentVariable("QARI_SOAK_SEED").toULongLong(&ok);
    if (ok)
        return given;
    if (qEnvironmentVariableIsSet("QARI_SOAK_STEPS"))
        return quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    return 20261215;
}

int stepsToRun()
{
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("QARI_SOAK_STEPS", &ok);
    return ok && given > 0 ? given : 200;
}

}

TEST(Soak, EveryCompanyHoldsWhatTheOperationsLeftIt)
{
    const quint64 seed = seedToUse();
    const int steps = stepsToRun();
    std::printf("[ soak ] seed %llu, %d steps (QARI_SOAK_SEED=%llu replays it)\n", static_cast<unsigned long long>(seed), steps,
                static_cast<unsigned long long>(seed));
    SoakWorld world(seed);
    ASSERT_TRUE(world.ready()) << world.failure().toStdString();
    QElapsedTimer timer;
    timer.start();
    QString last;
    int done = 0;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(QStringLiteral("seed %1, step %2, after \"%3\"").arg(seed).arg(step).arg(last).toStdString());
        last = world.step();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << last.toStdString();
            break;
        }
        done = step;
        // A sign of life in long runs, written at once.
        if (step % 1000 == 0) {
            std::printf("[ soak ] %d steps passed in %.1f s\n", step, double(timer.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
    }
    std::printf("[ soak ] %d steps passed in %.1f s\n", done, double(timer.elapsed()) / 1000.0);
    for (const QString& line : world.figures())
        std::printf("[ soak ]   %s\n", qPrintable(line));
}
