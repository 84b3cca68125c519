#pragma once

// A type-64 record (the bytes after its code) in a drawing of its own, read
// as the document: the record reader and, for every formatted text read,
// the blob check and the readers of the eight blobs. Shared by the fuzzer
// and by the test that replays its corpus: every record must end in a read
// error or in texts that load within the model, never in a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/object_table.h"
#include "model/formattedtext/FormText3D.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingTestEnv.h"

namespace formtextdriver {

inline std::string Drawing(const uint8_t* data, size_t size) {
  std::string file = Header(2203).I32(1).I32(64).Data();
  file.append(reinterpret_cast<const char*>(data), size);
  file += Bytes().I32(0).I32(-1).Data();
  return file;
}

// Whether the drawing opened.
inline bool Drive(const uint8_t* data, size_t size) {
  const std::string file = Drawing(data, size);
  const bool opened =
      drawingdriver::Drive(streamdriver::InputFile(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  if (!opened) return false;
  for (int32_t obj : ListValues(GETOBJLIS())) {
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
  return true;
}

}  // namespace formtextdriver
