#pragma once

#include <cstdint>

// Named sections as views: activating one, storing the view it is left in
// back into it, and the current view reported as a code and a section.

// Stores the current view (which stores a current section back), then makes
// the n-th (1-based) section of the sorted list the current view: its
// matrices, depth limits, windows and display parameters; the current
// section number and parameter 5163 take its number and name. A position
// outside the list only stores the view.
void ActivateSection(int32_t n);

// Mode 1: the current section takes the active view's windows, the
// projection (2 when parameter 5032 is 2, else 0) and the current display
// parameters; parameter 5163 is emptied. Mode 0: every section's windows are
// fitted into the active view's window 0.
void SCHNITTSPEICH(const int32_t& mode);

// The current view as parameter 5031 less 1, and for a section (code 6) the
// 1-based position of the current section in the list (0 when none).
void GetViewCode(int32_t& code, int32_t& section);
