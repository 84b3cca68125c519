#pragma once

#include "resources/StringTable.h"

#include <wx/string.h>

#include <string_view>

// UTF-8 texts of the string table as the GUI's strings.
inline wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

// The text of the string table with the id.
inline wxString TableText(int id) { return FromUtf8(tirk::res::Text(id)); }
