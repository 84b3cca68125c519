#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/KernelAccess.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "store/PktMem.h"

// The document made anew as one paragraph holding the text in one
// character format of the font, 3 mm high, every character in colour 1.
inline void FillOneParagraph(TirkEditDocument& d, const std::u16string& text, int16_t font = 0) {
  d.Clear();
  d.paragraphCount = 1;
  d.paragraphs[0].Clear();
  d.charFormatCount = 0;
  d.AddCharFormat({font, 300, 0});
  d.length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < d.length; ++i) {
    d.text[i] = text[static_cast<std::size_t>(i)];
    d.chars[i] = {0, 0, 1, 0};
  }
  d.text[d.length] = 0;
}

// A new document of that one paragraph in the first font.
inline std::unique_ptr<TirkEditDocument> OneParagraph(const std::u16string& text) {
  auto d = std::make_unique<TirkEditDocument>();
  FillOneParagraph(*d, text);
  return d;
}

// The text's layout in layout units: its box (left, top, right, bottom),
// the width it wraps at, its end and its first baseline.
inline void LayOut(FormText3D& t, const int32_t (&box)[4], int32_t width, int32_t endY, int32_t baseline) {
  std::copy(box, box + 4, t.box);
  t.width = width;
  t.endY = endY;
  t.baseline = baseline;
}

// The text put into the model lying flat at 1:100 (one layout unit is
// 0.001 model units), left on its first baseline at p0 = (x, y) at the height z.
inline int32_t PutFlat(FormText3D& t, double x, double y, double z = 0) {
  t.points[0] = PktMemNew(x, y, z);
  t.points[1] = PktMemNew(x + 1, y, z);
  t.points[2] = PktMemNew(x, y + 1, z);
  int32_t obj = 0;
  Ao::PutObject(t, FormText3D::kObjClass, FormText3D::kTypeCode, obj);
  return obj;
}
