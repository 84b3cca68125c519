#pragma once

#include <cstdio>
#include <filesystem>

namespace tirk::platform {

// Opens a standard I/O stream with the program's share rule: a stream whose
// mode ends (among 'r', 'w', 'a', '+') in 'r' lets other opens read the file,
// any other keeps the file to itself. The rule is kept with an flock on the
// file (shared or exclusive), so it holds between streams of this process
// and other processes alike. A file opened for writing is truncated only
// once the lock is held, so a refused open never destroys the file.
// An 'x' in a "w" mode makes a new file: it fails with EEXIST when anything
// (a file, a folder, a link) has the name, never follows a link, and the
// new file is the owner's alone until the caller gives it its permissions.
// Sets outError to 0 or the errno of the failure (EACCES when the file is
// held by another stream, EINVAL for an empty path or a bad mode).
std::FILE* OpenShared(const std::filesystem::path& path, const char* mode, int* outError);

}  // namespace tirk::platform
