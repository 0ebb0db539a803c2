#include "PackageKey.h"

#include "AnsiText.h"

#include <QtGlobal>

namespace {
// 18 single-byte Windows-1252 characters; byte 0xA7 is the section sign.
constexpr char kShippedKey[] = "Q4r!Zn8%Lp2;Tx\xA7" "6Hw";
}

QByteArray PackageKey::value()
{
    const QString override = qEnvironmentVariable("QARI_PACKAGE_KEY");
    if (!override.isEmpty())
        return AnsiText::encode(override);
    return QByteArray(kShippedKey, sizeof(kShippedKey) - 1);
}
