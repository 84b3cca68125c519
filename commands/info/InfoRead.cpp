#include "commands/info/InfoRead.h"

#include <cstdio>

#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "model/ObjRef.h"
#include "platform/codepage.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace info_read {

namespace {

bool WordsInStore(int32_t handle, int64_t words) {
  return handle >= 1 && words >= 0 && static_cast<int64_t>(handle) + words <= MemMemTop();
}

int32_t FirstWord(int32_t handle) {
  int32_t word = 0;
  MEMGETW(handle, &word, 1);
  return word;
}

bool ObjectRecordReadable(int32_t obj) {
  if (!InObjectTable(obj)) return false;
  return RecordBytes(ObjRef(obj, 0).recordHandle) > 0;
}

}  // namespace

bool InObjectTable(int32_t obj) { return obj >= 1 && obj <= IdxMemCount(); }

ObjRef Object(int32_t obj) { return InObjectTable(obj) ? ObjRef(obj, 0) : ObjRef(); }

int32_t Attribute(int32_t obj, int32_t code) { return InObjectTable(obj) ? GETATT(obj, code) : 0; }

int32_t RecordBytes(int32_t handle) {
  if (!WordsInStore(handle, 1)) return -1;
  const int32_t size = FirstWord(handle);
  if (size < 0 || !WordsInStore(handle, 1 + (static_cast<int64_t>(size) + 3) / 4)) return -1;
  return size;
}

bool IntArrayReadable(int32_t handle) {
  if (!WordsInStore(handle, 1)) return false;
  const int32_t count = FirstWord(handle);
  return count >= 0 && WordsInStore(handle, 1 + static_cast<int64_t>(count));
}

bool ListValues(int32_t list, std::vector<int32_t>& values, std::size_t max) {
  values.clear();
  for (int32_t cell = list; cell > 0;) {
    if (!WordsInStore(cell, 2) || values.size() >= max) return false;
    int32_t words[2] = {};
    MEMGETW(cell, words, 2);
    values.push_back(words[0]);
    cell = words[1];
  }
  return true;
}

bool FaceListReadable(int32_t list) {
  std::vector<int32_t> faces, figures;
  if (!ListValues(list, faces)) return false;
  const int32_t points = PktMemCount();
  for (const int32_t face : faces) {
    if (face < 1) continue;
    if (!ObjectRecordReadable(face)) return false;
    AreaFields area;
    Records().getArea(face, area);
    if (!ListValues(area.outline, figures)) return false;
    for (const int32_t figure : figures) {
      if (figure < 1) continue;
      if (!ObjectRecordReadable(figure)) return false;
      int32_t sub = 0, pen = 0, lineType = 0, ends[5] = {};
      Records().getFig(figure, sub, pen, lineType, ends, 5);
      for (int i = 0; i < 2; ++i)
        if (ends[i] < 1 || ends[i] > points) return false;
    }
  }
  return true;
}

std::u16string Text(int32_t handle) {
  std::u16string text;
  if (handle >= 1 && IntArrayReadable(handle)) MemGetCString(handle, text);
  return text;
}

int32_t IntArray(int32_t handle, int32_t* values, int32_t max) {
  for (int32_t i = 0; i < max; ++i) values[i] = 0;
  if (!IntArrayReadable(handle)) return 0;
  int32_t count = 0;
  MEMGETI(handle, values, max, count);
  return count;
}

}  // namespace info_read

std::u16string InfoWide(const std::string& text) { return tirk::platform::Utf8ToUtf16(text); }

std::u16string InfoFormat(const char* format, double value, int32_t decimals) {
  char text[512];
  std::snprintf(text, sizeof text, format, static_cast<int>(decimals), value);
  return InfoWide(text);
}

std::u16string InfoInt(int32_t value) { return InfoWide(std::to_string(value)); }
