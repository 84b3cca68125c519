#include "kernel/texture_map.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/SlotPaths.h"
#include "kernel/KernelServices.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

#include <cstring>
#include <vector>

namespace {

MissingFileLookup g_lookup = nullptr;

constexpr int32_t kNameWord = 17;

bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0; }

void TrimRight(std::u16string& text) {
  while (!text.empty() && IsWhite(text.back())) text.pop_back();
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      const uint32_t low = text[i + 1];
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void PutDouble(int32_t* words, double v) { std::memcpy(words, &v, sizeof v); }
double GetDouble(const int32_t* words) {
  double v = 0;
  std::memcpy(&v, words, sizeof v);
  return v;
}

struct Structure {
  int32_t bitmap;
  const char* picture;
  const char* pov;
};
constexpr Structure kStructures[6] = {
    {188, "TirkBmBumpsN", "bumps"},     {189, "TirkBmCrackleN", "crackle"}, {190, "TirkBmDentsN", "dents"},
    {191, "TirkBmLeopardN", "leopard"}, {192, "TirkBmSpottedN", "spotted"}, {193, "TirkBmWrinklesN", "wrinkles"},
};

}  // namespace

int32_t TexturMap::Words(int32_t* words) const {
  const double values[8] = {directionX, directionY, directionZ, angle, width, height, offsetX, offsetY};
  for (int i = 0; i < 8; ++i) PutDouble(words + 2 * i, values[i]);
  words[16] = arrangement;
  std::u16string text = name.substr(0, kMaxName);
  if (text.size() % 2 != 0) text.push_back(u' ');
  int32_t n = kNameWord;
  for (std::size_t i = 0; i < text.size(); i += 2)
    words[n++] = static_cast<int32_t>(static_cast<uint32_t>(text[i]) | (static_cast<uint32_t>(text[i + 1]) << 16));
  return n;
}

void TexturMap::Load(int32_t record) {
  *this = TexturMap();
  if (record < 1) return;
  handle = record;
  int32_t words[kMaxWords] = {};
  int32_t count = 0;
  MEMGETI(record, words, kMaxWords, count);
  double values[8];
  for (int i = 0; i < 8; ++i) values[i] = count >= 2 * i + 2 ? GetDouble(words + 2 * i) : 0.0;
  directionX = values[0], directionY = values[1], directionZ = values[2], angle = values[3];
  width = values[4], height = values[5], offsetX = values[6], offsetY = values[7];
  if (count > 16) arrangement = words[16];
  for (int32_t i = kNameWord; i < count; ++i) {
    const auto w = static_cast<uint32_t>(words[i]);
    name.push_back(static_cast<char16_t>(w & 0xFFFF));
    name.push_back(static_cast<char16_t>(w >> 16));
  }
  TrimRight(name);
}

int32_t TexturMap::Store() {
  if (name.empty()) {
    handle = 0;
    return 0;
  }
  int32_t words[kMaxWords + 2];
  const int32_t n = Words(words);
  handle = 0;
  MEMPUTI(handle, words, n);
  return handle;
}

void TexturMap::Update() {
  if (handle < 1) return;
  int32_t stored[kMaxWords];
  int32_t count = 0;
  MEMGETI(handle, stored, kMaxWords, count);
  int32_t words[kMaxWords + 2];
  const int32_t n = Words(words);
  if (n == count) MEMSETI(handle, words, n);
}

void TexturMap::Free() {
  if (handle >= 1) MEMLOESI(handle);
  handle = 0;
}

bool TexturMap::Write(CadFile& file) const {
  try {
    if (handle == 0 || name.empty()) {
      file.WriteInt(0);
      return true;
    }
    const std::u16string text = name.substr(0, kMaxName);
    file.WriteInt(static_cast<int32_t>(text.size()));
    file.WriteWChars(text.data(), static_cast<int>(text.size()));
    file.WriteInt(arrangement);
    const double values[8] = {directionX, directionY, directionZ, angle, width, height, offsetX, offsetY};
    file.WriteDoubles(values, 8);
  } catch (const BinFile::Error&) {
    return false;
  }
  return true;
}

