#pragma once

#include <cstdint>
#include <string>

class CadFile;

// The texture map of a surface material: which picture (a ".MAP" file of the
// texture folder, by name), how it lies on the area (direction and rotation
// angle), how large one picture is, how it is shifted and how it repeats.
// Its record in the word store is a counted int array: the eight doubles of
// direction to offsetY (two words each), the arrangement, then the name as
// UTF-16, two characters a word (the first in the low half), an odd name
// padded with a blank. A map with an empty name is never stored.
class TexturMap {
 public:
  // An angle of this value is still to be derived from the area's plane.
  static constexpr double kAngleToFit = 1e10;
  static constexpr int32_t kMaxWords = 148;
  static constexpr std::size_t kMaxName = 260;

  TexturMap() = default;
  explicit TexturMap(int32_t record) { Load(record); }

  void Load(int32_t record);
  int32_t Store();
  // Rewrites the record in place; the store keeps the old one when the name
  // takes another number of words.
  void Update();
  void Free();
  const std::u16string& GetName() const { return name; }
  // The map of the texture parameters (name 5226, arrangement 5231, angle,
  // tile width and height and the two offsets 5232 to 5236), direction 0;
  // and back.
  void FromParameters();
  void ToParameters() const;

  // The texture-map block of the 3D drawing file. Read returns false on a
  // stream error.
  bool Write(CadFile& file) const;
  bool Read(CadFile& file);

  // The picture file: the name with ".MAP" in the texture folder; a missing
  // file goes through the missing-file lookup. Empty for an empty name or
  // folder.
  std::string GetFilePath() const;

  int32_t handle = 0;
  double directionX = 0, directionY = 0, directionZ = 0;
  double angle = 0;
  double width = 1.0, height = 1.0;
  double offsetX = 0, offsetY = 0;
  int32_t arrangement = 1;
  std::u16string name;

 private:
  int32_t Words(int32_t* words) const;
};

// The file of a texture name in the folder: the name's parts (a backslash or
// a slash between sub-folders) found without regard to case, ".MAP" added;
// a part not found stays as written, parts that would leave the folder are
// dropped. The folder itself for an empty name.
std::string TexturePathOfName(const std::string& folder, std::u16string_view name);

// 1 when both maps have the same name (exactly), angle and arrangement.
int32_t TexturMapEqual(int32_t a, int32_t b);
void GETMAPPAR(const int32_t& record, int32_t& arrangement, double values[8]);
void PUTMAPPAR(const int32_t& record, const int32_t& arrangement, const double values[8]);

// The six built-in surface structures (1 Bumps to 6 Wrinkles).
int32_t StrukturBitmapId(int32_t kind);
std::string StrukturBitmapPath(int32_t kind);
std::string StrukturPovName(int32_t kind);

// The missing-file lookup given a picture path that does not exist; it may
// replace the path. None installed: the path stays.
using MissingFileLookup = void (*)(std::string& path);
MissingFileLookup SetMissingFileLookup(MissingFileLookup lookup);
// The texture folder's path slot.
inline constexpr int kTextureSlot = 45;
