#pragma once

#include <QString>

class ShellCommands;

// Opening a company in the navigator, shared by the company dialog and the companies' overview: first
// its rows (a navigator is only shown on a company whose rows could be read), then the window.
namespace CompanyOpening {
// Reads the company's rows and products for the survey year into the data module and makes it the
// program's current company. False, with the error shown, when its tables cannot be read.
bool load(ShellCommands& shell, const QString& root, const QString& year);
// Shows the loaded company: the navigator, the header, and the commands that open or register one
// disabled while it is open.
void show(ShellCommands& shell);
}
