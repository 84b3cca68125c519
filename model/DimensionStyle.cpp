#include "model/DimensionStyle.h"

#include <algorithm>
#include <vector>

#include "model/AObj.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

void LoadWords(int32_t handle, int32_t* words, int32_t max) {
  if (handle <= 0) return;
  int32_t n = 0;
  MEMGETI(handle, words, max, n);
}

void DumpPen(VisitorDump& visitor, int32_t colour) {
  if (const auto dumpPen = Ao::GetVisitorBridge().dumpPen) {
    auto pen = static_cast<int16_t>(colour);
    dumpPen(visitor, pen);
  }
}

int16_t Low(int32_t w) { return static_cast<int16_t>(w & 0xFFFF); }
int16_t High(int32_t w) { return static_cast<int16_t>(static_cast<uint32_t>(w) >> 16); }

}  // namespace

void BemPar::Load(const int32_t& handle) { LoadWords(handle, words, kBuffer); }
void BemParHK::Load(const int32_t& handle) { LoadWords(handle, words, kWords); }
void BemParWK::Load(const int32_t& handle) { LoadWords(handle, words, kWords); }

// Fonts are not reported: the reference visitors have no font operation yet.
void BemPar::Dump(VisitorDump& visitor) const {
  DumpPen(visitor, Low(words[10]));
  DumpPen(visitor, High(words[10]));
  DumpPen(visitor, High(words[11]));
}

void BemParHK::Dump(VisitorDump& visitor) const {
  DumpPen(visitor, Low(words[8]));
  DumpPen(visitor, Low(words[13]));
  DumpPen(visitor, High(words[13]));
}

void BemParWK::Dump(VisitorDump& visitor) const {
  DumpPen(visitor, Low(words[7]));
  DumpPen(visitor, Low(words[12]));
  DumpPen(visitor, High(words[12]));
}

int32_t WriteStyleBlock(CadFile& file, int32_t handle, int32_t words) {
  std::vector<int32_t> w(static_cast<std::size_t>(words), 0);
  LoadWords(handle, w.data(), words);
  // The program's font numbers are the drawing's own (no font table maps them yet).
  try {
    file.WriteInt(words);
    file.WriteInts(w.data(), words);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t ReadStyleBlock(CadFile& file, int32_t minWords, int32_t words) {
  const int32_t n = file.ReadInt();
  if (n < minWords || n > words) return -1;
  std::vector<int32_t> w(static_cast<std::size_t>(words), 0);
  file.ReadInts(w.data(), n);
  int32_t handle = 0;
  MEMPUTI(handle, w.data(), words);
  return handle;
}

void SkipIntArray(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= 0) return;
  file.CheckCount(n, 4);
  for (int32_t i = 0; i < n; ++i) file.ReadInt();
}
