#pragma once

#include <functional>
#include <string>
#include <string_view>

// File paths built from path slots (see PathTable.h), unique temporary files
// and libraries of the program folder.

// Slot 0 gives the name alone; any other slot its folder, '/' when the folder
// is not empty, and the name.
std::string MakePfadFileNameW(std::string_view name, int slot);
// The slot's folder, the name and the extension (always added); empty when the
// name is empty, the slot is 0 or the slot is empty.
std::string MakePfadPath(int slot, std::string_view name, std::string_view ext);
// As MakePfadPath with the text of a file-name parameter as the name; empty
// for parameter 0 or a text that is not a plain file name.
std::string MakePfadPathFromParam(int slot, int paramId, std::string_view ext);
// JoinPath of the slot's folder (slot 0 too), the parameter's text and the
// extension; empty for a text that is not a plain file name.
std::string MakePfadNameFromParam(int slot, int paramId, std::string_view ext);

// Where the current document's parameter texts come from (the parameter
// registry installs it; none installed: every text is empty).
using ParamTextSource = std::function<std::string(int paramId)>;
void SetParamTextSource(ParamTextSource source);
// The parameter's text when it is a plain file name (nothing that leads out
// of a folder), else empty.
std::string ParamPlainFileName(int paramId);
// The parameter's text as it stands (empty without a source).
std::string ParamText(int paramId);

// Makes a new empty file with a unique name in the temporary-files folder
// (slot 39): the folder, up to three prefix characters, a hexadecimal number
// and ".TMP". True and the path in out on success; false and out unchanged
// otherwise. Callers delete their files.
bool MakeTempFileName(std::string_view prefix, std::string& out);
// The same, for a caller that writes the file itself: its path and its
// descriptor, open to read and write, which the caller closes.
bool MakeTempFile(std::string_view prefix, std::string& path, int& fd);

// Loads a library of the program folder (slot 1) by its file name; null when
// it cannot be loaded or the name is not a plain file name.
void* LoadProgramLibrary(std::string_view fileName);
