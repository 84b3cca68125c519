#pragma once

// The keyboard goes back where it was when a modal dialog of the program
// (its own dialogs, message boxes, file choosers) closes: the program hands
// it back itself, as a display without a window manager hands it to no
// window. A dialog opened from the view, from a bar's button or from a menu
// gives it back to the view; one opened from a field of a bar to that
// field; one opened over another dialog to the control of that dialog.
// Made once by the application's start; in force for the rest of the run.
void InstallDialogFocusReturn();

// The keyboard to the main window's view, the main window raised to take
// it; nothing once the main window is gone, closing or not shown. What a
// command's modeless dialog calls as it goes with the keyboard in it.
void GiveKeyboardToMainView();
