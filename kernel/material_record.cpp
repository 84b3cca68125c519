#include "kernel/material_record.h"

#include "app/DebugLog.h"
#include "kernel/attributes.h"
#include "kernel/dimension_text.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/texture_map.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace AoPar {

namespace {

// The image: a word in place of the dispatch pointer (written 0), the
// handle, the six int16 fields, the texture handle and the two floats.
struct Image {
  int32_t dispatch = 0;
  int32_t handle = 0;
  int16_t fields[6] = {};
  int32_t texture = 0;
  float scale = 0, depth = 0;
};
static_assert(sizeof(Image) == FlMat::RecordSize());

Image ToImage(const FlMat& m) {
  Image i;
  i.handle = m.handle;
  const int16_t f[6] = {m.red, m.green, m.blue, m.transparency, m.reflection, m.structure};
  std::memcpy(i.fields, f, sizeof f);
  i.texture = m.texture;
  i.scale = m.structureScale;
  i.depth = m.structureDepth;
  return i;
}

// Longest old material block kept (words).
constexpr int32_t kMaxOldWords = 1024;
// The read error of drawing files.
constexpr int32_t kReadErrorValue = 24001;

std::u16string Latin1(const uint8_t* bytes, std::size_t n) {
  std::u16string out;
  for (std::size_t i = 0; i < n && bytes[i] != 0; ++i) out.push_back(static_cast<char16_t>(bytes[i]));
  while (!out.empty() && (out.back() == u' ' || out.back() == u'\t')) out.pop_back();
  return out;
}

double WordsDouble(const std::vector<int32_t>& w, std::size_t at) {
  double v = 0;
  if (at + 1 < w.size()) std::memcpy(&v, &w[at], sizeof v);
  return v;
}

// The texture map of an old material block in its later layout; 0 when the
// block names no picture or is too short.
int32_t ConvertOldMaterial(const std::vector<int32_t>& w) {
  if (w.size() < 10) return 0;
  TexturMap map;
  map.directionX = WordsDouble(w, 1);
  map.directionY = WordsDouble(w, 3);
  map.directionZ = WordsDouble(w, 5);
  map.angle = WordsDouble(w, 7);
  const int32_t length = w[9];
  if (length <= 0) return 0;
  const std::size_t nameWords = (static_cast<std::size_t>(length) + 3) / 4;
  if (10 + nameWords > w.size()) return 0;
  std::vector<uint8_t> bytes(nameWords * 4);
  std::memcpy(bytes.data(), &w[10], bytes.size());
  map.name = Latin1(bytes.data(), static_cast<std::size_t>(length));
  std::size_t at = 10 + nameWords;
  if (at < w.size()) map.arrangement = w[at];
  ++at;
  map.width = WordsDouble(w, at);
  map.height = WordsDouble(w, at + 2);
  map.offsetX = WordsDouble(w, at + 4);
  map.offsetY = WordsDouble(w, at + 6);
  return map.Store();
}

// The older layout (below version 1005) brought to the later one.
void Relayout(std::vector<int32_t>& w) {
  const int32_t k = w[1] / 4;
  if (k < 0 || static_cast<std::size_t>(k) + 5 > w.size()) return;
  const auto ks = static_cast<std::size_t>(k);
  std::vector<int32_t> out(w.size() + 6, 0);
  out[0] = w[0];
  out[7] = w[ks + 3];
  out[8] = w[ks + 4];
  for (std::size_t j = 1; j <= ks + 2; ++j) out[j + 8] = w[j];
  for (std::size_t j = ks + 5; j < w.size(); ++j) out[j + 6] = w[j];
  w.swap(out);
}

// The old block; -1 when it cannot be read.
int32_t ReadOld(CadFile& file, FlMat& m) {
  std::vector<int32_t> w;
  if (file.Version() < 1002) {
    const int32_t first = file.ReadInt();
    if (first == 0) return 0;
    w.push_back(first);
  } else {
    const int32_t n = file.ReadInt();
    if (n == 0) return 0;
    if (n < 0 || n > kMaxOldWords) return -1;
    w.resize(static_cast<std::size_t>(n));
    for (int32_t& v : w) v = file.ReadInt();
  }
  if (file.Version() < 1005 && w.size() >= 2) Relayout(w);
  int8_t colour[4];
  std::memcpy(colour, &w[0], 4);
  m.red = static_cast<int16_t>(colour[0] + 128);
  m.green = static_cast<int16_t>(colour[1] + 128);
  m.blue = static_cast<int16_t>(colour[2] + 128);
  m.transparency = static_cast<int16_t>(colour[3] + 128);
  m.texture = w.size() >= 2 ? ConvertOldMaterial(w) : 0;
  return 1;
}

void ReadBody(CadFile& file, FlMat& m, TexturMap& map, bool& ok) {
  int16_t f[6];
  for (int16_t& v : f) v = static_cast<int16_t>(file.ReadShort());
  m.red = f[0], m.green = f[1], m.blue = f[2], m.transparency = f[3], m.reflection = f[4], m.structure = f[5];
  if (file.Version() < 2160) {
    (void)file.ReadDouble();
  } else {
    m.structureScale = static_cast<float>(file.ReadFloat());
    m.structureDepth = static_cast<float>(file.ReadFloat());
  }
  if (file.Version() >= 2202)
    for (int i = 0; i < 3; ++i) (void)file.ReadByte();
  ok = map.Read(file);
}

}  // namespace

