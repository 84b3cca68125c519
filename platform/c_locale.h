#pragma once

#include <clocale>
#include <locale.h>

namespace tirk::platform {

// For its lifetime this thread formats and parses numbers in the C locale,
// whatever locale the program or a library has set: for text that other
// programs read back (scenes, exchange files).
class CLocaleScope {
 public:
  CLocaleScope() : m_previous(uselocale(Locale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t Locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t m_previous;
};

}  // namespace tirk::platform
