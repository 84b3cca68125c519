#include "commands/light/SunParameters.h"

#include <string>

#include "params/ParamRegistry.h"

namespace {

enum class Kind { Real, Integer, Text };
struct Pair {
  int32_t sun, film;
  Kind kind;
};
constexpr Pair kPairs[] = {{5130, 5777, Kind::Real},    {5129, 5776, Kind::Real},    {5135, 5768, Kind::Real},
                           {5136, 5769, Kind::Real},    {5137, 5774, Kind::Real},    {5138, 5770, Kind::Real},
                           {5134, 5775, Kind::Real},    {5139, 5771, Kind::Integer}, {5140, 5772, Kind::Integer},
                           {5141, 5773, Kind::Integer}, {5131, 5766, Kind::Text},    {5132, 5767, Kind::Text}};

struct Saved {
  double reals[7] = {};
  int32_t integers[3] = {};
  std::string texts[2];
};
Saved g_saved;

void Copy(int32_t from, int32_t to, Kind kind) {
  const Parameter* source = FindParameter(from);
  Parameter* target = FindParameter(to);
  if (!source || !target) return;
  if (kind == Kind::Real)
    target->SetDouble(source->GetDouble());
  else if (kind == Kind::Integer)
    target->SetInt(source->GetInt());
  else
    target->SetText(source->GetText(0));
}

}  // namespace

void CopyFilmSunParameters(int32_t toSun) {
  for (const Pair& p : kPairs) {
    if (toSun != 0)
      Copy(p.film, p.sun, p.kind);
    else
      Copy(p.sun, p.film, p.kind);
  }
}

void SaveSunParameters(int32_t save) {
  int reals = 0, integers = 0, texts = 0;
  for (const Pair& p : kPairs) {
    Parameter* param = FindParameter(p.sun);
    if (p.kind == Kind::Real) {
      double& v = g_saved.reals[reals++];
      if (!param) continue;
      if (save == 1)
        v = param->GetDouble();
      else
        param->SetDouble(v);
    } else if (p.kind == Kind::Integer) {
      int32_t& v = g_saved.integers[integers++];
      if (!param) continue;
      if (save == 1)
        v = param->GetInt();
      else
        param->SetInt(v);
    } else {
      std::string& v = g_saved.texts[texts++];
      if (!param) continue;
      if (save == 1)
        v = param->GetText(0);
      else
        param->SetText(v);
    }
  }
}
