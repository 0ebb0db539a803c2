/*
 * Pins where the transmitter program is looked for and the argument lists for sending a package
 * and asking for a receipt, without starting anything.
 */
#include "QtPrinters.h"

#include "delivery/Transmitter.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(Transmitter, ProgramBesideTheExecutableAndItsTwoCommandLines)
{
    const QString folder = QStringLiteral("/opt/qari");
    const QString program = Transmitter::programPath(folder);
    // Just the beginning is compared, which leaves room for a platform's file extension.
    EXPECT_TRUE(program.startsWith(QDir::toNativeSeparators(folder + QStringLiteral("/Kestrava.Transmissor"))))
        << program.toStdString();

    // A path with blanks stays one argument: no quoting, no shell.
    const QString package = QStringLiteral("/home/ana/Meus Pacotes/SPQARIX2400-12345678000195.pck");
    EXPECT_EQ(Transmitter::sendArguments(package), QStringList{QDir::toNativeSeparators(package)});

    // Joined with blanks for comparison only; the function returns separate arguments.
    EXPECT_EQ(Transmitter::receiptArguments(QStringLiteral("2024"), QStringLiteral("12345678000195"), Transmitter::surveyCode(),
                                            Transmitter::questionnaireType())
                  .join(QLatin1Char(' ')),
              QStringLiteral("-c 2024 12345678000195 QARIX X"));
}
