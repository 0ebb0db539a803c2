/*
 * Answers true when a default printer exists or any printer is listed.
 */
#include "PrinterCheck.h"

#include <QPrinterInfo>

bool PrinterCheck::ExisteImpressora()
{
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}