bool TexturMap::Read(CadFile& file) {
  name.clear();
  try {
    const int32_t n = file.ReadInt();
    if (n == 0) return true;
    if (n < 0 || n > static_cast<int32_t>(kMaxName) + 2) return false;
    if (file.Version() == 1800) {
      // Files of that version may hold the count of an absent block.
      const int64_t at = file.Tell();
      const int32_t next = file.ReadInt();
      file.Seek(at);
      if (next == 0 || next == 21 || next == 25 || next == 27) return true;
    }
    std::u16string text;
    file.ReadFixString(text, n);
    TrimRight(text);
    name = text;
    arrangement = file.ReadInt();
    double values[8];
    for (double& v : values) v = file.ReadDouble();
    directionX = values[0], directionY = values[1], directionZ = values[2], angle = values[3];
    width = values[4], height = values[5], offsetX = values[6], offsetY = values[7];
  } catch (const BinFile::Error&) {
    return false;
  }
  return true;
}

void TexturMap::FromParameters() {
  KernelServices& k = Services();
  directionX = directionY = directionZ = 0.0;
  name = k.GETPARTXT(226);
  if (name.size() > kMaxName) name.resize(kMaxName);
  arrangement = k.IGTPAR(231);
  angle = k.GETPAR(232);
  width = k.GETPAR(233);
  height = k.GETPAR(234);
  offsetX = k.GETPAR(235);
  offsetY = k.GETPAR(236);
}

void TexturMap::ToParameters() const {
  KernelServices& k = Services();
  k.PUTPARTXT(226, name);
  k.PUTPAR(231, arrangement);
  k.PUTPAR(232, angle);
  k.PUTPAR(233, width);
  k.PUTPAR(234, height);
  k.PUTPAR(235, offsetX);
  k.PUTPAR(236, offsetY);
}

std::string TexturePathOfName(const std::string& folder, std::u16string_view name) {
  if (name.empty()) return folder;
  std::string path = folder;
  const std::string text = Utf8(std::u16string(name)) + ".MAP";
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\\/", start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    // Nothing leads out of the folder.
    if (part.empty() || part == "." || part == "..") continue;
    const std::string found = FindFileNoCase(path, part);
    path = found.empty() ? MakePath(path, part, "") : found;
  }
  return path;
}

std::string TexturMap::GetFilePath() const {
  const std::string folder = GetPfad(kTextureSlot);
  if (name.empty() || folder.empty()) return {};
  std::string path = TexturePathOfName(folder, name);
  if (!FileExists(path) && g_lookup) g_lookup(path);
  return path;
}

int32_t TexturMapEqual(int32_t a, int32_t b) {
  const TexturMap ma(a), mb(b);
  return ma.name == mb.name && ma.angle == mb.angle && ma.arrangement == mb.arrangement ? 1 : 0;
}

void GETMAPPAR(const int32_t& record, int32_t& arrangement, double values[8]) {
  const TexturMap m(record);
  arrangement = m.arrangement;
  const double v[8] = {m.directionX, m.directionY, m.directionZ, m.angle, m.width, m.height, m.offsetX, m.offsetY};
  for (int i = 0; i < 8; ++i) values[i] = v[i];
}

void PUTMAPPAR(const int32_t& record, const int32_t& arrangement, const double values[8]) {
  TexturMap m(record);
  m.arrangement = arrangement;
  m.directionX = values[0], m.directionY = values[1], m.directionZ = values[2], m.angle = values[3];
  m.width = values[4], m.height = values[5], m.offsetX = values[6], m.offsetY = values[7];
  if (record >= 1) m.Update();
}

int32_t StrukturBitmapId(int32_t kind) { return kind >= 2 && kind <= 6 ? kStructures[kind - 1].bitmap : 188; }

std::string StrukturBitmapPath(int32_t kind) {
  if (kind < 1 || kind > 6) return {};
  return MakePfadPath(kTextureSlot, kStructures[kind - 1].picture, "bmp");
}

std::string StrukturPovName(int32_t kind) { return kind >= 1 && kind <= 6 ? kStructures[kind - 1].pov : ""; }

MissingFileLookup SetMissingFileLookup(MissingFileLookup lookup) {
  MissingFileLookup previous = g_lookup;
  g_lookup = lookup;
  return previous;
}
