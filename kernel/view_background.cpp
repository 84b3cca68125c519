#include "kernel/view_background.h"

#include <algorithm>
#include <cstring>

#include "app/ErrorReport.h"
#include "store/CadFile.h"
#include "store/GuardedFileCall.h"

namespace {

// Files below this version carry no background blocks.
constexpr int32_t kBackgroundVersion = 1800;

struct CurrentBlock {
  ViewBackground block;
  int32_t highestNumber = 0;
  int32_t currentNumber = 0;
};
CurrentBlock g_current;


// The path's length as the file gives it: 0 to 260 characters.
int32_t PathLength(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n < 0 || n > ViewBackground::kPathChars) BinFile::ThrowError(file, BinFile::kDamaged, n);
  return n;
}

void WritePath(CadFile& file, const std::u16string& path) {
  file.WriteInt(static_cast<int32_t>(path.size()));
  if (!path.empty()) file.WriteWChars(path.data(), static_cast<int>(path.size()));
}

}  // namespace

void ANSIPARNOTE(const int32_t& number) { g_current.highestNumber = std::max(g_current.highestNumber, number); }

void ViewBackground::ToFixed(uint8_t* bytes) const {
  std::memset(bytes, 0, kFixedBytes);
  const std::size_t n = std::min<std::size_t>(path.size(), kPathChars);
  for (std::size_t i = 0; i < n; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(path[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(path[i] >> 8);
  }
  uint8_t* at = bytes + kPathChars * 2;
  std::memcpy(at, placement, sizeof placement);
  at += sizeof placement;
  const int32_t ints[3] = {fitted, kind, number};
  std::memcpy(at, ints, sizeof ints);
}

void ViewBackground::FromFixed(const uint8_t* bytes) {
  path.clear();
  for (int i = 0; i < kPathChars; ++i) {
    const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (c == 0) break;
    path.push_back(c);
  }
  const uint8_t* at = bytes + kPathChars * 2;
  std::memcpy(placement, at, sizeof placement);
  at += sizeof placement;
  int32_t ints[3];
  std::memcpy(ints, at, sizeof ints);
  fitted = ints[0];
  kind = ints[1];
  number = ints[2];
}

void ViewBackground::Write(CadFile& file) const {
  file.WriteInt(1);
  WritePath(file, path);
  file.WriteDoubles(placement, 4);
  file.WriteInt(fitted);
  file.WriteInt(kind);
  file.WriteInt(number);
}

bool ViewBackground::Read(CadFile& file) {
  Reset();
  if (file.Version() < kBackgroundVersion) return false;
  if (file.ReadInt() != 1) return false;
  const int32_t n = PathLength(file);
  if (n > 0) file.ReadFixString(path, n);
  file.ReadDoubles(placement, 4);
  fitted = file.ReadInt();
  kind = file.ReadInt();
  number = file.ReadInt();
  ANSIPARNOTE(number);
  return true;
}

void ViewBackground::Skip(CadFile& file) {
  ViewBackground scratch;
  const int32_t highest = g_current.highestNumber;
  scratch.Read(file);
  g_current.highestNumber = highest;
}

ViewBackground& CurrentViewBackground() { return g_current.block; }

void ANSIPARINIT() { g_current = CurrentBlock(); }

void ANSIPARGETNUM(int32_t& number, int32_t& current) {
  number = g_current.block.number;
  current = g_current.currentNumber;
}

void ANSIPARSETCUR(const int32_t& number) { g_current.currentNumber = number; }

int32_t ANSIPARNUMBER() {
  if (g_current.block.number == 0) {
    g_current.block.number = ++g_current.highestNumber;
    g_current.currentNumber = g_current.block.number;
  }
  return g_current.block.number;
}

void ANSIPARWRITE(uint8_t* bytes) {
  g_current.block.ToFixed(bytes);
  ANSIPARNOTE(g_current.block.number);
}

void ANSIPARREAD(const uint8_t* bytes) {
  g_current.block.FromFixed(bytes);
  ANSIPARNOTE(g_current.block.number);
}

void ANSIPARSICH(const int32_t& handle, int32_t& message) {
  message = GuardedFileCall(handle, kMsgFileWrite, [](CadFile& file) {
    const ViewBackground& b = g_current.block;
    file.WriteInt(b.number);
    file.WriteInt(b.kind);
    WritePath(file, b.path);
    if (b.path.empty()) return;
    file.WriteInt(b.fitted);
    file.WriteDoubles(b.placement, 4);
  });
}

namespace {

void ReadFileForm(CadFile& file, ViewBackground& b) {
  b.Reset();
  if (file.Version() < kBackgroundVersion) return;
  b.number = file.ReadInt();
  b.kind = file.ReadInt();
  const int32_t n = PathLength(file);
  if (n == 0) return;
  file.ReadFixString(b.path, n);
  b.fitted = file.ReadInt();
  file.ReadDoubles(b.placement, 4);
}

}  // namespace

void ANSIPARLES(const int32_t& handle, int32_t& message) {
  message = GuardedFileCall(handle, kMsgFileRead, [](CadFile& file) {
    ReadFileForm(file, g_current.block);
    ANSIPARNOTE(g_current.block.number);
  });
}

void ANSIPARSKIP(const int32_t& handle, int32_t& message) {
  message = GuardedFileCall(handle, kMsgFileRead, [](CadFile& file) {
    ViewBackground scratch;
    ReadFileForm(file, scratch);
  });
}
