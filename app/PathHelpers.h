#pragma once

#include <string>
#include <string_view>

// Small helpers on paths: existence tests, splitting and joining, extensions.
// Paths are UTF-8 with '/' separators; where the program's older rules speak
// of a backslash between folder and name, it is '/' here.

// True when a file or folder of that path exists.
bool FileExists(const std::string& path);
// True when the path names an existing folder.
bool FolderExists(const std::string& path);

// True when nothing of that path exists, or the user agrees to overwrite it
// (message 13489, No as the default answer).
bool ConfirmOverwrite(void* owner, const std::string& path);

// The folder of the path without its trailing '/' (the root stays "/"); empty
// for a bare file name.
std::string GetFolderOf(std::string_view path);
// Folder (as GetFolderOf) and file name with extension; a null output is skipped.
void SplitFolderName(std::string_view path, std::string* folder, std::string* name);
// Removes one trailing '/' (never the root's); returns the length before.
std::size_t StripBackslash(std::string& path);
// The part after the last '/', or the whole path.
std::string_view FileNamePart(std::string_view path);

// The extension of the path's name with its dot ("" when it has none).
std::string_view ExtensionOf(std::string_view path);
// The path as it is when its name has an extension, else with ext appended
// (given with or without its dot; one dot either way). An empty ext adds nothing.
std::string WithDefaultExt(std::string_view path, std::string_view ext);
// The path with its extension replaced; an extension without a dot gets one,
// an empty one removes it.
std::string ChangeExt(std::string_view path, std::string_view ext);
// True when the texts are equal but for the case of ASCII letters (names of
// files and keys of settings).
bool EqualNoCaseAscii(std::string_view a, std::string_view b);
// True when the path's extension equals ext without regard to case; ext may be
// given with or without its dot; an empty ext matches a path without one.
bool IsFileExt(std::string_view path, std::string_view ext);
// The same with the extension taken from the string table.
bool IsFileExt(std::string_view path, int extTextId);

// Appends '/' to a non-empty path that lacks one, then the part.
std::string& AppendPathPart(std::string& path, std::string_view part);
// folder + '/' + name (the '/' always, also after one), then ext when the
// name does not have it already; empty when folder or name is empty.
std::string JoinPath(std::string_view folder, std::string_view name, std::string_view ext = {});
// The folder + name + ext rule of the path builder: '/' only when missing,
// a dot before an extension that lacks one, the extension always added.
std::string MakePath(std::string_view folder, std::string_view name, std::string_view ext);

// A path read from a file made on Windows, in this platform's form: '\' becomes
// '/', a leading drive ("C:") is dropped so the rest is taken from the root.
std::string NormalizePath(std::string_view path);

// True for a name that stays in its folder when joined to it: not empty, no
// separator, not "." or "..", no NUL.
bool IsPlainFileName(std::string_view name);

// The path of a file in the folder whose name matches without regard to case
// (data files are named in capitals); the exact name first. Empty when none.
std::string FindFileNoCase(const std::string& folder, std::string_view name);
