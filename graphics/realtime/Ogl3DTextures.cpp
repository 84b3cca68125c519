// The textures of the real-time view's faces, from their surface materials.

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/PicFile.h"
#include "app/Settings.h"
#include "graphics/realtime/AMipKonvert.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/OglTexture.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "kernel/texture_matrix.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kPictureCacheSlot = 48;
constexpr const char* kSetSection = "global";
constexpr std::size_t kProfileChars = 259;

// A texture-set file's string value (the profile functions' buffer of 260).
std::string SetValue(const std::string& file, const char* key) {
  std::string v = tirk::platform::ProfileGetString(file, kSetSection, key, "");
  if (v.size() > kProfileChars) v.resize(kProfileChars);
  return v;
}

// A picture named by a texture-set file, in the file's folder; empty for none.
std::string SetPicture(const std::string& file, const char* key) {
  const std::string name = SetValue(file, key);
  return name.empty() ? std::string() : JoinPath(GetFolderOf(file), name);
}

std::string Title(const std::string& path) { return ChangeExt(FileNamePart(path), ""); }

int32_t Byte(double c) { return static_cast<int32_t>(c * 255 + 0.5); }

template <typename... A>
std::string Format(const char* format, A... args) {
  char text[600];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The texture matrix of a face for a mapping (rotation angle, tile sizes,
// offsets) and a picture of width x height.
void FaceMatrix(int32_t area, const double normal[3], const TexturMap& map, int32_t width, int32_t height,
                double matrix[16]) {
  // An angle still to be fitted to the area's plane is taken as none.
  const double angle = map.angle >= TexturMap::kAngleToFit ? 0.0 : map.angle;
  const double mapping[9] = {0, map.directionX, map.directionY, map.directionZ, angle,
                             map.width, map.height, map.offsetX, map.offsetY};
  int32_t mode = map.arrangement;
  TEXMATRIX(area, normal, mapping, mode, matrix, width, height);
}

}  // namespace

bool TexturePictureSize(const std::string& path, int32_t& width, int32_t& height) {
  AMipHeader header;
  if (AMipReadHeader(path, header)) {
    width = header.width;
    height = header.height;
    return true;
  }
  int32_t bits = 0;
  uint32_t error = 0;
  return PicFileGetInfo(path.c_str(), &width, &height, &bits, &error) != 0;
}

const std::string* ResolveMapPicture(const TexturMap& map, int32_t area, const double normal[3], double matrix[16]) {
  static std::string result;
  const std::string mapFile = map.GetFilePath();
  if (mapFile.empty()) return nullptr;
  result = ChangeExt(mapFile, ".ini");
  std::string measured = mapFile;
  if (FileExists(result)) {
    std::string picture = SetPicture(result, "detail");
    if (picture.empty()) picture = SetPicture(result, "bump");
    if (!picture.empty())
      measured = picture;
    // The profile functions match key names without regard to case and
    // trailing blanks: the set's own key "localAmbient" is meant.
    else if (IniReadDouble(kSetSection, "LocalAmbient", 0, result) <= 0)
      result = mapFile;
  } else {
    result = mapFile;
  }
  int32_t width = 0, height = 0;
  if (!TexturePictureSize(measured, width, height)) return nullptr;
  FaceMatrix(area, normal, map, width, height, matrix);
  return &result;
}

int32_t ConvertMapFile(const std::string& source, const std::string& target, int32_t r, int32_t g, int32_t b) {
  AMipKonvert converter;
  if (r < 0) return converter.ToBmp(source, target);
  return converter.ToBmpFramed(source, target, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                               static_cast<uint8_t>(b));
}

void Ogl3D::SetSurfaceMaterial(int32_t material, int32_t area, const double normal[3]) {
  if (!IsActive()) return;
  const AoPar::FlMat m(material > 0 ? material : 0);
  const std::string bump = m.structure >= 1 ? StrukturBitmapPath(m.structure) : std::string();
  const double depth = m.structureDepth, scale = m.structureScale;
  if (m.texture >= 1) {
    const TexturMap map(m.texture);
    double matrix[16];
    if (const std::string* path = ResolveMapPicture(map, area, normal, matrix)) {
      // The texture map keeps no colour choice of its own: its pictures keep
      // their colours.
      SetMapTexture(*path, matrix, 1);
      if (texture->name.empty() && !bump.empty()) SetPictureTexture(bump, matrix, depth, scale);
      return;
    }
  } else if (!bump.empty()) {
    int32_t width = 0, height = 0;
    if (TexturePictureSize(bump, width, height)) {
      double matrix[16];
      FaceMatrix(area, normal, TexturMap(), width, height, matrix);
      texture.reset();
      SetPictureTexture(bump, matrix, depth, scale);
      return;
    }
  }
  texture.reset();
}

void Ogl3D::SetMapTexture(const std::string& path, const double matrix[16], int32_t ownColours) {
  if (!IsActive()) return;
  texture = std::make_unique<Ogl_Texture>();
  Ogl_Texture& t = *texture;
  t.ownColours = ownColours != 0 ? 1 : 0;
  t.SetMatrix(matrix);
  t.detailPicture = path;
  if (IsFileExt(path, "ini")) {
    t.name = path;
    t.detailPicture = SetPicture(path, "detail");
    t.basePicture = SetPicture(path, "base");
    t.bumpPicture = SetPicture(path, "bump");
    t.baseScale = IniReadDouble(kSetSection, "baseScale", t.baseScale, path);
    t.bumpiness = IniReadDouble(kSetSection, "bumpiness", t.bumpiness, path);
    t.bumpScale = IniReadDouble(kSetSection, "bumpScale", t.bumpScale, path);
    int rgb[3];
    if (std::sscanf(SetValue(path, "RGB").c_str(), "%d %d %d", &rgb[0], &rgb[1], &rgb[2]) == 3)
      for (int i = 0; i < 3; ++i) t.colour[i] = static_cast<float>(rgb[i]) / 255.0f;
    t.localAmbient = static_cast<float>(IniReadDouble(kSetSection, "localAmbient", t.localAmbient, path));
  }
  if (!t.detailPicture.empty()) {
    if (t.ownColours)
      MakeTextureBmp(t.detailPicture, -1, -1, -1);
    else
      MakeTextureBmp(t.detailPicture, Byte(colour[0]), Byte(colour[1]), Byte(colour[2]));
  }
  MakeTextureBmp(t.basePicture, -1, -1, -1);
  MakeTextureBmp(t.bumpPicture, -1, -1, -1);
}

void Ogl3D::SetPictureTexture(const std::string& picture, const double matrix[16], double depth, double scale) {
  if (!IsActive()) return;
  const std::string title = Title(picture);
  if (!texture) {
    texture = std::make_unique<Ogl_Texture>();
    texture->SetMatrix(matrix);
    for (int i = 0; i < 3; ++i) texture->colour[i] = static_cast<float>(colour[i]);
    texture->name = Format("%d_%d_%d_%s_%.3lf_%.3lf", Byte(colour[0]), Byte(colour[1]), Byte(colour[2]),
                           title.c_str(), scale, depth);
  } else {
    int32_t pw = 0, ph = 0, dw = 0, dh = 0;
    texture->bumpScale = TexturePictureSize(picture, pw, ph) && TexturePictureSize(texture->detailPicture, dw, dh) &&
                                 dw > 0
                             ? static_cast<double>(pw) / dw
                             : 1.0;
    texture->name =
        Format("%s_%s_%.3lf_%.3lf", Title(texture->detailPicture).c_str(), title.c_str(), scale, depth);
  }
  const std::string cache = GetPfad(kPictureCacheSlot);
  texture->bumpPicture = cache + "/" + title + ".BMP";
  std::error_code error;
  // A picture of that name already in the folder stays and is used.
  std::filesystem::copy_file(picture, texture->bumpPicture, std::filesystem::copy_options::skip_existing, error);
  texture->bumpiness = depth * 4;
  // A material without a structure scale keeps the picture's own scale.
  if (scale != 0) texture->bumpScale /= scale * 100;
}

void Ogl3D::MakeTextureBmp(std::string& path, int32_t r, int32_t g, int32_t b) {
  if (path.empty()) return;
  const std::string cache = GetPfad(kPictureCacheSlot);
  if (cache.empty()) return;
  std::string s = ChangeExt(path, "");
  // A picture of the texture folder is named by its path below it; any
  // other by its whole path, so that two pictures never share a bitmap.
  const std::string folder = GetPfad(kTextureSlot);
  if (!folder.empty() && s.size() > folder.size() && s.compare(0, folder.size(), folder) == 0 &&
      s[folder.size()] == '/')
    s.erase(0, folder.size());
  std::replace(s.begin(), s.end(), '/', '$');
  if (r >= 0) s += Format("_%d_%d_%d", r, g, b);
  const std::string bitmap = cache + "/" + s + ".BMP";
  if (textureFiles.insert(bitmap).second) ConvertMapFile(path, bitmap, r, g, b);
  path = bitmap;
}
