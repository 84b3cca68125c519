#pragma once

#include <functional>
#include <string>

// Repairs the path of a file a drawing refers to (a texture map, a picture)
// when the file is not where the drawing says: it is looked for in the
// folder of the reference file (the drawing), under the name that the
// reference's relocation list ("<drawing>.txt", section CONTENTS) gives for
// it, else under its own name. The path is replaced only by a file that
// exists; a name in the list must stay inside the reference's folder.
void RelocateMissingFile(std::string& path, std::string reference);

// Where the reference comes from when none is given: the current drawing's
// path (installed by the program; none in tests).
void SetMissingFileReferenceSource(std::function<std::string()> source);
// The current drawing's path from that source; empty without one, or for a
// drawing not saved yet.
std::string CurrentDrawingPath();

// Folder (without the trailing separator) and name with extension.
void SplitPath(const std::string& path, std::string* folder, std::string* name);
