#include "graphics/realtime/VlmInfo.h"

#include "engine/APIs/Vlm.h"
#include "engine/APIs/VlmFile.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstring>

namespace VexaDll {

VlmInfo vlmInfo;

namespace {

constexpr int kSuccess = 0x3100;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kMsgRead = 10092;

void PutInt(std::vector<uint8_t>& block, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetInt(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

void VlmInfo::Clear() {
  count = 0;
  filePath.clear();
}

void VlmInfo::AddGroup(int32_t id, int32_t kind, const std::u16string& name, int32_t intensity) {
  if (count >= kMaxGroups) return;
  groupIds[count] = id;
  kinds[count] = kind;
  intensities[count] = intensity;
  names[count] = name;
  ++count;
}

std::u16string VlmInfo::DefaultName(int32_t kind) {
  if (kind >= kSun && kind <= kOthers) return tirk::res::Text16(13836 + kind - kSun);
  return {};
}

std::vector<uint8_t> VlmInfo::Encode() const {
  std::vector<uint8_t> block(8, 0);
  PutInt(block, 4, kVersion);
  for (int32_t i = 0; i < count; ++i) {
    block.push_back(static_cast<uint8_t>(kinds[i]));
    block.push_back(static_cast<uint8_t>(groupIds[i]));
    block.push_back(static_cast<uint8_t>(intensities[i]));
    const size_t n = kinds[i] == kBlock ? std::min<size_t>(names[i].size(), kMaxName) : 0;
    block.push_back(static_cast<uint8_t>(n));
    if (n == 0) continue;
    for (size_t k = 0; k <= n; ++k) {
      const char16_t unit = k < n ? names[i][k] : u'\0';
      block.push_back(static_cast<uint8_t>(unit & 0xFF));
      block.push_back(static_cast<uint8_t>(unit >> 8));
    }
  }
  block.push_back(0);
  PutInt(block, 0, static_cast<uint32_t>(block.size()));
  return block;
}

bool VlmInfo::Decode(const uint8_t* block, size_t size) {
  count = 0;
  size = std::min<size_t>(size, kBlockSize);
  if (size < 8) return true;
  const uint32_t length = GetInt(block);
  if (length > static_cast<uint32_t>(kBlockSize)) return false;
  if (GetInt(block + 4) != static_cast<uint32_t>(kVersion)) return true;
  const size_t end = std::min<size_t>(size, length);
  size_t at = 8;
  while (at < end && block[at] != 0 && count < kMaxGroups) {
    if (at + 4 > end) break;
    const int32_t kind = block[at];
    groupIds[count] = block[at + 1];
    kinds[count] = kind;
    intensities[count] = block[at + 2];
    names[count] = DefaultName(kind);
    const size_t n = block[at + 3];
    at += 4;
    if (n > 0) {
      std::u16string name;
      size_t k = 0;
      for (; k < n && at + 2 * k + 1 < end; ++k) {
        const char16_t unit = static_cast<char16_t>(block[at + 2 * k] | block[at + 2 * k + 1] << 8);
        if (unit == u'\0') break;
        name.push_back(unit);
      }
      names[count] = name;
      at += 2 * n + 2;
    }
    ++count;
  }
  return true;
}

int32_t VlmInfo::Save(const std::string& path) {
  filePath = path;
  return SaveAgain() == kSuccess ? 0 : kMsgWrite;
}

int32_t VlmInfo::SaveAgain() {
  std::vector<uint8_t> block = Encode();
  return vlmSaveInfo(filePath.c_str(), block.data(), static_cast<int>(block.size()));
}

int32_t VlmInfo::Load(const std::string& path) {
  count = 0;
  filePath = path;
  std::vector<uint8_t> buffer(kBlockSize, 0);
  const int r = vlmLoadInfo(path.c_str(), buffer.data(), kBlockSize);
  if (!Decode(buffer.data(), buffer.size())) return kMsgRead;
  return r == kSuccess ? 0 : kMsgRead;
}

void VlmInfo::ApplyIntensities() const {
  for (int32_t i = 0; i < count; ++i) vlmSet(0x5103, static_cast<int>(groupIds[i]), intensities[i] / 100.0);
}

void VlmInfo::SendIntensity(int32_t i, double factor) const {
  if (i >= 0 && i < count) vlmSet(0x5103, static_cast<int>(groupIds[i]), factor);
}

}  // namespace VexaDll
