#pragma once

#include <cstdint>
#include <vector>

#include "kernel/view_background.h"

// The view store: one record per view kind with every field of that view,
// kept for the whole program run, so that a switch to another view and back
// restores each view as it was left; and the switching between views. A
// record is 1204 bytes, little-endian: view kind, stored projection, the two
// matrices, stored eye point and plane value, the two depth limits, the view
// attribute, the window set (from byte 316), the window number and the
// view's background block. Records are found by their view kind; new kinds
// are appended. Every argument by reference.

inline constexpr int32_t kViewRecordSize = 1204;
inline constexpr int32_t kViewWindowSetOffset = 316;
inline constexpr int32_t kViewBackgroundOffset = 640;
inline constexpr int32_t kViewBackgroundSize = ViewBackground::kFixedBytes;

// Creates and empties the store (error 0; 8 when it cannot be made).
void INITANSDAT(int32_t& error);
// Empties the store: no records, record number 0, projections, attribute,
// stored eye point and plane 0, depth limits -1e20 and +1e20, the store
// constants 99 and 2, the background block reset. The view kind stays.
void RESANSDAT();
void ENDEANSDAT();

// Writes the current view into the record of its kind (appended for a new
// kind); the record number becomes its position.
void SICHANSDAT();
// Reads the record at the position into the view fields; error 0 (a
// position without a record reads nothing).
void LESANSDAT(const int32_t& position, int32_t& error);
// The position of the first record of the kind, error 0; else error 1 and
// the number of records.
void SUCHANSDAT(const int32_t& kind, int32_t& position, int32_t& error);

// The steps before the current view's record is written.
void ANSVORSICH();
// Stores the current view (windows taken from the screen view first).
void ANSSPEICH();
// Switches to the floor plan, which shows the top view's record and windows.
void ANSGRUNDRISS();
// Switches the current view to another kind; error 1 for the current kind,
// under the view lock and for a kind without a record (other than 5 and the
// standard views, which are made when the store has none).
void ANSWECHSEL(const int32_t& kind, int32_t& error);

// The window set shared by the top view and the floor plan.
void ANSFENSTSICH();
void ANSFENSTHOL();
void GETANSFENST(int32_t& number, double* windows);
void ANSFENSTPASS();

// The stored projection takes the active one (with the eye point and plane
// of a central projection).
void ZNGFENSTAKT();

// The drawing-file side: the records as they stand, the current record's
// position, and a whole store put in place of the current one (records of
// another size are refused: false, nothing changed).
struct ViewStoreState {
  int32_t recordNumber = 0;  // position of the current view's record
  int32_t highestCount = 0;  // one more than the highest position written
  int32_t constants[2] = {99, 2};
};
const ViewStoreState& GetViewStoreState();
// Hands the window set of every stored view to the fitting and keeps what
// comes back.
void FitStoredViewWindows(void (*fit)(double windows[10][4]));
// The current view's background block in its fixed form (kViewBackgroundSize
// bytes).
void GetViewBackground(uint8_t* bytes);
void SetViewBackground(const uint8_t* bytes);
// Makes the position the current view's record (the view state's slot).
void SetViewStoreSlot(int32_t position);
int32_t ViewStoreCount();
const std::vector<uint8_t>& ViewStoreRecord(int32_t position);
bool ReplaceViewStore(std::vector<std::vector<uint8_t>> records, int32_t recordNumber);
