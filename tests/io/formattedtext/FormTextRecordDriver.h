#pragma once

// A type-64 record (the bytes after its code) in a drawing of its own, read
// as the document: the record reader and, for every formatted text read,
// the blob check and the readers of the eight blobs, and the drawing that
// opened through the round trip of a save. Shared by the fuzzer
// and by the test that replays its corpus: every record must end in a read
// error or in texts that load within the model, never in a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/formattedtext/FormText3D.h"
#include "store/MemMem.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"

namespace formtextdriver {

inline void PutI32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// A drawing of version 2203 (its header, one element record of code 64
// holding the bytes, the end).
inline std::string Drawing(const uint8_t* data, size_t size) {
  std::string file = "3D  ";
  for (const int32_t v : {2203, 2400, 0, 1, 64}) PutI32(file, v);
  file.append(reinterpret_cast<const char*>(data), size);
  PutI32(file, 0);
  PutI32(file, -1);
  return file;
}

// Whether the drawing opened.
inline bool Drive(const uint8_t* data, size_t size) {
  const std::string file = Drawing(data, size);
  const bool opened =
      drawingdriver::Drive(streamdriver::InputFile(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  if (!opened) return false;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != FormText3D::kObjClass || type != FormText3D::kTypeCode) continue;
    ObjRef r(obj, 0);
    FormText3D t(&r);
    const bool damaged = t.text.IsDamaged();
    TirkEditDocument& d = EngineDocument();
    t.LoadText(d);
    if (d.length < 0 || d.length > TirkEditDocument::kMaxLength || d.charFormatCount < 0 ||
        d.charFormatCount > TirkEditDocument::kMaxCharFormats || d.paragraphCount < 0 ||
        d.paragraphCount > TirkEditDocument::kMaxParagraphs)
      std::abort();
    // An intact text refers to nothing beyond its tables.
    for (int32_t i = 0; !damaged && i < d.length; ++i)
      if (d.chars[i].format < 0 || d.chars[i].format >= d.charFormatCount || d.chars[i].paragraph < 0 ||
          d.chars[i].paragraph >= d.paragraphCount)
        std::abort();
  }
  drawingdriver::RoundTrip();
  return true;
}

}  // namespace formtextdriver
