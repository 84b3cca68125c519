#pragma once

// The engine's modal message box without owner window ("Unknown color type",
// the payload readers' "Warning!", ...). The library has no window system of
// its own: by default the box is reported on the standard error stream as
// "title: text" and the caller carries on with its fallback value. A host or
// a test may install a handler of its own.

namespace dadozur {

using MessageBoxHandler = void (*)(const char* text, const char* title);

// Shows the box (one OK button) and returns when it is closed.
void showMessageBox(const char* text, const char* title);

// Installs a handler (null restores the default) and returns the previous one.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace dadozur