int32_t FlMat::Load(int32_t record) {
  if (record == 0) {
    *this = FlMat();
    return 0;
  }
  Image image;
  MemGetBytes(record, &image, kImageBytes);
  red = image.fields[0], green = image.fields[1], blue = image.fields[2];
  transparency = image.fields[3], reflection = image.fields[4], structure = image.fields[5];
  texture = image.texture;
  structureScale = image.scale;
  structureDepth = image.depth;
  handle = record;
  return handle;
}

namespace {

// Whether a textured material was stored, and in which state of the word store.
struct Textured {
  bool any = false;
  uint32_t generation = 0;
} g_textured;

void NoteTexture(int32_t texture) {
  if (texture <= 0) return;
  g_textured.any = true;
  g_textured.generation = MemMemGeneration();
}

}  // namespace

bool TexturedMaterialsMayExist() { return g_textured.any && g_textured.generation == MemMemGeneration(); }

int32_t FlMat::Store() {
  const Image image = ToImage(*this);
  NoteTexture(image.texture);
  handle = MemPutBytes(&image, kImageBytes);
  return handle;
}

void FlMat::Update() {
  if (handle <= 0) return;
  const Image image = ToImage(*this);
  NoteTexture(image.texture);
  MemSetBytes(handle, &image, kImageBytes);
}

void FlMat::Delete() {
  if (handle < 1) return;
  if (texture != 0) {
    TexturMap map(texture);
    map.Free();
    texture = 0;
  }
  MemFreeBytes(handle);
  handle = 0;
}

int32_t FlMat::Read(CadFile& file) {
  FlMat m;
  try {
    if (file.Version() < 1800) {
      const int32_t r = ReadOld(file, m);
      return r <= 0 ? r : m.Store();
    }
    const int32_t flag = file.ReadInt();
    if (flag == 0) return 0;
    if (flag != 1) return -1;
    TexturMap map;
    bool ok = true;
    ReadBody(file, m, map, ok);
    if (!ok) return -1;
    m.texture = map.Store();
  } catch (const BinFile::Error&) {
    return -1;
  }
  return m.Store();
}

void FlMat::Skip(CadFile& file) {
  if (file.Version() < 1800) {
    const int32_t n = file.Version() < 1002 ? 1 : file.ReadInt();
    if (n < 0 || n > kMaxOldWords) throw BinFile::Error{BinFile::kDamaged, 0, kReadErrorValue};
    for (int32_t i = 0; i < n; ++i) (void)file.ReadInt();
    return;
  }
  const int32_t flag = file.ReadInt();
  if (flag == 0) return;
  if (flag != 1) {
    DebugLog("Fehler bei Skip FlMat (Version)\n");
    throw BinFile::Error{BinFile::kDamaged, 0, kReadErrorValue};
  }
  FlMat m;
  TexturMap map;
  bool ok = true;
  ReadBody(file, m, map, ok);
  if (!ok) throw BinFile::Error{BinFile::kDamaged, 0, kReadErrorValue};
}

}  // namespace AoPar

using AoPar::FlMat;

void GETFLMAT(const int32_t& record, int16_t values[6], int32_t& texture) {
  const FlMat m(record);
  const int16_t v[6] = {m.red, m.green, m.blue, m.transparency, m.reflection, m.structure};
  for (int i = 0; i < 6; ++i) values[i] = v[i];
  texture = m.texture;
}

void PUTFLMAT(int32_t& record, const int16_t values[5], const int32_t& texture) {
  FlMat m;
  m.red = values[0], m.green = values[1], m.blue = values[2], m.transparency = values[3], m.reflection = values[4];
  m.texture = texture;
  record = m.Store();
}

void DELFLMAT(int32_t& record) {
  if (record > 0) {
    FlMat m(record);
    m.Delete();
  }
  record = 0;
}

void COPYFLMAT(int32_t& record) {
  if (record <= 0) return;
  FlMat m(record);
  if (m.texture > 0) m.texture = MEMCOPYI(m.texture);
  record = m.Store();
}

