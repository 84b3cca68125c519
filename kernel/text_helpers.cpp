#include "kernel/text_helpers.h"

#include <algorithm>

void WTEXTKOP(const char16_t* source, const int32_t& n, char16_t* target, const int32_t& m) {
  const int32_t limit = std::min(n, m);
  int32_t i = 0;
  for (; i < limit && source[i] != 0; ++i) target[i] = source[i];
  for (; i < m; ++i) target[i] = 0;
}

int32_t WTEXTGLEICH(const char16_t* a, const int32_t& n, const char16_t* b, const int32_t& m) {
  if (n != m) return 0;
  for (int32_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return 0;
    if (a[i] == 0) return 1;
  }
  return 1;
}

int32_t WTEXTLEER(const char16_t* text, const int32_t& n) {
  for (int32_t i = 0; i < n && text[i] != 0; ++i)
    if (text[i] != u' ') return 0;
  return 1;
}

int32_t WTEXTLAENGE(const char16_t* text, const int32_t& n) {
  int32_t length = 0;
  for (int32_t i = 0; i < n && text[i] != 0; ++i)
    if (text[i] != u' ') length = i + 1;
  return length;
}

void WTEXTNULL(char16_t* text, const int32_t& n) {
  for (int32_t i = 0; i < n; ++i) text[i] = 0;
}
