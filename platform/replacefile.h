#pragma once

#include <string>
#include <string_view>

// Replacing a file by a new one written beside it and renamed over it: the
// new file's permissions, the rename's way to the disk, and the tidying of
// what a write cut short left behind.
namespace tirk::platform {

// Gives the open file the permissions of the file at like (its mode, and its
// group where this user may), or, when there is no such file, the mode a new
// file gets under the process's umask.
void TakePermissions(int fd, const std::string& like);

// True when a file is at path that must not be replaced: this user may not
// write it, or nobody may (a file made read-only is kept from the superuser
// too). A rename over it would replace it, whatever its permissions.
bool IsWriteProtected(const std::string& path);

// Copies the bytes of the file at from into the open file fd, from where it
// stands; 0, or the errno of the failure.
int CopyBytesInto(int fd, const std::string& from);

// Replaces the file at path by one holding bytes: written beside it under a
// name made new (never through a link or a file someone put there), with the
// old file's permissions, to the disk, then renamed over it. 0, or the errno
// of the failure; then the file at path is as it was.
int ReplaceFileWith(const std::string& path, std::string_view bytes);

// Makes a rename or a removal in the folder of path reach the disk.
void SyncFolderOf(const std::string& path);

// Removes the file at path when it is one a write of this user left behind:
// a regular file (not a link), owned by this user, that no stream holds.
// Anything else of that name is left alone. True when it was removed.
bool RemoveStaleOwnFile(const std::string& path);

}  // namespace tirk::platform
