#include "model/pov/PovRadiositySettings.h"

namespace {

constexpr PovParamIds kSingle = {5734, 5816, 5239, 5733, 5093, 5094, 5242, 5728, 5712,
                                 {6044, 6045, 6046, 6047, 6048, 6066, 6064, 6049, 6050, 6051, 6052},
                                 6043};
constexpr PovParamIds kFilm = {5765, 5817, 5279, 5762, 5280, 5281, 5282, 5764, 5763,
                               {6054, 6055, 6056, 6057, 6058, 6067, 6065, 6059, 6060, 6061, 6062},
                               6053};

}  // namespace

const PovParamIds& PovSingleParams() { return kSingle; }
const PovParamIds& PovFilmParams() { return kFilm; }
const PovParamIds& PovParamsOf(int32_t selector) { return selector == kSingle.quality ? kSingle : kFilm; }

void PovRadiositySettings::SetPreset(int32_t quality) {
  *this = PovRadiositySettings();
  switch (quality) {
    case 2:
      count = 50;
      recursionLimit = 2;
      errorBound = 0.5;
      pretraceEnd = 0.02;
      break;
    case 3:
      count = 120;
      nearestCount = 10;
      recursionLimit = 2;
      errorBound = 0.25;
      pretraceEnd = 0.01;
      break;
    case 4:
      alwaysSample = 2;
      count = 400;
      nearestCount = 10;
      recursionLimit = 3;
      errorBound = 0.1;
      pretraceEnd = 0.005;
      break;
    default:
      break;
  }
}

bool PovRadiositySettings::IsInteger(int i) { return i == 0 || i == 2 || i == 7 || i == 10; }

int32_t* PovRadiositySettings::IntAt(int i) {
  switch (i) {
    case 0:
      return &alwaysSample;
    case 2:
      return &count;
    case 7:
      return &nearestCount;
    case 10:
      return &recursionLimit;
    default:
      return nullptr;
  }
}

double* PovRadiositySettings::DoubleAt(int i) {
  switch (i) {
    case 1:
      return &brightness;
    case 3:
      return &errorBound;
    case 4:
      return &grayThreshold;
    case 5:
      return &lowErrorFactor;
    case 6:
      return &maxSample;
    case 8:
      return &pretraceEnd;
    case 9:
      return &pretraceStart;
    default:
      return nullptr;
  }
}