namespace {

// An area's attributes: its outline figure list and its material.
constexpr int32_t kAttrAreaOutline = 11;
constexpr int32_t kAttrAreaMaterial = 20;

// The material's texture map with its direction turned by the current
// manipulation; false when there is none or the direction stays.
bool TurnedMap(int32_t record, FlMat& m, TexturMap& map) {
  if (record <= 0) return false;
  m.Load(record);
  if (m.texture == 0) return false;
  map.Load(m.texture);
  double x = map.directionX, y = map.directionY, z = map.directionZ;
  FLMATVEKTRAF(x, y, z);
  if (std::fabs(x - map.directionX) <= 1e-6 && std::fabs(y - map.directionY) <= 1e-6 &&
      std::fabs(z - map.directionZ) <= 1e-6)
    return false;
  map.directionX = x, map.directionY = y, map.directionZ = z;
  map.angle = TexturMap::kAngleToFit;
  return true;
}

}  // namespace

void KOPFLMATTRAF(const int32_t& outline, const int32_t& record) {
  FlMat m;
  TexturMap map;
  if (!TurnedMap(record, m, map)) return;
  map.Update();
  MAPFLAECHE(map.handle, outline);
}

void MANPFLMATTRAF(const int32_t& outline, const int32_t& record, int32_t& result) {
  result = record;
  FlMat m;
  TexturMap map;
  if (!TurnedMap(record, m, map)) return;
  m.texture = map.Store();
  result = m.Store();
  MAPFLAECHE(m.texture, outline);
}

int32_t VERGLFLMAT(const int32_t& a, const int32_t& b) {
  if (a == 0 && b == 0) return 1;
  if (a == 0 || b == 0) return 0;
  const FlMat ma(a), mb(b);
  if (ma.red != mb.red || ma.green != mb.green || ma.blue != mb.blue || ma.transparency != mb.transparency ||
      ma.reflection != mb.reflection || ma.structure != mb.structure)
    return 0;
  if (ma.structureScale != mb.structureScale || ma.structureDepth != mb.structureDepth) return 0;
  if (ma.texture == 0 && mb.texture == 0) return 1;
  if (ma.texture == 0 || mb.texture == 0) return 0;
  return TexturMapEqual(ma.texture, mb.texture);
}

int32_t SICHFLMAT(const int32_t& record) {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return -1;
  try {
    if (record <= 0) {
      file->WriteInt(0);
      return 0;
    }
    const FlMat m(record);
    file->WriteInt(1);
    const int16_t f[6] = {m.red, m.green, m.blue, m.transparency, m.reflection, m.structure};
    for (int16_t v : f) file->WriteShort(v);
    file->WriteFloat(m.structureScale);
    file->WriteFloat(m.structureDepth);
    file->WriteByte(255);
    file->WriteByte(255);
    file->WriteByte(0);
    const TexturMap map(m.texture);
    if (!map.Write(*file)) return -1;
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t FlMatWritten(int32_t record) { return SICHFLMAT(record); }

int32_t LESFLMAT(int32_t& record) {
  record = 0;
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return -1;
  const int32_t r = FlMat::Read(*file);
  if (r > 0) record = r;
  return r;
}

void MAPFLAECHE(const int32_t& texture, const int32_t& outline) {
  if (texture < 1 || outline < 1) return;
  TexturMap map(texture);
  if (map.angle != TexturMap::kAngleToFit) return;
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  double angle = 0;
  double m[16], mi[16];
  if (n >= 3 && PlaneViewOfPoints(points, n, m, mi)) {
    // The direction seen in the plane's own view gives the angle.
    double ox, oy, oz, ex, ey, ez;
    TRAFPKT(m, 0.0, 0.0, 0.0, ox, oy, oz);
    TRAFPKT(m, map.directionX, map.directionY, map.directionZ, ex, ey, ez);
    if (std::hypot(ex - ox, ey - oy) > kKernelTolerance) angle = std::atan2(ey - oy, ex - ox);
  }
  const double values[8] = {map.directionX, map.directionY, map.directionZ, angle,
                            map.width,      map.height,     map.offsetX,    map.offsetY};
  PUTMAPPAR(texture, map.arrangement, values);
}

void FLTEXLAGE(const int32_t& area) {
  if (area < 1) return;
  const FlMat material(GETATT(area, kAttrAreaMaterial));
  if (material.texture < 1) return;
  TexturMap map(material.texture);
  if (map.angle == TexturMap::kAngleToFit) return;
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(GETATT(area, kAttrAreaOutline), 0, points, nullptr, nullptr, kMaxOutline, n);
  double direction[3];
  if (n < 3 || !AngleDirectionInPlane(points, n, map.angle, direction)) return;
  const double values[8] = {direction[0], direction[1], direction[2], map.angle,
                            map.width,    map.height,   map.offsetX,  map.offsetY};
  PUTMAPPAR(material.texture, map.arrangement, values);
}

int32_t FlMatTransformed(int32_t record) {
  int32_t result = record;
  MANPFLMATTRAF(0, record, result);
  return result != record ? result : 0;
}

void FlMatFit(int32_t record, int32_t outline) {
  if (record <= 0) return;
  const FlMat m(record);
  MAPFLAECHE(m.texture, outline);
}

int32_t FlMatCopied(int32_t record) {
  int32_t copy = record;
  COPYFLMAT(copy);
  return copy;
}
