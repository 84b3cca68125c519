#pragma once

#include <cstdint>

// Where dialogs reopen during one run of the program: a memory from a
// dialog's 16-bit placement key to the placement it last had (key 0: the
// dialog takes no part). Nothing survives a restart. Also the program-wide
// angle conversion factors.

inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;

struct DialogRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A window's placement: flags, show command, minimised and maximised
// positions and the normal rectangle.
struct DialogPlacement {
  int32_t flags = 0;
  int32_t showCmd = 0;
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  DialogRect normal;
};

// The window whose placement is read and set (the dialog's).
class PlacementWindow {
 public:
  virtual ~PlacementWindow() = default;
  virtual DialogPlacement GetPlacement() const = 0;
  virtual void SetPlacement(const DialogPlacement& placement) = 0;
  virtual DialogRect WindowRect() const = 0;
};

// When a dialog opens: 1 when a stored placement was applied (with the
// size flag position and size, else the stored position with the current
// size, or for a dialog never moved its current position with the stored
// size); 0 for key 0 or a key seen the first time (its entry is made).
int32_t RestoreDialogPlacement(uint16_t key, bool sizeFlag, PlacementWindow& window);
// Only the stored size at the current position.
int32_t RestoreDialogSize(uint16_t key, PlacementWindow& window);
// When a dialog closes: its placement is stored; one closed at another
// position than the stored one counts as moved from then on.
void SaveDialogPlacement(uint16_t key, bool sizeFlag, PlacementWindow& window);
// Forgets every entry (as at start-up).
void ClearDialogPlacements();
