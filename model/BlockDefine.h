#pragma once

#include <cstdint>

// Defining a block ("Verbund definieren"): the active elements of the
// selection become the members of a new block, which takes their place in
// the drawing; one undo step. An opening at the head of the selection makes
// a block that hangs on the opening's owner in its place; more than one
// opening there is message 419. No active element is message 6. The list
// is emptied. The block takes the current attribute type, which is reset
// afterwards (ATTRTYPRESET). The new block's object number, 0 when none
// was made.
int32_t VERBDEF(int32_t& list);

// Editing blocks' attribute values ("Verbund editieren"): for each object
// of the list, highlighted, the attribute dialog edits its attribute list
// (attribute 19) through the block attribute table, which is put back as
// it was afterwards. Each confirmed dialog gives the object a new list and
// one journal entry holding the previous one; a cancelled one changes
// nothing. All of them are one undo step. The selection's marks are taken
// back first; an empty list is message 6. The list is freed.
void VERBEDIT(int32_t& list);

// Running the macros of blocks again ("Makro(s) neu"). MAKNEULIS takes the
// blocks over as the renewal list (the caller's head becomes 0; the marking
// of slot 4 is taken back) and sets the renewal mode (parameter 5608) to 0.
// MAKNEUNAECHST hands the next one to the macro run-time: it becomes the
// block to be replaced, data the macro data of its record, mode 1 for a
// renewal mode of 0, 3 for 1 (which goes back to 0) and 3 (the run takes
// the renewal record), any other mode as it is; parameter 5635 tells
// whether it hangs on an owner. Both outputs 0 when no block is left.
void MAKNEULIS(int32_t& list);
void MAKNEUNAECHST(int32_t& mode, int32_t& data);
// The start and the end of a macro's block: the start hides the block to be
// replaced (one journal entry), resets the attribute type and records the
// elements the macro adds; the end makes a block of the recorded elements
// that are still active, the extra object (0 none) at their head, as
// VERBDEF does (message 419 for two openings); nothing without one.
void MAKBLOCKANF();
void MAKBLOCKENDE(const int32_t& extra);
// The view switches of a renewal, acting only while the macro view mode
// (the mode MAKNEUNAECHST gave) is above 0: ANSICHTBASIS keeps the current
// view and shows the base view (the view store's first record),
// ANSICHTZURUECK returns to the kept one.
void ANSICHTBASIS();
void ANSICHTZURUECK();
