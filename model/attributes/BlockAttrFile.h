#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The definition file of one block attribute type ("<type>.AVD" in path
// slot 33): ANSI text, the type's name on the first line, then four lines
// per definition, "N:" name, "A:" prompt, "W:" default value, "F:". The
// reader takes the lines by position and keeps at most 100 definitions;
// flags and text objects are not in the file.

// The file into the block attribute table: 1 when it was read (the count
// the definitions read), 0 when it cannot be opened or its first line is
// missing or blank (the count -1). Reading stops at a definition without
// name or prompt.
int32_t ReadBlockAttrFile(const std::u16string& path);

// The table as the file of the type: 1 when written (the table's count then
// 0), 0 with the pending message 10090 and the system's error number when
// the file cannot be written (the table and any previous file unchanged). Records without name or prompt
// are left out. The file is written beside its place and renamed over it.
int32_t WriteBlockAttrFile(const std::u16string& path, const std::u16string& typeName);

// The file of a type in the folder: "<folder>/<type>.AVD", or the existing
// file whose name differs only in case; empty when the type's name is no
// plain file name (it would lead out of the folder).
std::string BlockAttrFilePath(const std::string& folder, const std::u16string& typeName);
// The types of the folder: the names of its ".AVD" files (in any case)
// without the extension, sorted without regard to case.
std::vector<std::u16string> ListBlockAttrTypes(const std::string& folder);
