#include "commands/film/FilmSettingsCommands.h"

#include <cmath>

#include "commands/film/CmdR_FILM_FILM.h"
#include "commands/film/FilmHost.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmPath.h"
#include "platform/codepage.h"
#include "store/KernelText.h"

namespace {

constexpr double kHalfDiagonal = 21.4;
constexpr int32_t kPathDialog = 1684;
constexpr int32_t kCameraDialog = 1685;
constexpr int32_t kPathName = 5142;

}  // namespace

const FilmPictureSize kFilmStandardSizes[kFilmStandardSizeCount] = {
    {160, 120}, {320, 240}, {640, 480}, {768, 576}, {800, 600}, {1024, 768}, {1280, 1024}, {1536, 1152}};

int32_t FocalLengthOfAngle(double angle) {
  return static_cast<int32_t>(kHalfDiagonal / std::tan(angle / 2) + 0.5);
}

double OpeningAngleOfFocalLength(double focalLength) { return 2 * std::atan(kHalfDiagonal / focalLength); }

int FilmStandardSizeIndex(int32_t width, int32_t height) {
  for (int i = 0; i < kFilmStandardSizeCount; ++i)
    if (kFilmStandardSizes[i].width == width && kFilmStandardSizes[i].height == height) return i;
  return -1;
}

bool FilmLengthOfSharedPath(int32_t mode, double speed, double framesPerSecond, int32_t& frames, double& seconds) {
  frames = 0;
  seconds = 0;
  const FilmPfad* path = SharedFilmPfad();
  if (!path || !(speed > 0) || !(framesPerSecond > 0)) return false;
  frames = path->CountFrames(mode, framesPerSecond / speed);
  if (frames <= 0) return false;
  seconds = frames / framesPerSecond + 0.05;
  return true;
}

void Cmd_DLG_FILM_PFADPAR::Run(GraphikInput&, FilmHost& host) { host.RunCameraParameters(kPathDialog); }

void Cmd_DLG_FILM_KAMERAPAR::Run(GraphikInput&, FilmHost& host) { host.RunCameraParameters(kCameraDialog); }

void Cmd_DLG_FILM_BILDPAR::Run(GraphikInput&, FilmHost& host) {
  const int32_t path = CurrentFilmPathElement();
  if (host.RunFilmSettings(path > 0) != 0) StoreFilmPfadSettings(path);
}

void StoreFilmPfadSettings(int32_t obj) {
  if (obj < 1) return;
  int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
  GETOBJ(obj, objClass, typeCode, activity, record);
  if (objClass != Ao::FPfad::kObjClass || typeCode != Ao::FPfad::kTypeCode || record <= 0) return;
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(record, layer, name, figures, sequences, settings);
  int32_t newName = 0;
  const Parameter* text = FindParameter(kPathName);
  MemPutWString(newName, tirk::platform::Utf8ToUtf16(text ? text->GetText(0) : std::string()));
  FilmSettings values;
  FilmSettingsFromParameters(values);
  const int32_t newSettings = values.StoreNew();
  UPDFPFAD(record, layer, newName, figures, sequences, newSettings);
  if (name > 0) MemFreeString(name);
  if (settings > 0) DELFPSET(settings);
}
