#include "model/AoAtm.h"

#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <string>
#include <vector>

namespace {

int32_t Ints(int32_t handle, int32_t* out) {
  if (handle <= 0) return 0;
  int32_t count = 0;
  MEMGETI(handle, out, AoPar::Atm::kMaxEntries, count);
  return count;
}

void SkipText(CadFile& file, int32_t n) {
  file.CheckCount(n, 1);
  file.SkipFixString(n);
}

int32_t ReadText(CadFile& file, int32_t n) {
  file.CheckCount(n, 1);
  std::u16string text;
  if (n > 0) file.ReadFixString(text, n);
  int32_t handle = 0;
  MemPutWString(handle, text);
  return handle;
}

void WriteText(CadFile& file, int32_t handle) {
  const std::u16string text = handle > 0 ? MemGetString(handle) : std::u16string();
  file.WriteInt(static_cast<int32_t>(text.size()));
  if (!text.empty()) file.WriteWChars(text.data(), static_cast<int>(text.size()));
}

// A new counted array of the values; 0 for none.
int32_t PutInts(const int32_t* values, int32_t n) {
  if (n < 1) return 0;
  int32_t handle = 0;
  MEMPUTI(handle, values, n);
  return handle;
}

int32_t CopyText(int32_t handle) {
  if (handle <= 0) return 0;
  int32_t copy = 0;
  MemPutWString(copy, MemGetString(handle));
  return copy;
}

}  // namespace

namespace AoPar {

void Atm::Fields(ParImage& io) {
  io.Field<4>(number);
  io.Field<8>(name);
  io.Field<12>(points);
  io.Field<16>(values);
  io.Field<20>(texts);
}

void Atm::Delete(int32_t* handle) {
  MemFreeString(name);
  int32_t p[kMaxEntries];
  const int32_t n = Ints(points, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) PktMemRelease(p[i], 1, 1);
  if (points > 0) MEMLOESI(points);
  if (values > 0) MEMLOESI(values);
  while (texts > 0) {
    int32_t text = 0;
    texts = LISPOP(texts, text);
    MemFreeString(text);
  }
  MemFreeBytes(*handle);
  *handle = 0;
}

void Atm::SetPointTags(int32_t value) const {
  int32_t p[kMaxEntries];
  const int32_t n = Ints(points, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) PktMemSetTag(p[i], value);
}

void Atm::Skip(CadFile& file) {
  if (file.ReadInt() == 0) return;
  file.ReadInt();  // number
  SkipText(file, file.ReadInt());
  const int32_t n = file.ReadInt();
  if (n < 0 || n > kMaxEntries) BinFile::ThrowError(file, BinFile::kDamaged, n);
  for (int32_t i = 0; i < n; ++i) CadSkipPunkt3D(file);
  const int32_t m = file.ReadInt();
  if (m < 0 || m > kMaxEntries) BinFile::ThrowError(file, BinFile::kDamaged, m);
  for (int32_t i = 0; i < m; ++i) file.ReadInt();
  for (int32_t length = file.ReadInt(); length >= 0; length = file.ReadInt()) SkipText(file, length);
}

}  // namespace AoPar

namespace {

// The accessors' argument order of macro records.
using AtmFields = Ao::Fields<AoPar::Atm, &AoPar::Atm::number, &AoPar::Atm::name, &AoPar::Atm::points,
                             &AoPar::Atm::values, &AoPar::Atm::texts>;

}  // namespace

int32_t PUTATM(int32_t& handle, const int32_t& number, const int32_t& name, const int32_t& points,
               const int32_t& values, const int32_t& texts) {
  return AtmFields::Put(handle, number, name, points, values, texts);
}

void GETATM(const int32_t& handle, int32_t& number, int32_t& name, int32_t& points, int32_t& values, int32_t& texts) {
  AtmFields::Get(handle, number, name, points, values, texts);
}

int32_t AtmPoints(int32_t handle, int32_t* points) {
  if (handle <= 0) return 0;
  int32_t h = handle;
  const AoPar::Atm a(&h);
  return Ints(a.points, points);
}

