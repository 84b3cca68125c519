#include "model/formattedtext/TirkEditDocument.h"

bool TirkEditParaFormat::IsDefault() const {
  return flags == 0 && startIndent == 0 && rightIndent == 0 && offset == 0 && spaceBefore == 0 && spaceAfter == 0 &&
         lineSpacing == 0 && tabCount == 0;
}

TirkEditDocument::TirkEditDocument() { Clear(); }

void TirkEditDocument::Clear() {
  length = 0;
  text[0] = 0;
  charFormatCount = 0;
  paragraphCount = 0;
  width = kDefaultWidth;
}

int32_t TirkEditDocument::AddCharFormat(const TirkEditCharFormat& format) {
  if (charFormatCount >= kMaxCharFormats) return kMaxCharFormats - 1;
  charFormats[charFormatCount] = format;
  return charFormatCount++;
}

const TirkEditParaFormat& TirkEditDocument::ParaFormatOf(int32_t index) const {
  static const TirkEditParaFormat kDefault;
  return index >= 0 && index < paragraphCount ? paragraphs[index] : kDefault;
}

const TirkEditCharFormat& TirkEditDocument::CharFormatOf(int32_t index) const {
  static const TirkEditCharFormat kNone;
  return index >= 0 && index < charFormatCount ? charFormats[index] : kNone;
}

TirkEditDocument& EngineDocument() {
  static const auto document = std::make_unique<TirkEditDocument>();
  return *document;
}

TirkEditDocument& EditorDocument() {
  static const auto document = std::make_unique<TirkEditDocument>();
  return *document;
}
