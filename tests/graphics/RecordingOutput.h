#pragma once

#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A graphics output that records every primitive with the attributes current
// when it was drawn, and also draws lines and fills into a small pixel grid
// with the raster operations copy (13), XOR (7) and invert (6), so that
// "drawn twice is gone" can be checked pixel by pixel.
class RecordingOutput : public GraphikOutput {
 public:
  struct Primitive {
    std::string kind;  // "line", "arcccw", "arccw", "fill"
    std::vector<double> values;
    AttributeSet attributes;
    int outline = 0;
  };

  // A device of w x h pixels showing the world box.
  RecordingOutput(int w, int h, const Box& world) : m_w(w), m_h(h), m_pixels(static_cast<std::size_t>(w * h), 0) {
    SetDeviceRect(0, 0, w, h);
    SetWindow(world);
  }

  int DrawLine(double x1, double y1, double x2, double y2) override {
    primitives.push_back({"line", {x1, y1, x2, y2}, m_current, 0});
    const double a[2] = {x1, y1}, b[2] = {x2, y2};
    double da[2], db[2];
    DeviceFromWorldExact(a, da);
    DeviceFromWorldExact(b, db);
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(db[0] - da[0]), std::fabs(db[1] - da[1])))));
    std::set<std::pair<int, int>> pixels;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      pixels.insert({static_cast<int>(std::lround(da[0] + t * (db[0] - da[0]))),
                     static_cast<int>(std::lround(da[1] + t * (db[1] - da[1])))});
    }
    for (const auto& p : pixels) Plot(p.first, p.second, m_current.lineColour);
    return 0;
  }
  void DrawArcCcw(double cx, double cy, double sx, double sy, double ex, double ey) override {
    primitives.push_back({"arcccw", {cx, cy, sx, sy, ex, ey}, m_current, 0});
  }
  void DrawArcCw(double cx, double cy, double sx, double sy, double ex, double ey) override {
    primitives.push_back({"arccw", {cx, cy, sx, sy, ex, ey}, m_current, 0});
  }
  // Boxes and polygons built point by point come here: the clipped
  // vertices are recorded without the clipper's closing repetitions.
  void FillPolygon(int outline) override {
    GraphikOutput::FillPolygon(outline);
    const FillPolygonState s = CurrentFillPolygon();
    int n = s.contourCount > 0 ? s.contourLengths[0] : 0;
    while (n > 1 && s.xs[n - 1] == s.xs[0] && s.ys[n - 1] == s.ys[0]) --n;
    FillPolygonXY(s.xs, s.ys, n, outline);
  }
  void FillPolygonXY(const double* xs, const double* ys, int n, int outline) override {
    if (n < 1) return;
    Primitive p{"fill", {}, m_current, outline};
    for (int i = 0; i < n; ++i) {
      p.values.push_back(xs[i]);
      p.values.push_back(ys[i]);
    }
    primitives.push_back(p);
    // The pixels inside the polygon's bounding box (the tests fill boxes).
    double lo[2] = {*std::min_element(xs, xs + n), *std::min_element(ys, ys + n)};
    double hi[2] = {*std::max_element(xs, xs + n), *std::max_element(ys, ys + n)};
    double dlo[2], dhi[2];
    DeviceFromWorldExact(lo, dlo);
    DeviceFromWorldExact(hi, dhi);
    for (int y = std::max(0, static_cast<int>(std::ceil(dlo[1]))); y <= std::min(m_h - 1, static_cast<int>(dhi[1]));
         ++y)
      for (int x = std::max(0, static_cast<int>(std::ceil(dlo[0]))); x <= std::min(m_w - 1, static_cast<int>(dhi[0]));
           ++x)
        Plot(x, y, m_current.fillColour);
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawDevicePoint(const double*) override {}
  void DrawDeviceLine(double, double, double, double) override {}
  void DrawMarker(const double*, int) override {}
  void BeginPrimitive() override { ++begins; }
  void EndPrimitive() override { ++ends; }

  int Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_w + x)]; }
  const std::vector<int>& Pixels() const { return m_pixels; }
  void SetPixels(int colour) { std::fill(m_pixels.begin(), m_pixels.end(), colour); }

  std::vector<Primitive> primitives;
  int begins = 0;
  int ends = 0;

 private:
  void Plot(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    int& p = m_pixels[static_cast<std::size_t>(y * m_w + x)];
    switch (m_current.drawMode) {
      case 7:
        p ^= colour;
        break;
      case 6:
        p = ~p & 0xFF;
        break;
      default:
        p = colour;
        break;
    }
  }

  int m_w;
  int m_h;
  std::vector<int> m_pixels;
};

