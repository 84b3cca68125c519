#include "store/ZngDescriptor.h"

#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

int32_t g_descriptors = 0;

// Versions of the record: the view kind from 409, the extra words from 2000.
constexpr int32_t kViewKindVersion = 409;
constexpr int32_t kExtraWordsVersion = 2000;
constexpr int32_t kOldViewCodeVersion = 1200;
constexpr int32_t kExtraWordsWritten = 12;

// The blob: every field in order, little-endian, the name as a count and
// its UTF-16 units.
class Packer {
 public:
  template <typename T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  std::vector<uint8_t> bytes;
};

class Unpacker {
 public:
  Unpacker(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  template <typename T>
  bool Get(T& v) {
    if (m_pos + sizeof v > m_size) return false;
    std::memcpy(&v, m_data + m_pos, sizeof v);
    m_pos += sizeof v;
    return true;
  }

 private:
  const uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

template <typename F>
void Fields(ZngDescriptor& d, F&& f) {
  for (auto& box : d.windowBoxes)
    for (double& v : box) f(v);
  for (double& v : d.viewMatrixA) f(v);
  for (double& v : d.viewMatrixB) f(v);
  for (double& v : d.viewPoint) f(v);
  for (double* v : {&d.viewValue1, &d.viewValue2, &d.viewValue3, &d.storeyHeight1, &d.storeyHeight2, &d.tableValue1,
                    &d.tableValue2})
    f(*v);
  for (int32_t* v : {&d.storeyIndex, &d.viewKind, &d.viewValue4, &d.option5059, &d.representation,
                     &d.projectionKind, &d.windowIndex, &d.reserved, &d.layerOption5811, &d.layerOption5809,
                     &d.layerOption5810})
    f(*v);
}

std::vector<uint8_t> Pack(const ZngDescriptor& source) {
  ZngDescriptor d = source;
  Packer p;
  Fields(d, [&p](auto& v) { p.Put(v); });
  const int32_t n = static_cast<int32_t>(d.name.size());
  p.Put(n);
  for (char16_t c : d.name) p.Put(c);
  return p.bytes;
}

std::u16string Upper(std::u16string text) { return tirk::platform::Utf16ToUpper(text); }

int CompareNames(const std::u16string& a, const std::u16string& b) {
  const std::u16string x = Upper(a), y = Upper(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

std::u16string NameOf(int32_t handle) {
  ZngDescriptor d;
  return d.Load(handle) ? d.name : std::u16string();
}

}  // namespace

// Room for the largest blob: the fields and a name of 259 units.
constexpr int32_t kBlobCapacity = 4096;

bool ZngDescriptor::Load(int32_t blob) {
  if (blob <= 0) return false;
  std::vector<uint8_t> bytes(kBlobCapacity);
  const int32_t size = MemGetBytes(blob, bytes.data(), kBlobCapacity);
  if (size <= 0) return false;
  Unpacker u(bytes.data(), static_cast<std::size_t>(size));
  bool ok = true;
  Fields(*this, [&](auto& v) { ok = ok && u.Get(v); });
  int32_t n = 0;
  ok = ok && u.Get(n) && n >= 0 && n < kNameCapacity;
  if (!ok) return false;
  name.assign(static_cast<std::size_t>(n), u'\0');
  for (char16_t& c : name) u.Get(c);
  handle = blob;
  return true;
}

void ZngDescriptor::Store() {
  const std::vector<uint8_t> bytes = Pack(*this);
  // A blob keeps its size: a record of another size goes into a new one.
  std::vector<uint8_t> old(kBlobCapacity);
  if (handle > 0 && MemGetBytes(handle, old.data(), kBlobCapacity) == static_cast<int32_t>(bytes.size())) {
    MemSetBytes(handle, bytes.data(), static_cast<int32_t>(bytes.size()));
    return;
  }
  Free();
  handle = MemPutBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void ZngDescriptor::Free() {
  if (handle > 0) MemFreeBytes(handle);
  handle = 0;
}

bool ReadZngDescriptor(ZngDescriptor& d, CadFile& file) {
  const int32_t version = file.Version();
  const int32_t n = file.ReadInt();
  if (n < 1) return false;
  file.ReadFixString(d.name, n);
  // A name that reads empty (its first character a NUL) would be written as
  // the list's end: no record the program writes.
  if (d.name.empty()) BinFile::ThrowError(file, BinFile::kDamaged, n);
  if (d.name.size() >= static_cast<std::size_t>(ZngDescriptor::kNameCapacity))
    d.name.resize(ZngDescriptor::kNameCapacity - 1);
  d.name = Upper(d.name);
  d.representation = file.ReadInt();
  d.projectionKind = file.ReadInt();
  d.windowIndex = file.ReadInt();
  file.ReadDoubles(&d.windowBoxes[0][0], 40);
  file.ReadDoubles(d.viewMatrixA, 16);
  file.ReadDoubles(d.viewMatrixB, 16);
  file.ReadDoubles(d.viewPoint, 3);
  d.viewValue1 = file.ReadDouble();
  d.viewValue2 = file.ReadDouble();
  d.viewValue3 = 0.0;
  d.viewKind = -1;
  if (version >= kViewKindVersion) {
    d.viewValue3 = file.ReadDouble();
    d.viewKind = file.ReadInt();
    if (version <= kOldViewCodeVersion && d.viewKind == 16) d.viewKind = -1;
  }
  d.viewValue4 = file.ReadInt();
  d.option5059 = file.ReadInt();
  int32_t extra = 0;
  if (version >= kExtraWordsVersion) extra = file.ReadInt();
  file.CheckCount(extra, 4);
  int32_t used = 0;
  d.layerOption5811 = d.layerOption5809 = d.layerOption5810 = 1;
  if (extra >= 3) {
    d.layerOption5811 = file.ReadInt();
    d.layerOption5809 = file.ReadInt();
    d.layerOption5810 = file.ReadInt();
    used = 3;
  }
  if (extra >= 12) {
    d.storeyIndex = file.ReadInt();
    d.storeyHeight1 = file.ReadDouble();
    d.storeyHeight2 = file.ReadDouble();
    d.tableValue1 = file.ReadDouble();
    d.tableValue2 = file.ReadDouble();
    used = 12;
  } else {
    d.storeyIndex = d.viewKind == 5 ? 1 : 0;
    d.storeyHeight1 = d.storeyHeight2 = d.viewValue3;
    d.tableValue1 = d.viewValue1;
    d.tableValue2 = d.viewValue2;
  }
  for (int32_t i = used; i < extra; ++i) file.ReadInt();
  if (d.viewKind == 5) d.representation = 3;
  d.reserved = 0;
  d.handle = 0;
  return true;
}

void WriteZngDescriptor(const ZngDescriptor& d, CadFile& file) {
  file.WriteInt(static_cast<int32_t>(d.name.size()));
  if (!d.name.empty()) file.WriteWChars(d.name.data(), static_cast<int>(d.name.size()));
  file.WriteInt(d.representation);
  file.WriteInt(d.projectionKind);
  file.WriteInt(d.windowIndex);
  file.WriteDoubles(&d.windowBoxes[0][0], 40);
  file.WriteDoubles(d.viewMatrixA, 16);
  file.WriteDoubles(d.viewMatrixB, 16);
  file.WriteDoubles(d.viewPoint, 3);
  file.WriteDouble(d.viewValue1);
  file.WriteDouble(d.viewValue2);
  file.WriteDouble(d.viewValue3);
  file.WriteInt(d.viewKind);
  file.WriteInt(d.viewValue4);
  file.WriteInt(d.option5059);
  file.WriteInt(kExtraWordsWritten);
  file.WriteInt(d.layerOption5811);
  file.WriteInt(d.layerOption5809);
  file.WriteInt(d.layerOption5810);
  file.WriteInt(d.storeyIndex);
  file.WriteDouble(d.storeyHeight1);
  file.WriteDouble(d.storeyHeight2);
  file.WriteDouble(d.tableValue1);
  file.WriteDouble(d.tableValue2);
}

void CADREADZNG(const int32_t& fileHandle, int32_t& handle) {
  handle = -1;
  CadFile* file = CadFileFromHandle(fileHandle);
  if (!file) return;
  try {
    ZngDescriptor d;
    if (!ReadZngDescriptor(d, *file)) {
      handle = 0;
      return;
    }
    d.Store();
    handle = d.handle;
  } catch (const BinFile::Error&) {
    handle = -1;
  }
}

void CADSKIPZNG(const int32_t& fileHandle, int32_t& status) {
  status = -1;
  CadFile* file = CadFileFromHandle(fileHandle);
  if (!file) return;
  try {
    ZngDescriptor d;
    status = ReadZngDescriptor(d, *file) ? 1 : 0;
  } catch (const BinFile::Error&) {
    status = -1;
  }
}

int32_t CADWRITEZNG(const int32_t& fileHandle, const int32_t& handle) {
  CadFile* file = CadFileFromHandle(fileHandle);
  ZngDescriptor d;
  if (!file || !d.Load(handle)) return 1;
  try {
    WriteZngDescriptor(d, *file);
    return 0;
  } catch (const BinFile::Error&) {
    return 1;
  }
}

int32_t GETZNGLIS() { return g_descriptors; }
void PUTZNGLIS(const int32_t& list) { g_descriptors = list; }
void RESZNGLIS() { g_descriptors = 0; }

void InsertZngDescriptor(int32_t& handle) {
  const std::u16string name = NameOf(handle);
  int32_t old = g_descriptors;
  REVLIS(old);  // from the largest name down
  int32_t fresh = 0;
  while (old > 0) {
    int32_t entry = 0;
    old = LISPOP(old, entry);
    const int c = CompareNames(name, NameOf(entry));
    if (c < 0) {
      fresh = LISPUSH(fresh, entry);
      continue;
    }
    if (c == 0) {
      MemFreeBytes(entry);
    } else {
      old = LISPUSH(old, entry);
    }
    break;
  }
  fresh = LISPUSH(fresh, handle);
  while (old > 0) {
    int32_t entry = 0;
    old = LISPOP(old, entry);
    fresh = LISPUSH(fresh, entry);
  }
  g_descriptors = fresh;
}
