#pragma once

#include <cstdint>

// The kernel's work files: new files with unique names in the temporary-
// files folder (path slot 39, which is the program's private per-user folder
// unless the paths file names another), each made empty by the call and
// owned by its caller afterwards. Every argument by reference.

// Prefixes by kind: 1 "ATR", 2 "W2D", 3 "L02", any other none. The file
// opened as a drawing stream for reading and writing; file 0 when none could
// be made or opened (then message 10226 is pending with the name).
void TMPCADOPEN(const int32_t& kind, int32_t& file);
// The full path of a new empty file with the prefix "L20" into the buffer of
// at least 260 characters; an empty text when none could be made.
void TMPFILENAME(char16_t* name);
