#pragma once

#include <string>

// Where the program finds its folders on this platform: the user's settings
// folder, the program's data folder, the temporary folder and the program file.
// Every path is UTF-8 with '/' separators and without a trailing '/'.
namespace tirk::platform {

// $XDG_CONFIG_HOME/Tirk3d, or ~/.config/Tirk3d when the variable is unset or
// not absolute. Empty when no home folder can be found either.
std::string UserSettingsFolder();

// The user's home folder: $HOME when it is absolute, else the one of the
// user's account; empty when neither is known.
std::string HomeFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of the user's folder list
// (~/.config/user-dirs.dirs) when it names a folder that exists, else the
// home folder.
std::string DocumentsFolder();

// The program's installed data folder: $TIRK_DATA_DIR when set, else
// ../share/tirk3d beside the folder of the executable.
std::string ProgramDataFolder();

// $TMPDIR when it is set, absolute and names a folder, else /tmp.
std::string TempFolder();

// The program's own folder for its temporary, debug and work files:
// "Tirk3d-" and the user id in TempFolder(), made with mode 0700. It is used
// only when it is a real folder (not a link) owned by this user; anything
// else of that name (another user's folder, a planted link) is left alone
// and a fresh folder "Tirk3d-<uid>-XXXXXX" serves this run instead, removed
// with what it holds when the process ends. Empty when no folder can be made.
std::string PrivateTempFolder();

// True when the path is a real folder (not a link) of this user that nobody
// else may enter or change (access for others is taken away when it is ours).
bool IsPrivateFolder(const std::string& path);

// True when the path is a real folder (not a link) of this user that nobody
// else may write to, as it stands: a folder the user named (the paths
// file's temporary-files folder) is only looked at, never changed. A file of
// a fixed name goes into such a folder only; anywhere else another user
// could have put a link under its name.
bool IsFolderOnlyUserWrites(const std::string& path);

// True when nobody but this user (and the superuser) may change what lies
// in the folder: a real folder or a link to one, owned by this user or the
// superuser, that no other user may write to (a group that is this user's
// own primary group does not count as others).
bool IsFolderOthersCannotChange(const std::string& path);

// True when the file at path is one no other user has put there or may
// change: a regular file owned by this user or the superuser that no other
// user may write, in a folder of IsFolderOthersCannotChange, or in a shared
// folder with the sticky bit (such as /tmp) as this user's own file; a link
// only in a folder of IsFolderOthersCannotChange. A settings file found by
// its name is taken only when this holds.
bool IsFileOthersCannotChange(const std::string& path);

// The folder for the program's files of fixed names: the folder given when
// only this user writes to it (IsFolderOnlyUserWrites), else
// PrivateTempFolder().
std::string OwnFolderFor(const std::string& folder);

// The full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();

// The process's current folder; empty when it cannot be read.
std::string CurrentFolder();

// Creates one folder (not its parents); true when it exists afterwards.
bool CreateFolder(const std::string& path);

}  // namespace tirk::platform
