#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

// The program's string table: ids with their German texts (UTF-8), as the
// message, command and parameter ids name them.
namespace tirk::res {

struct StringRow {
  int id;
  const char* text;
};

extern const StringRow kStringRows[];
extern const std::size_t kStringRowCount;

// The text of an id; an empty view when the table has no text for it.
std::string_view Text(int id);

// Whether the table has a text for the id.
bool HasText(int id);

// The text of an id in the kernel's and the commands' UTF-16 form.
inline std::u16string Text16(int id) { return tirk::platform::Utf8ToUtf16(Text(id)); }

// The text of an id in UTF-16 into target; an id without a text leaves
// target as it was (a prompt keeps its last text).
inline void LoadText16(std::u16string& target, int id) {
  const std::string_view text = Text(id);
  if (!text.empty()) target = tirk::platform::Utf8ToUtf16(text);
}

}  // namespace tirk::res
