#pragma once

// Whether the workstation has a printer to print on.
class PrinterCheck {
public:
    static bool ExisteImpressora();
};
