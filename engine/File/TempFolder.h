#pragma once

// Temporary folders for saving and loading a scene, and the path operations
// around them.

#include "DataStructures/String.h"

namespace dadozur {

class File;

// A new, empty folder in the temporary directory ($TMPDIR or /tmp), named
// VEXA followed by a unique part; its path without a trailing separator, or
// an empty String when none could be made.
String makeTempFolder();

// A new, empty folder for the files of one step of a save or load:
// makeTempFolder's, or, where the temporary directory is missing or closed,
// a fresh folder "_tmp" followed by a unique part in the working folder (never
// a folder "_tmp" the user keeps there); an empty String when neither could be
// made.
String makeScratchFolder();

// Deletes a file, or a folder with everything in it. Entries whose names
// begin with '.' are left alone, so such a folder is not removed (false). A
// symbolic link is removed itself, never followed. False when the path does
// not exist or anything could not be deleted.
bool deletePath(const char* path);
bool deletePath(const String& path);

// Copies all bytes of the source into the target in blocks of 1 MiB, opening
// each where it is not open yet (and closing only what it opened).
void copyFile(File& source, File& target);

// Creates an empty file when the path does not exist.
void touchFile(const char* path);
void touchFile(const String& path);

} // namespace dadozur
