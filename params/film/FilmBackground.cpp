#include "params/ParamIds.h"
#include "params/film/FilmBackground.h"

#include "params/ParamRegistry.h"

#include <numbers>

namespace {

// The 8-bit fields and their parameters, in the order of the transfers.
struct ByteField {
  int32_t id;
  uint8_t FilmBackground::*field;
};
constexpr ByteField kFirst[] = {
    {5101, &FilmBackground::red},  {5102, &FilmBackground::green}, {5103, &FilmBackground::blue},
    {5217, &FilmBackground::kind}, {5805, &FilmBackground::haze},
};
constexpr ByteField kColours[] = {
    {5801, &FilmBackground::skyRed},   {5802, &FilmBackground::skyGreen},   {5803, &FilmBackground::skyBlue},
    {5797, &FilmBackground::floorRed}, {5798, &FilmBackground::floorGreen}, {5799, &FilmBackground::floorBlue},
};
struct DoubleField {
  int32_t id;
  double FilmBackground::*field;
};
constexpr DoubleField kDoubles[] = {
    {5804, &FilmBackground::skySeam}, {5800, &FilmBackground::floorSeam},   {5808, &FilmBackground::startAngle},
    {5806, &FilmBackground::horizon}, {5807, &FilmBackground::heightScale},
};

}  // namespace

FilmBackground::FilmBackground() : skySeam(20 * std::numbers::pi / 180), startAngle(90 * std::numbers::pi / 180) {}

void FilmBackground::ToParameters() const {
  for (const ByteField& f : kFirst) SetParInt(f.id, this->*f.field);
  if (Parameter* p = FindParameter(kParPanoramaFile)) p->SetText(panoramaFile);
  for (const ByteField& f : kColours) SetParInt(f.id, this->*f.field);
  for (const DoubleField& f : kDoubles) SetParDouble(f.id, this->*f.field);
}

void FilmBackground::FromParameters() {
  for (const ByteField& f : kFirst) this->*f.field = static_cast<uint8_t>(ParInt(f.id, this->*f.field) & 0xff);
  if (const Parameter* p = FindParameter(kParPanoramaFile)) panoramaFile = p->GetText(0);
  for (const ByteField& f : kColours) this->*f.field = static_cast<uint8_t>(ParInt(f.id, this->*f.field) & 0xff);
  for (const DoubleField& f : kDoubles) this->*f.field = ParDouble(f.id, this->*f.field);
}

FilmBackground& CurrentFilmBackground() {
  static FilmBackground background;
  return background;
}

void OpenFilmBackgroundDialog(FilmBackground& own, const std::function<void()>& openOrdinary) {
  FilmBackground before;
  before.FromParameters();
  if (own.kind == FilmBackground::kNotChosen) {
    own.FromParameters();
    own.kind = FilmBackground::kColour;
  }
  own.ToParameters();
  if (openOrdinary) openOrdinary();
  before.ToParameters();
}

void ApplyFilmBackgroundDialog(FilmBackground& own, const std::function<void()>& okOrdinary) {
  FilmBackground before;
  before.FromParameters();
  if (okOrdinary) okOrdinary();
  own.FromParameters();
  before.ToParameters();
}
