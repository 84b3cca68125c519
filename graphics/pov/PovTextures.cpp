// The texture declarations of a POV-Ray scene: one per surface material,
// a picture of the texture map as an image map, or a plain colour; or the
// user's own texture text kept beside the picture.

#include "app/PathHelpers.h"
#include "graphics/pov/VisitorPov.h"
#include "graphics/realtime/AMipKonvert.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kUserLineChars = 511;
constexpr std::size_t kProfileChars = 259;
constexpr const char* kTextureFolder = "_tmpdib";

template <typename... A>
std::string Format(const char* format, A... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The texture key of a map name: "$", the name in lower case with every
// folder separator as "$".
std::string MapKey(const std::u16string& name) {
  std::u16string s = name;
  for (char16_t& c : s) {
    if (c == u'\\' || c == u'/')
      c = u'$';
    else if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
      c = static_cast<char16_t>(c + 32);
  }
  return "$" + tirk::platform::Utf16ToUtf8(s);
}

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

enum class Section { None, Pictures, Body, Declarations, NoShadow, Ignore };

Section SectionOf(const std::string& header) {
  const std::string h = Lower(header);
  if (h.find("[povtextur]") != std::string::npos) return Section::Pictures;
  if (h.find("[povbegin]") != std::string::npos) return Section::Body;
  if (h.find("[povdeclare]") != std::string::npos) return Section::Declarations;
  if (h.find("[povnoshadow]") != std::string::npos) return Section::NoShadow;
  return Section::Ignore;
}

// A picture entry "name = picture"; false for a comment or an invalid line.
bool PictureEntry(const std::string& line, std::string& name, std::string& picture) {
  const std::string s = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  if (s.empty() || s[0] == ';') return false;
  const auto eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  name = TrimBlanks(s.substr(0, eq));
  picture = TrimBlanks(s.substr(eq + 1));
  if (!picture.empty() && picture.back() == '"') {
    picture.pop_back();
    if (!picture.empty() && picture.front() == '"') picture.erase(0, 1);
  }
  return !picture.empty();
}

}  // namespace

// A material handle's texture is the same all through a scene: it is
// worked out at its first declaration and reused.
void VisitorPov::DeclareTextureByHandle(int32_t material, int32_t declare) {
  const int32_t handle = material > 0 ? material : 0;
  if (const auto it = handleTextures.find(handle); it != handleTextures.end()) {
    PovCurrentTexture = it->second.id;
    if (declare == 0 && it->second.noShadow) PovNoShadowFlag = 1;
    return;
  }
  const AoPar::FlMat m(handle);
  DeclareTexture(m, declare);
  // The no-shadow marks are all known once a declaration has been written.
  if (declare == 1 || pass == 2)
    handleTextures[handle] = {PovCurrentTexture, PovNoShadowTextures.count(PovCurrentTexture) != 0};
}

int32_t VisitorPov::TextureMapOf(int32_t material) {
  if (material <= 0) return 0;
  const auto it = handleMaps.find(material);
  if (it != handleMaps.end()) return it->second;
  const int32_t map = AoPar::FlMat(material).texture;
  handleMaps.emplace(material, map);
  return map;
}

