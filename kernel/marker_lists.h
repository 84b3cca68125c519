#pragma once

#include <cstdint>

// Marker lists and the selection routines built on them. Marker lists are
// ten slots of kernel lists whose meaning fixes how they are drawn: slot 1
// point numbers (point markers), slots 2, 4, 5, 6, 9, 10 object numbers,
// slot 3 (number, object) pairs, slots 7 and 8 nothing drawn. Slot 4 holds
// the selection of the selection commands. Every argument by reference.

#include "kernel/marker_points.h"

// Marker lists. Slot 11 of PUTMARKLIS sets the highest slot in use.
void PUTMARKLIS(const int32_t& list, const int32_t& slot);
void GETMARKLIS(const int32_t& slot, int32_t& list);
// Draws the slot's entries normal, hands the list over and empties the slot.
void NIMMMARKLIS(int32_t& list, const int32_t& slot);
// Takes the slot's list off the markers as NIMMMARKLIS does and frees it,
// unless it is the list the caller works on.
void ReleaseMarkedList(int32_t slot, int32_t kept);
// One slot, or every slot in use for 999; flag non-zero highlighted.
void ZEIGMARKLIS(const int32_t& slot, const int32_t& flag);

// Selections. RESWAHL ends one: type-filter mode 0, slot 4 taken back
// (drawn normal), the list freed.
void RESWAHL(int32_t& list);
void MARKWAHLADD(int32_t& list, const int32_t& obj);
// Merges a found list into the selection by integer parameter 166 (1 adds
// what is not selected yet, anything else takes the found objects out);
// the found list ends empty and the selection is stored in the slot.
void WAHLMISCH(int32_t& list, int32_t& found, const int32_t& slot);
// The objects of the window that the filter kind admits (mode 2 wholly
// inside, 3 also partly inside) as a new list.
void WAHLFENSTER(const int32_t& kind, const int32_t& mode, const int32_t& list, const double& x1, const double& y1,
                 const double& x2, const double& y2, int32_t& found);
void WAHLFENSTERMARK(const int32_t& kind, const int32_t& mode, int32_t& list, const double& x1, const double& y1,
                     const double& x2, const double& y2);

// The selection entry points of the selection commands: the element at a
// point through the filter kind (0 when none), and the found element added
// to the selection (or taken out of it, by parameter 166) with the slot's
// highlighting.
void KernelSelectPick(const int32_t& kind, const int32_t& modeIndex, const int32_t& list, const double& x,
                      const double& y, int32_t& found);
void KernelSelectAdd(int32_t& list, const int32_t& found, const int32_t& slot);

// The snap and window runs of the selection filters live above the kernel;
// their owner installs them. Without them nothing is found.
struct SelectionRuns {
  // The element at (x, y) through the filter kind, -1 when none.
  int32_t (*pick)(int32_t kind, double x, double y) = nullptr;
  // The objects of the window (turned by the coordinate angle) through the
  // filter kind for the mode, as a new list.
  int32_t (*window)(int32_t kind, int32_t mode, double x1, double y1, double x2, double y2) = nullptr;
  // The figure of the element's figure list (attribute 11) whose
  // perpendicular foot from (x, y) lies within the snap tolerance, with the
  // foot point; -1 when none.
  int32_t (*edge)(int32_t element, double x, double y, double& ox, double& oy, double& oz) = nullptr;
};
// The edge run for kernel routines: figure -1 when none (or no run installed).
void FLKANTEPICK(const int32_t& element, const double& x, const double& y, double& ox, double& oy, double& oz,
                 int32_t& figure);
// Installs the runs; returns the previous ones.
SelectionRuns SetSelectionRuns(const SelectionRuns& runs);
