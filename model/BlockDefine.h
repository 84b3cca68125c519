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