void VisitorPov::DeclareTexture(const AoPar::FlMat& m, int32_t declare) {
  const int32_t R = m.red, G = m.green, B = m.blue, T = m.transparency;
  const int32_t X = mirror != 0 ? m.reflection : 0;
  const int32_t S = m.structure;
  const double c = m.structureScale, d = m.structureDepth;
  std::string mapName, picture;
  int32_t tinted = 0;
  double secondSize = 1.0;
  std::string key;
  if (m.texture > 0) {
    const TexturMap map(m.texture);
    key = MapKey(map.GetName());
    // The texture map keeps no colour choice of its own: its picture keeps
    // its colours, so it is never tinted with the material's. Its picture
    // file is named so that POV-Ray reads the name in the scene.
    mapName = PovReadableName(key);
    picture = map.GetFilePath();
    secondSize = map.height != 0 ? map.height : 1.0;
  } else {
    key = Format("Rgb_%d_%d_%d", R, G, B);
  }
  if (T > 0 || X > 0) key += Format("_%d_%d", T, X);
  if (S > 0) {
    std::string s = Format("_%d_%.3lf_%.3lf", S, d, c);
    for (char& ch : s)
      if (ch == '.') ch = '_';
    key += s;
  }
  int32_t n = 0, known = 0;
  if (const auto it = PovTextureKeys.find(key); it != PovTextureKeys.end()) {
    n = it->second;
    known = 1;
  } else {
    n = static_cast<int32_t>(PovTextureKeys.size()) + 1;
    PovTextureKeys.emplace(key, n);
  }
  PovCurrentTexture = mapName.empty() ? key : Format("Tex%d", n);
  const std::string& id = PovCurrentTexture;
  if (declare == 0) {
    if (PovNoShadowTextures.count(id) != 0) PovNoShadowFlag = 1;
    return;
  }
  if (known == 1) return;
  float r = 0.5f, g = 0.5f, b = 0.5f;
  if (mapName.empty()) {
    r = static_cast<float>(R) / 255.0f;
    g = static_cast<float>(G) / 255.0f;
    b = static_cast<float>(B) / 255.0f;
  }
  const float t = static_cast<float>(T) / 100.0f;
  WriteLine("%s", "");
  if (WriteUserTexture(id, picture) == 1) return;
  int32_t ok = 0;
  if (!mapName.empty()) {
    if (ParInt(kParPovTempTextureNames, 1) == 2) mapName = id;
    ok = ExportPictureTga(picture, mapName, tinted, R, G, B);
  }
  WriteLine("#declare %s = texture{", id.c_str());
  const char* A = "F_A";
  const char* D = "F_D";
  if (ok != 0) {
    const std::string tr = T > 0 ? Format("transmit all %.2lf", T / 100.0) : std::string();
    WriteLine("  uv_mapping pigment { image_map { tga \"%s/%s.tga\" %s interpolate 2 } }", kTextureFolder,
              mapName.c_str(), tr.c_str());
    A = "F_AT";
    D = "F_DT";
  } else {
    WriteLine("  pigment { color rgbt<%f, %f, %f, %f> }", r, g, b, t);
  }
  const std::string structure = StrukturPovName(S);
  if (S > 0 && !structure.empty()) WriteLine("  normal {%s %.3lf scale %.3lf}", structure.c_str(), d, c / secondSize);
  const double x = X / 100.0;
  WriteLine("   #if (version < 3.7 )");
  if (X > 0)
    WriteLine("     finish { reflection %.2lf ambient %s*%.2lf diffuse %s*%.2lf }", x, A, 1 - x, D, 1 - x);
  else
    WriteLine("     finish { ambient %s diffuse %s }", A, D);
  WriteLine("   #else");
  if (X > 0)
    WriteLine("     finish { reflection %.2lf emission %s*%.2lf diffuse %s*%.2lf }", x, A, 1 - x, D, 1 - x);
  else
    WriteLine("     finish { emission %s diffuse %s }", A, D);
  WriteLine("   #end");
  WriteLine("}");
}

int32_t VisitorPov::WriteUserTexture(const std::string& id, const std::string& picture) {
  if (picture.empty()) return 0;
  const std::string ini = ChangeExt(picture, ".ini");
  int32_t result = 0;
  if (FileExists(ini)) {
    if (const auto lines = tirk::platform::ProfileReadLines(ini, kUserLineChars)) {
      Section state = Section::None;
      const std::string folder = GetFolderOf(ini);
      for (const std::string& line : *lines) {
        if (!line.empty() && line[0] == '[') {
          state = SectionOf(line);
          if (state == Section::Body) {
            WriteText("#declare %s = ", id.c_str());
            result = 1;
          } else if (state == Section::NoShadow) {
            PovNoShadowTextures.insert(id);
            state = Section::Ignore;
          }
          continue;
        }
        switch (state) {
          case Section::Pictures: {
            std::string name, entry;
            if (!PictureEntry(line, name, entry)) break;
            const std::string path = JoinPath(folder, NormalizePath(entry));
            ExportPictureTga(path, name, 0, 0, 0, 0);
            break;
          }
          case Section::Body:
          case Section::Declarations:
            WriteLine("%s", line.c_str());
            break;
          default:
            break;
        }
      }
    }
    if (result == 1) return 1;
  }
  const std::string folder = GetFolderOf(picture);
  const std::string pt = folder + "/PovTex.ini";
  if (!FileExists(pt)) return result;
  const std::string key = ChangeExt(FileNamePart(picture), "");
  std::string value = tirk::platform::ProfileGetString(pt, "PovTex", key, "");
  if (value.size() > kProfileChars) value.resize(kProfileChars);
  if (value.empty()) return 0;
  WriteLine("#declare %s = texture{ %s }", id.c_str(), value.c_str());
  return 1;
}

int32_t VisitorPov::ExportPictureTga(const std::string& picture, const std::string& name, int32_t tinted,
                                     int32_t red, int32_t green, int32_t blue) {
  // The name becomes a file of the picture folder: it stays in that folder.
  if (name.empty() || !IsPlainFileName(name)) return 0;
  const std::string tga = JoinPath(GetExportFolder() + "/" + kTextureFolder, name, ".tga");
  if (tga.empty()) return 0;
  if (FileExists(tga) && access(tga.c_str(), W_OK) != 0) return 1;
  // Only a plain file is converted: a device or a pipe named in the user's
  // file would be read without end or never open.
  struct stat st {};
  if (picture.empty() || ::stat(picture.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  AMipKonvert converter;
  if (tinted != 0)
    return converter.ToTgaFramed(picture, tga, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                 static_cast<uint8_t>(blue));
  return converter.ToTga(picture, tga);
}
