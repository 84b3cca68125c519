#include "params/film/FilmPath.h"

#include <memory>
#include <string>

#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"
#include "platform/codepage.h"
#include "store/KernelText.h"

namespace {

// The integer fields and their parameters.
struct IntField {
  int32_t FilmSettings::*field;
  int32_t id;
};
constexpr IntField kInts[] = {
    {&FilmSettings::stillsOrFilm, 5579}, {&FilmSettings::resolutionX, 5143},     {&FilmSettings::resolutionY, 5144},
    {&FilmSettings::freeWidth, 5576},    {&FilmSettings::freeHeight, 5577},      {&FilmSettings::framesPerSecond, 5589},
    {&FilmSettings::makeAvi, 5592},      {&FilmSettings::makeStills, 5593},
};
constexpr int32_t kLighting[11] = {5757, 5758, 5760, 5761, 5762, 5763, 5764, 5279, 5280, 5281, 5282};
constexpr int32_t kRayValues[7] = {5777, 5776, 5768, 5769, 5774, 5770, 5775};
constexpr int32_t kRayInts[3] = {5771, 5772, 5773};
constexpr int32_t kRayTexts[2] = {5766, 5767};
constexpr int32_t kSpeed = 5590;
constexpr int32_t kPathName = 5142;

// The background's fields in the record's extended bytes and values, in order.
constexpr uint8_t FilmBackground::*kExtendedBytes[7] = {
    &FilmBackground::haze,     &FilmBackground::skyRed,     &FilmBackground::skyGreen,  &FilmBackground::skyBlue,
    &FilmBackground::floorRed, &FilmBackground::floorGreen, &FilmBackground::floorBlue,
};
constexpr double FilmBackground::*kExtendedValues[5] = {
    &FilmBackground::skySeam, &FilmBackground::floorSeam,   &FilmBackground::startAngle,
    &FilmBackground::horizon, &FilmBackground::heightScale,
};

// The record's fields and their parameters, one list for both directions.
template <class Settings, class Io>
void ParameterFields(Settings& s) {
  for (const IntField& f : kInts) Io::Int(f.id, s.*f.field);
  Io::Double(kSpeed, s.speed);
  for (int i = 0; i < 11; ++i) Io::Int(kLighting[i], s.lighting[i]);
  for (int i = 0; i < 7; ++i) Io::Double(kRayValues[i], s.rayValues[i]);
  for (int i = 0; i < 3; ++i) Io::Int(kRayInts[i], s.rayInts[i]);
  for (int i = 0; i < 2; ++i) Io::Text(kRayTexts[i], s.rayTexts[i]);
}

struct FromParameter {
  static void Int(int32_t id, int32_t& value) { value = ParInt(id, value); }
  static void Double(int32_t id, double& value) { value = ParDouble(id, value); }
  // A text parameter into a kernel text of the record (the old one freed).
  static void Text(int32_t id, int32_t& handle) {
    const Parameter* p = FindParameter(id);
    if (!p) return;
    MemFreeString(handle);
    MemPutWString(handle, tirk::platform::Utf8ToUtf16(p->GetText(0)));
  }
};

struct ToParameter {
  static void Int(int32_t id, int32_t value) { SetParInt(id, value); }
  static void Double(int32_t id, double value) { SetParDouble(id, value); }
  static void Text(int32_t id, int32_t handle) {
    if (Parameter* p = FindParameter(id)) p->SetText(tirk::platform::Utf16ToUtf8(MemGetString(handle)));
  }
};

std::unique_ptr<FilmPfad>& Shared() {
  static std::unique_ptr<FilmPfad> path;
  return path;
}

}  // namespace

void FilmSettingsFromParameters(FilmSettings& s) {
  ParameterFields<FilmSettings, FromParameter>(s);
  const FilmBackground& b = CurrentFilmBackground();
  s.colour[0] = b.red;
  s.colour[1] = b.green;
  s.colour[2] = b.blue;
  s.unused = b.spare;
  s.extended = b.kind;
  for (int i = 0; i < 7; ++i) s.extendedBytes[i] = b.*kExtendedBytes[i];
  for (int i = 0; i < 5; ++i) s.extendedValues[i] = b.*kExtendedValues[i];
  MemFreeString(s.extendedPicture);
  MemPutWString(s.extendedPicture, tirk::platform::Utf8ToUtf16(b.panoramaFile));
}

void FilmSettingsApplyBackground(const FilmSettings& s) {
  FilmBackground& b = CurrentFilmBackground();
  b.red = s.colour[0];
  b.green = s.colour[1];
  b.blue = s.colour[2];
  b.kind = s.extended;
  if (s.extended == 0) return;
  for (int i = 0; i < 7; ++i) b.*kExtendedBytes[i] = s.extendedBytes[i];
  for (int i = 0; i < 5; ++i) b.*kExtendedValues[i] = s.extendedValues[i];
  b.panoramaFile = tirk::platform::Utf16ToUtf8(MemGetString(s.extendedPicture));
}

void FilmSettingsToParameters(const FilmSettings& s) {
  ParameterFields<const FilmSettings, ToParameter>(s);
  FilmSettingsApplyBackground(s);
}

FilmSettings& SavedFilmSettings() {
  static FilmSettings saved;
  return saved;
}

FilmPfad* GetFilmPfad(int32_t obj) {
  std::unique_ptr<FilmPfad>& path = Shared();
  if (path) return path.get();
  path = std::make_unique<FilmPfad>();
  // The saved texts live in the word store only while the path is held.
  FilmSettings& saved = SavedFilmSettings();
  saved.extendedPicture = saved.rayTexts[0] = saved.rayTexts[1] = 0;
  FilmSettingsFromParameters(saved);
  path->Load(obj);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (rec > 0 && cls == Ao::FPfad::kObjClass && type == Ao::FPfad::kTypeCode) {
    int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
    GETFPFAD(rec, layer, name, figures, sequences, settings);
    if (Parameter* p = FindParameter(kPathName)) p->SetText(tirk::platform::Utf16ToUtf8(MemGetString(name)));
    if (settings > 0) {
      FilmSettings own;
      own.Load(settings);
      FilmSettingsToParameters(own);
    }
  }
  return path.get();
}

void ReleaseFilmPfad() {
  std::unique_ptr<FilmPfad>& path = Shared();
  if (!path) return;
  path.reset();
  FilmSettings& saved = SavedFilmSettings();
  FilmSettingsToParameters(saved);
  MemFreeString(saved.extendedPicture);
  MemFreeString(saved.rayTexts[0]);
  MemFreeString(saved.rayTexts[1]);
}

FilmPfad* SharedFilmPfad() { return Shared().get(); }