int32_t SICHATM(const int32_t& handle) {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return -1;
  try {
    if (handle <= 0) {
      file->WriteInt(0);
      return 0;
    }
    int32_t h = handle;
    const AoPar::Atm a(&h);
    file->WriteInt(AoPar::Atm::kFileTag);
    file->WriteInt(a.number);
    WriteText(*file, a.name);
    int32_t p[AoPar::Atm::kMaxEntries];
    const int32_t n = Ints(a.points, p);
    file->WriteInt(n);
    for (int32_t i = 0; i < n; ++i)
      if (SICHPKT(p[i]) != 0) return -1;
    int32_t v[AoPar::Atm::kMaxEntries];
    const int32_t m = Ints(a.values, v);
    file->WriteInt(m);
    for (int32_t i = 0; i < m; ++i) file->WriteInt(v[i]);
    for (int32_t cursor = a.texts, text = 0; LISNEXT(cursor, text) != 0;) WriteText(*file, text);
    file->WriteInt(-1);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t VBLKPARLES(int32_t& handle) {
  handle = -1;
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return handle;
  AoPar::Atm a;
  std::vector<int32_t> points;
  int32_t values = 0;
  try {
    if (file->ReadInt() == 0) {
      handle = 0;
      return handle;
    }
    a.number = file->ReadInt();
    a.name = ReadText(*file, file->ReadInt());
    const int32_t n = file->ReadInt();
    if (n < 0 || n > AoPar::Atm::kMaxEntries) throw BinFile::Error{BinFile::kDamaged, 0, n};
    for (int32_t i = 0; i < n; ++i) {
      int32_t point = 0;
      if (PKTLESEN(point) < 1) throw BinFile::Error{BinFile::kDamaged, 0, point};
      points.push_back(point);
    }
    const int32_t m = file->ReadInt();
    if (m < 0 || m > AoPar::Atm::kMaxEntries) throw BinFile::Error{BinFile::kDamaged, 0, m};
    file->CheckCount(m, 4);
    std::vector<int32_t> v(static_cast<size_t>(m));
    if (m > 0) file->ReadInts(v.data(), m);
    values = PutInts(v.data(), m);
    for (int32_t length = file->ReadInt(); length >= 0; length = file->ReadInt())
      a.texts = LISPUSH(a.texts, ReadText(*file, length));
    REVLIS(a.texts);
  } catch (const BinFile::Error&) {
    // Points read so far stay in the point store, as the members read
    // before a failure stay in the model.
    MemFreeString(a.name);
    if (values > 0) MEMLOESI(values);
    while (a.texts > 0) {
      int32_t text = 0;
      a.texts = LISPOP(a.texts, text);
      MemFreeString(text);
    }
    handle = -1;
    return handle;
  }
  a.points = PutInts(points.data(), static_cast<int32_t>(points.size()));
  a.values = values;
  handle = a.Store();
  return handle;
}

int32_t VBLKPARKOP(const int32_t& handle) {
  if (handle <= 0) return 0;
  int32_t h = handle;
  const AoPar::Atm a(&h);
  AoPar::Atm copy;
  copy.number = a.number;
  copy.name = CopyText(a.name);
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = Ints(a.points, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) p[i] = KOPPKTTRAF(p[i]);
  copy.points = PutInts(p, n);
  copy.values = a.values > 0 ? MEMCOPYI(a.values) : 0;
  for (int32_t cursor = a.texts, text = 0; LISNEXT(cursor, text) != 0;)
    copy.texts = LISPUSH(copy.texts, CopyText(text));
  REVLIS(copy.texts);
  return copy.Store();
}

void VBLKPARTRAF(const int32_t& handle) {
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = AtmPoints(handle, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) MANPPKTTRAF(p[i]);
}

void VBLKPARERS(const int32_t& handle) {
  if (handle <= 0) return;
  int32_t h = handle;
  const AoPar::Atm a(&h);
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = Ints(a.points, p);
  if (n < 1) return;
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) ERSPKT(p[i]);
  MEMSETI(a.points, p, n);
}

int32_t VBLKPARTEST(const int32_t& handle) {
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = AtmPoints(handle, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0 && PKTGETTAG(p[i]) > 0) return 1;
  return 0;
}

void VBLKPARVOLL(const int32_t& handle, int32_t& result) {
  result = 0;
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = AtmPoints(handle, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0 && PKTGETTAG(p[i]) < 1) {
      result = 2;
      return;
    }
}

void VBLKPARUSE(const int32_t& handle, const int32_t& step) {
  int32_t p[AoPar::Atm::kMaxEntries];
  const int32_t n = AtmPoints(handle, p);
  for (int32_t i = 0; i < n; ++i)
    if (p[i] > 0) PKTUSE(p[i], step);
}
