#pragma once

// Pictures of windows held against reference pictures kept in the repository (tests/reference-screens),
// so that a change of how a window is built cannot change what the user sees unnoticed.
// QARI_UPDATE_SCREENS=1 writes the references anew (review them before committing).

#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {
inline QString referenceScreensDir()
{
    return QStringLiteral(QARI_SOURCE_TESTS_DIR) + QStringLiteral("/reference-screens");
}

// The picture equals the reference of this name pixel for pixel; on a difference the picture is kept in the
// output folder beside the count of differing pixels.
inline ::testing::AssertionResult matchesReferenceScreen(const QImage& picture, const QString& name)
{
    const QImage actual = picture.convertToFormat(QImage::Format_ARGB32);
    const QString path = referenceScreensDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    if (qEnvironmentVariableIntValue("QARI_UPDATE_SCREENS") == 1) {
        QDir().mkpath(referenceScreensDir());
        if (!actual.save(path))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QImage expected(path);
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no reference picture " << path.toStdString();
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    const QString kept = outputDir() + QLatin1Char('/') + name + QStringLiteral(".actual.png");
    if (expected.size() != actual.size()) {
        actual.save(kept);
        return ::testing::AssertionFailure() << name.toStdString() << ": size " << actual.width() << "x" << actual.height()
                                             << ", reference " << expected.width() << "x" << expected.height() << " (" << kept.toStdString()
                                             << ")";
    }
    qsizetype differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            differing += a[x] != e[x];
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    actual.save(kept);
    return ::testing::AssertionFailure() << name.toStdString() << ": " << differing << " pixels differ (" << kept.toStdString() << ")";
}
}
