#pragma once

// The light groups of the current light-map computation as the user sees
// them: kind, display name and intensity in percent, kept for the whole
// program and stored as a small block inside the light-map file, after the
// engine has written its scene there. The intensity dialog dims the groups
// one by one from this list.

#include <cstdint>
#include <string>
#include <vector>

namespace VexaDll {

class VlmInfo {
 public:
  static constexpr int32_t kMaxGroups = 10;
  // The block is written and read through a buffer of this size.
  static constexpr int32_t kBlockSize = 2048;
  static constexpr int32_t kVersion = 2;
  // Names longer than this are stored cut.
  static constexpr int32_t kMaxName = 31;

  // Group kinds.
  enum Kind : int32_t { kSun = 1, kSky = 2, kAmbient = 3, kOthers = 4, kBlock = 5 };

  VlmInfo() = default;
  virtual ~VlmInfo() = default;

  void Clear();
  // Nothing when the list is full.
  void AddGroup(int32_t id, int32_t kind, const std::u16string& name, int32_t intensity);
  int32_t GetGroupId(int32_t i) const { return groupIds[i]; }

  // Writes the block into the light-map file path (the file path becomes
  // path): 0, or message 10090 when the engine could not write it.
  int32_t Save(const std::string& path);
  // The block to the current file path, the path kept; the engine's answer.
  int32_t SaveAgain();
  // Reads the block of the light-map file path: 0, or message 10092.
  int32_t Load(const std::string& path);
  // Each group's intensity as the engine's light-group intensity.
  void ApplyIntensities() const;
  // Group i's light maps at factor times their computed brightness.
  void SendIntensity(int32_t i, double factor) const;

  // The block of the list (its length field included).
  std::vector<uint8_t> Encode() const;
  // The list from a block of up to kBlockSize bytes: false (and an empty
  // list) when its length field is beyond kBlockSize. Records past the
  // length, the buffer or the tenth are not read.
  bool Decode(const uint8_t* block, size_t size);

  // The name a kind starts with when a block is read.
  static std::u16string DefaultName(int32_t kind);

  std::string filePath;
  int32_t count = 0;
  int32_t groupIds[kMaxGroups] = {};
  int32_t kinds[kMaxGroups] = {};
  int32_t intensities[kMaxGroups] = {};
  std::u16string names[kMaxGroups];
};

// The program's one list.
extern VlmInfo vlmInfo;

}  // namespace VexaDll
