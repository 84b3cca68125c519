#include "store/TextCodes.h"

namespace {

bool IsCode(char16_t c) { return c == 1 || c == 3; }

}  // namespace

int32_t TXTCODES(char16_t* text, const int32_t& n, int32_t& outLength, const int32_t& keepCodes) {
  int32_t i = 0;
  for (int32_t j = 0; j < n; ++j) {
    const char16_t c = text[j];
    if (c != u'#' || j + 1 >= n) {
      text[i++] = c;
      continue;
    }
    const char16_t e = text[++j];
    switch (e) {
      case u'#': text[i++] = u'#'; break;
      case u'D': case u'd': text[i++] = 248; break;
      case u'G': case u'g': text[i++] = 176; break;
      case u'P': case u'p': text[i++] = 177; break;
      case u'H': case u'h':
        if (keepCodes != 0) text[i++] = 1;
        break;
      case u'T': case u't':
        if (keepCodes != 0) text[i++] = 3;
        break;
      default: text[i++] = e; break;
    }
  }
  text[i] = 0;
  if (keepCodes == 0) {
    outLength = i;
    return i;
  }
  // A raise or lower code applies to the character after it: one with
  // nothing to apply to goes.
  int32_t k = 0;
  for (int32_t j = 0; j < i; ++j) {
    const char16_t c = text[j];
    if (IsCode(c) && (j + 1 >= i || IsCode(text[j + 1]) || text[j + 1] == u' ')) continue;
    text[k++] = c;
  }
  text[k] = 0;
  outLength = k;
  return 0;
}

std::u16string ResolveTextCodes(std::u16string_view text, int32_t keepCodes) {
  std::u16string buffer(text);
  buffer.push_back(0);
  int32_t length = 0;
  TXTCODES(buffer.data(), static_cast<int32_t>(text.size()), length, keepCodes);
  buffer.resize(static_cast<std::size_t>(length));
  return buffer;
}

void TextCodesToEdit(std::u16string_view text, std::u16string& edit) {
  edit.clear();
  edit.reserve(text.size());
  for (const char16_t c : text) {
    if (c == 1)
      edit += u"#h";
    else if (c == 3)
      edit += u"#t";
    else if (c == u'#')
      edit += u"##";
    else
      edit += c;
  }
}
