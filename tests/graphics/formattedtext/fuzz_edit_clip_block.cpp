// Any bytes as the editor's own clipboard block "TirkEdit_RTF_1": the
// reader answers 0 or 1, and a block it applies sets at most one format per
// character it names and a paragraph table within the document's bounds.
// What it finds is kept in tests/data/graphics/formattedtext/fuzz_edit_clip_block/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FakeRichEdit.h"
#include "graphics/formattedtext/RichTextConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto document = std::make_unique<TirkEditDocument>();
  FakeRichEdit control;
  control.Type(u"Text aus\rzwei Absätzen");
  const int result = ReadEditClipFormat(data, size, control, *document);
  if (result != 0 && result != 1) std::abort();
  if (result == 1 && control.setCharCalls != 0) std::abort();
  if (document->length < 0 || document->length > TirkEditDocument::kMaxLength) std::abort();
  if (document->paragraphCount < 0 || document->paragraphCount > TirkEditDocument::kMaxParagraphs) std::abort();
  for (int32_t p = 0; p < document->paragraphCount; ++p)
    if (document->paragraphs[p].tabCount > TirkEditParaFormat::kMaxTabs) std::abort();
  return 0;
}
