#pragma once

#include <cstdint>

class CMainFrame;

// Switches the frame to a main menu: its top tool bar variant and menu bar
// (menu resource), its groups on the left, its first group at the bottom,
// and the empty parameter bar. Main menu 0 is the start-up state.
void SetMenuMode(CMainFrame& frame, int32_t mainMenu, int32_t menuResource);
