#include "model/film/FilmSettings.h"

#include <cstring>
#include <numbers>
#include <string>

#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

std::u16string ReadText(CadFile& file) {
  std::u16string text;
  file.ReadCString(text, FilmSettings::kMaxTextChars);
  return text;
}

int32_t StoreText(const std::u16string& text) {
  int32_t handle = 0;
  MemPutWString(handle, text);
  return handle;
}

void FreeTexts(FilmSettings& s) {
  MemFreeString(s.extendedPicture);
  MemFreeString(s.rayTexts[0]);
  MemFreeString(s.rayTexts[1]);
}

}  // namespace

FilmSettings::FilmSettings() {
  extendedValues[0] = 20.0 * kDegree;
  extendedValues[1] = 0.0;
  extendedValues[2] = 90.0 * kDegree;
  extendedValues[3] = 0.0;
  extendedValues[4] = 1.0;
}

void FilmSettings::Load(int32_t recordHandle) {
  if (recordHandle <= 0) return;
  MemGetBytes(recordHandle, this, kSize);
  handle = recordHandle;
}

void FilmSettings::Update() const {
  if (handle > 0) MemSetBytes(handle, this, kSize);
}

int32_t FilmSettings::StoreNew() {
  handle = 0;
  handle = MemPutBytes(this, kSize);
  Update();
  return handle;
}

void FilmSettings::Free() {
  FreeTexts(*this);
  if (handle > 0) MemFreeBytes(handle);
  handle = 0;
}

int32_t KOPFPSET(const int32_t& settings) {
  if (settings <= 0) return 0;
  FilmSettings s;
  s.Load(settings);
  s.extendedPicture = MemCopyString(s.extendedPicture);
  s.rayTexts[0] = MemCopyString(s.rayTexts[0]);
  s.rayTexts[1] = MemCopyString(s.rayTexts[1]);
  return s.StoreNew();
}

void WriteFilmSettings(CadFile& file, const FilmSettings& s) {
  file.WriteInt(FilmSettings::kFileTag);
  file.WriteDouble(s.speed);
  for (int32_t v : {s.resolutionX, s.resolutionY, s.freeWidth, s.freeHeight, s.framesPerSecond, s.stillsOrFilm,
                    s.makeAvi, s.makeStills})
    file.WriteInt(v);
  file.WriteBytes(s.colour, 3);
  for (int32_t v : s.lighting) file.WriteInt(v);
  for (double v : s.rayValues) file.WriteDouble(v);
  for (int32_t v : s.rayInts) file.WriteInt(v);
  file.WriteString(MemGetString(s.rayTexts[0]));
  file.WriteString(MemGetString(s.rayTexts[1]));
  file.WriteBytes(&s.extended, 1);
  if (s.extended == 0) return;
  file.WriteBytes(s.extendedBytes, 7);
  for (double v : s.extendedValues) file.WriteDouble(v);
  file.WriteString(MemGetString(s.extendedPicture));
}

FilmSettings ReadFilmSettings(CadFile& file) {
  FilmSettings s;
  const int32_t tag = file.ReadInt();
  if (tag != FilmSettings::kFileTag) BinFile::ThrowError(file, BinFile::kDamaged, tag);
  s.speed = file.ReadDouble();
  for (int32_t* v : {&s.resolutionX, &s.resolutionY, &s.freeWidth, &s.freeHeight, &s.framesPerSecond,
                     &s.stillsOrFilm, &s.makeAvi, &s.makeStills})
    *v = file.ReadInt();
  file.ReadBytes(s.colour, 3);
  for (int32_t& v : s.lighting) v = file.ReadInt();
  for (double& v : s.rayValues) v = file.ReadDouble();
  for (int32_t& v : s.rayInts) v = file.ReadInt();
  // The texts are taken into the store only once the block is read whole.
  const std::u16string first = ReadText(file);
  const std::u16string second = ReadText(file);
  std::u16string picture;
  if (file.Version() > FilmSettings::kBackgroundVersion) {
    file.ReadBytes(&s.extended, 1);
    if (s.extended != 0) {
      file.ReadBytes(s.extendedBytes, 7);
      for (double& v : s.extendedValues) v = file.ReadDouble();
      picture = ReadText(file);
    }
  }
  s.rayTexts[0] = StoreText(first);
  s.rayTexts[1] = StoreText(second);
  s.extendedPicture = StoreText(picture);
  return s;
}

int32_t SICHFPSET(const int32_t& settings, const int32_t& fileHandle) {
  CadFile* file = CadFileFromHandle(fileHandle);
  if (!file) return -1;
  FilmSettings s;
  s.Load(settings);
  try {
    WriteFilmSettings(*file, s);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t LESFPSET(const int32_t& fileHandle) {
  CadFile* file = CadFileFromHandle(fileHandle);
  if (!file) throw BinFile::Error{BinFile::kDamaged, 0, 0};
  FilmSettings s = ReadFilmSettings(*file);
  return s.StoreNew();
}

void DELFPSET(int32_t& settings) {
  if (settings > 0) {
    FilmSettings s;
    s.Load(settings);
    s.Free();
  }
  settings = 0;
}
