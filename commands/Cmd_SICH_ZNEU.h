#pragma once

#include <string>

#include "commands/Cmd_SICH_2DZ.h"

// Command 1306: the stored 2D drawings made again from the current model.
// Every start marks all stored drawings for the run (dialog 1633 narrows the
// choice); F1 writes each marked drawing with the view, windows, storey
// heights and parameters recorded for it, and then gives back the view,
// the parameters and the storeys as they were. A drawing that fails is
// reported and the run goes on with the next; the list of stored drawings
// is never changed by a run.
class Cmd_SICH_ZNEU : public Cmd_SICH_2DZ {
 public:
  Cmd_SICH_ZNEU();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Execute(GraphikInput& view) override;
};

// The stored name of a drawing (kept in capitals) as the file system has
// it: each part of the path that exists is taken with its own case; the
// parts below the last existing folder stay as they are stored, the
// extension in small letters.
std::string StoredDrawingPathOnDisk(const std::string& stored);

// Whether a stored drawing's path may be written by the renewal: a full path
// without "." or ".." parts that names a 2D drawing (extension ".2d" in any
// case). The paths come with the drawing file, so a drawing from elsewhere
// must not make the renewal write anything but 2D drawings.
bool IsRenewablePath(const std::string& path);
