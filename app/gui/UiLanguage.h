#pragma once

#include <memory>

class wxLocale;

// Makes the user interface German whatever the user's language: besides the
// program's own texts, the dialogs of GTK and of the class library (their
// buttons, the file chooser) and the system's error texts. Numbers stay in
// the C locale. Where no German locale is installed the user's stays,
// without a message. The locale object lives as long as the program.
std::unique_ptr<wxLocale> UseGermanUi();