// The parts above the graphics library as tests see them: one active view
// with ten saved windows, the document's parameters in a map, and a log of
// every other call in order.
class RecordingDrawServices : public DrawServices {
 public:
  RecordingDrawServices() { m_previous = SetDrawServices(this); }
  ~RecordingDrawServices() override { SetDrawServices(m_previous); }

  bool HasActiveView() override { return view; }
  GraphikOutput* ActiveViewOutput() override { return view ? viewOutput : nullptr; }
  void SetSavedWindow(int32_t n, const Box& box) override {
    if (n >= 0 && n < 10) saved[n] = box;
  }
  int32_t GetSavedWindow(int32_t n, Box& box) override {
    if (n < 0 || n >= 10 || saved[n].IsEmpty()) return 0;
    box = saved[n];
    return 1;
  }
  int32_t SelectSavedWindow(int32_t n, int32_t redraw) override {
    Log("SelectSavedWindow " + std::to_string(n) + " " + std::to_string(redraw));
    if (n < 0 || n >= 10 || saved[n].IsEmpty()) return 0;
    if (n != current && redraw == 1) Log("redraw");
    current = n;
    return 1;
  }
  int32_t GetSavedWindowNumber() override { return current; }
  void SetSavedWindowNumber(int32_t n) override { current = n; }
  std::u16string GetPromptText() override { return prompt; }
  void SetPromptText(std::u16string_view text) override {
    prompt = text;
    prompts.push_back(prompt);
  }
  void PostViewCommand(int32_t id) override { Log("PostViewCommand " + std::to_string(id)); }
  void SetDocumentModified() override { Log("SetDocumentModified"); }
  void UpdateMenuStates() override { Log("UpdateMenuStates"); }
  int32_t MainFrameLeftToolbarSet() override { return toolbarSet; }
  int32_t GetParInt(int32_t id) override { return params.count(id) ? params[id] : 0; }
  void SetParInt(int32_t id, int32_t value) override { params[id] = value; }
  void SetChoiceCount(int32_t id, int32_t count) override { choices[id] = count; }
  void Zng3dRead(CadFile&) override { Log("Zng3dRead"); }
  int32_t Zng3dInsert(CadFile&) override {
    Log("Zng3dInsert");
    return 17;
  }
  void Zng3dWrite(CadFile&) override { Log("Zng3dWrite"); }
  bool Ogl3DReady() override { return oglReady; }
  int32_t Ogl3DPictureFlag() override { return oglPicture; }
  void Ogl3DDrawIntoWindow(GraphikOutput&, const Box&) override { Log("Ogl3DDrawIntoWindow"); }
  void Ogl3DSetViewArea(const Box&, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag) override {
    Log("Ogl3DSetViewArea " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
        std::to_string(y2) + " " + std::to_string(flag));
  }
  void Ogl3DRenderAndShow() override { Log("Ogl3DRenderAndShow"); }
  int32_t LayerColour(int32_t layer) override { return 100 + layer; }
  int32_t LayerLineType(int32_t layer) override { return 200 + layer; }

  void Log(const std::string& line) { log.push_back(line); }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  bool view = true;
  GraphikOutput* viewOutput = nullptr;
  Box saved[10];
  int32_t current = -1;
  std::u16string prompt;
  std::vector<std::u16string> prompts;
  std::map<int32_t, int32_t> params;
  std::map<int32_t, int32_t> choices;
  int32_t toolbarSet = 0;
  bool oglReady = false;
  int32_t oglPicture = 0;
  std::vector<std::string> log;

 private:
  DrawServices* m_previous = nullptr;
};
