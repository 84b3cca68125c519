// Any bytes as the RTF and the HTML another program puts on the clipboard:
// both readers end, their text stays within the editor's capacity, the
// runs begin in order inside the text and every paragraph has its format.
// What it finds is kept in tests/data/graphics/formattedtext/fuzz_rich_text/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/formattedtext/ForeignRichText.h"

namespace {

void Check(const ForeignText& t) {
  if (t.text.size() > static_cast<std::size_t>(TirkEditDocument::kMaxLength)) std::abort();
  if (t.text.empty() != t.runs.empty()) std::abort();
  int32_t previous = -1;
  for (const ForeignText::Run& r : t.runs) {
    if (r.start <= previous || r.start >= static_cast<int32_t>(t.text.size())) std::abort();
    previous = r.start;
  }
  std::size_t paragraphs = 1;
  for (const char16_t c : t.text) paragraphs += c == 13;
  if (t.paragraphs.size() != paragraphs) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  ForeignText t;
  if (ReadRtf(bytes, size, t)) Check(t);
  if (!ReadHtml(bytes, size, t)) std::abort();
  Check(t);
  return 0;
}
