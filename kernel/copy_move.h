#pragma once

#include <cstdint>

// Copying and moving a selection under a plane transformation, moving single
// points, and the completion of a selection with what belongs to it. The
// number maps of one operation (old object to copy, old point to its copy or
// replacement) are the tags of the object table and of the point store under
// a stamp that every operation starts afresh. Every argument by reference.

// Completes the selection in place. Mode 0 copy (dependents of selected
// owners are not added), 1 delete (whole blocks replace their members),
// 2 move, 3 block definitions; modes 0 and 3 end in canonical order.
void AUSWERG(int32_t& list, const int32_t& mode);
// Canonical order: leading openings, other elements in drawing order, other
// elements not in the drawing's list, further openings, dimensions in
// drawing order, other dimensions.
void AUSWSORT(int32_t& list);
// The members of a wall chain, a block or a wall container (recursively)
// that are not marked yet are marked and pushed onto the list.
void AUSWMITGL(const int32_t& obj, int32_t& list);
// 0, or the error number of the first element that the rotation or mirror
// kind does not allow (30, 364, 365, 414).
void MANPPRUEF(const int32_t& list, const double& angle, const int32_t& mirror, int32_t& error);
// 0 for angle 0; 1 for a multiple of a right angle; 2 otherwise.
int32_t RotationClass(double angle);

// The layer visitors' test of the target layers (they sit above the
// kernel): result 0 when the layers that the list's elements land on under
// the layer offset may take them, else 1 after the warning was shown.
// Copy and move run it when the target-layer value (parameter 60) is set;
// until one is installed every target layer passes.
using TargetLayerTest = void (*)(const int32_t& list, const int32_t& offset, int32_t& result);
void SetTargetLayerTest(TargetLayerTest test);

// Copies the selection (completed in mode 0) from the base to the target
// point; the base point comes back transformed. The copies are appended to
// the drawing and recorded as undo step 1000, which owns the copy list from
// then on. Error 1: the transformation changes nothing.
void KOPIEREN(int32_t& list, int32_t& copies, double& baseX, double& baseY, const double& targetX,
              const double& targetY, const double& angle, const double& scaleX, const double& scaleY,
              const int32_t& mirror, int32_t& error);
// Moves the selection (completed in mode 2) in place; the point journal,
// (replacement, point) pairs from its head, goes to the caller.
void VERSCHIEBEN(int32_t& list, int32_t& journal, const double& baseX, const double& baseY, const double& targetX,
                 const double& targetY, const double& angle, const double& scaleX, const double& scaleY,
                 const int32_t& mirror, int32_t& error);
// Moves the points of the list (consumed) by the vector given in view
// coordinates; error 1 for an empty list or a zero vector.
void PKTVERSCH(int32_t& points, const double& dx, const double& dy, const double& dz, int32_t& journal,
               int32_t& error);
// 1 when a selected element is a member of an active block that is not
// selected itself.
int32_t BLOCKTEILTEST(const int32_t& list);
// Deletes every object of the list completely; the list ends empty.
void LOESOBJLIS(int32_t& list);

// The delete commands' routines: the selection ordered (mode 0) or completed
// for deleting (mode 1); the listed objects erased and hidden, restorable
// through undo step 3000.
void LOESLISORDNE(int32_t& list, const int32_t& mode);
void ELEMLOESLIS(const int32_t& list);

// The move flag and the area material journal: while a move runs, the area
// module records (area, previous material record) pairs here.
int32_t MoveRunning();
void RecordAreaMaterial(int32_t area, int32_t previousRecord);
// Takes the pairs recorded by the last move (0 when none).
int32_t TakeAreaMaterialJournal();
