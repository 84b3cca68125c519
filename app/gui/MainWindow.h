#pragma once

#include <wx/app.h>

// The program's main window, the parent of its dialogs, messages and tool
// windows; null before the frame is made and once it has gone.
inline wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }
