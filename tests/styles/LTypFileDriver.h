#pragma once

// Drives the line-type file's reader with one file, as the dialog's load
// page and the start-up read it, writes what it kept and reads that back,
// and strokes every kept pattern along a line, an arc and a polyline.
// Shared by the fuzzer and by the unit test that replays what it found;
// every step must end in a result code, never in a crash, a runaway or a
// pattern that is not sound.

#include "graphics/GraphikOutput.h"
#include "styles/LTypFile.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace ltpdriver {

// Counts what reaches the device and whether all of it is finite.
class CountingOutput : public GraphikOutput {
 public:
  CountingOutput() {
    SetDeviceRect(0, 0, 400, 400);
    const double origin[2] = {0.0, 0.0};
    SetScale(1.0, origin);
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawMarker(const double*, int) override {}
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override {
    finite = finite && std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    ++pieces;
  }
  void DrawDevicePoint(const double p[2]) override {
    finite = finite && std::isfinite(p[0]) && std::isfinite(p[1]);
    ++pieces;
  }
  bool finite = true;
  long pieces = 0;
};

// Up to 20 elements of the four kinds; dashes and gaps of finite lengths
// not below 0 and a period that is their sum; a symbol in every symbol
// element and nowhere else.
inline bool Sound(const LinienMuster& p) {
  if (p.elementCount < 0 || p.elementCount > GraphikOutput::LinienMuster::kMaxElements) return false;
  double period = 0.0;
  bool simple = true;
  for (int i = 0; i < p.elementCount; ++i) {
    const auto& e = p.elements[i];
    if (e.kind > 3) return false;
    if (e.kind <= 1) {
      if (!std::isfinite(e.value) || e.value < 0.0 || e.symbol) return false;
      period += e.value;
    } else {
      if (!e.symbol) return false;
      simple = false;
    }
  }
  if (p.elementCount > 0 && !(p.period > 0.0 && std::fabs(p.period - period) <= 1e-9 * period)) return false;
  return std::isfinite(p.extraValue) && (p.continuous != 0) == simple;
}

inline bool Drive(const std::filesystem::path& input, const std::filesystem::path& written) {
  bool ok = true;
  // The load page: every pattern of the file.
  LTypTable load;
  const int32_t result = LTypFileRead(load, input.string(), 1);
  ok = ok && result <= 0 && load.count >= 0 && load.count <= LTypTable::kSize;
  for (int32_t i = 0; ok && i < load.count; ++i) ok = load.At(i) && Sound(*load.At(i));
  if (!ok) return false;

  // The start-up: only patterns named with a fixed slot's number come in,
  // and they replace the built-in ones in their place.
  LTypTable fixed;
  fixed.InitBuiltins();
  LTypFileRead(fixed, input.string(), 0);
  ok = fixed.count == LTypTable::kFixed;
  for (int32_t i = 0; ok && i < fixed.count; ++i) ok = fixed.At(i) && fixed.At(i)->BuiltinNumber() == i + 1;

  // What was kept is written and reads back alike (but the solid "1").
  if (ok && LTypFileWrite(load, written.string()) == 0) {
    LTypTable back;
    ok = LTypFileRead(back, written.string(), 1) == 0;
    for (int32_t i = 0; ok && i < load.count; ++i) {
      const LinienMuster* p = load.At(i);
      if (p->BuiltinNumber() == 1) continue;
      const int32_t j = back.Find(p->Name());
      ok = j >= 0 && PatternsEqual(p, back.At(j)) == 1;
    }
  }

  // Every pattern stroked at ten pixels per centimetre.
  for (int32_t i = 0; ok && i < load.count; ++i) {
    CountingOutput out;
    GraphikOutput::LinienMuster scaled;
    if (load.GetScaled(i, 10.0, 0.0, scaled) == 0) continue;
    out.SetLinePattern(&scaled);
    out.DrawLine(20, 30, 370, 250);
    out.DrawArcCcw(200, 200, 320, 200, 120, 300);
    const double xs[4] = {20, 300, 310, 60}, ys[4] = {20, 40, 200, 280};
    out.DrawPolyline(xs, ys, 4);
    out.SetLinePattern(nullptr);
    ok = out.finite;
  }
  return ok;
}

}  // namespace ltpdriver
