#include "model/AnsiPar.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "kernel/view_background.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kWords = 12;
constexpr int32_t kFirstVersion = 1800;

// The fields after the flag, into rec; throws on a damaged record.
void ReadFields(CadFile& file, AnsiPar& rec) {
  const int32_t m = file.ReadInt();
  if (m < 0 || m > AnsiPar::kPathChars) BinFile::ThrowError(file, BinFile::kDamaged, m);
  // UTF-16 in current files, bytes of the file's code page in older ones.
  rec.path.clear();
  if (m > 0) file.ReadFixString(rec.path, m);
  file.ReadDoubles(rec.values, 4);
  file.ReadInts(rec.ints, 3);
}

// 0 for no record, 1 when fields follow.
bool ReadFlag(CadFile& file) {
  if (file.Version() < kFirstVersion) return false;
  const int32_t flag = file.ReadInt();
  if (flag != 0 && flag != 1) BinFile::ThrowError(file, BinFile::kDamaged, flag);
  return flag == 1;
}

// The record as the view's background block (the path cut to its 260
// characters).
ViewBackground AsBackground(const AnsiPar& rec) {
  ViewBackground b;
  b.path = rec.path.substr(0, AnsiPar::kPathChars);
  std::copy(std::begin(rec.values), std::end(rec.values), b.placement);
  b.fitted = rec.ints[0];
  b.kind = rec.ints[1];
  b.number = rec.ints[2];
  return b;
}

}  // namespace

AnsiPar AnsiPar::Load(int32_t handle) {
  AnsiPar rec;
  if (handle < 1) return rec;
  int32_t words[kWords] = {};
  int32_t count = 0;
  MEMGETI(handle, words, kWords, count);
  std::memcpy(rec.values, words, sizeof rec.values);
  std::memcpy(rec.ints, words + 8, sizeof rec.ints);
  rec.path = MemGetString(words[11]);
  return rec;
}

int32_t AnsiPar::Store() const {
  int32_t words[kWords] = {};
  std::memcpy(words, values, sizeof values);
  std::memcpy(words + 8, ints, sizeof ints);
  MemPutWString(words[11], path);
  int32_t handle = 0;
  MEMPUTI(handle, words, kWords);
  return handle;
}

void AnsiPar::Free(int32_t& handle) {
  if (handle < 1) return;
  int32_t words[kWords] = {};
  int32_t count = 0;
  MEMGETI(handle, words, kWords, count);
  MemFreeString(words[11]);
  MEMLOESI(handle);
  handle = 0;
}

void AnsiPar::Write(CadFile& file, int32_t handle) {
  if (handle < 1) {
    file.WriteInt(0);
    return;
  }
  AsBackground(Load(handle)).Write(file);
}

int32_t AnsiPar::Read(CadFile& file) {
  if (!ReadFlag(file)) return 0;
  AnsiPar rec;
  ReadFields(file, rec);
  ANSIPARNOTE(rec.ints[2]);
  return rec.Store();
}

void AnsiPar::Skip(CadFile& file) {
  if (!ReadFlag(file)) return;
  AnsiPar rec;
  ReadFields(file, rec);
}

AnsiPar AnsiPar::Of(const ViewBackground& b) {
  AnsiPar rec;
  rec.path = b.path;
  std::copy(std::begin(b.placement), std::end(b.placement), rec.values);
  rec.ints[0] = b.fitted;
  rec.ints[1] = b.kind;
  rec.ints[2] = b.number;
  return rec;
}

AnsiPar CurrentAnsiPar() { return AnsiPar::Of(CurrentViewBackground()); }

void SetCurrentAnsiPar(const AnsiPar& rec) { CurrentViewBackground() = AsBackground(rec); }


void ANSIPARLOAD(const int32_t& handle) { SetCurrentAnsiPar(AnsiPar::Load(handle)); }
