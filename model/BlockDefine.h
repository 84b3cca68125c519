#pragma once

#include <cstdint>

// Defining a block ("Verbund definieren"): the active elements of the
// selection become the members of a new block, which takes their place in
// the drawing; one undo step. An opening at the head of the selection makes
// a block that hangs on the opening's owner in its place; more than one
// opening there is message 419. No active element is message 6. The list
// is emptied. The new block's object number, 0 when none was made.
int32_t VERBDEF(int32_t& list);
