#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The drawing's library list: every library symbol of the drawing under the
// key of its name and description, so that a symbol read or inserted again
// is shared instead of made twice. The name index exists from the first
// reset on.
class Biblist {
 public:
  // Empties the name index (made when missing) and sets the number of the
  // first entry to 0.
  void Reset();
  bool HasIndex() const { return m_names.has_value(); }
  std::size_t Count() const { return m_names ? m_names->size() : 0; }
  int32_t FirstEntry() const { return m_first; }

 private:
  std::optional<std::map<std::u16string, int32_t>> m_names;
  int32_t m_first = 0;
};

Biblist& GetBiblist();
