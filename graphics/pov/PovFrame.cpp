// The frame of a POV-Ray scene: the camera of the view, POV-Ray's output
// options, the global settings with background and radiosity.

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "graphics/GraphikOutput.h"
#include "graphics/pov/VisitorPov.h"
#include "kernel/views.h"
#include "model/pov/PovRadiositySettings.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/film/FilmBackground.h"
#include "platform/folders.h"
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

namespace {

constexpr int kExportSlot = 13;
constexpr int kBackgroundSlot = 47;
constexpr double kDegrees = 57.29577951308232;
constexpr std::size_t kProfileChars = 259;
constexpr std::size_t kPanoramaLineBytes = 512;

Punkt3D ToWorld(double x, double y, double z) {
  Punkt3D w;
  ANSWELT(x, y, z, w.x, w.y, w.z);
  return w;
}

Punkt3D ToView(const Punkt3D& p) {
  Punkt3D v;
  WELTANS(p.x, p.y, p.z, v.x, v.y, v.z);
  return v;
}

// The file open for reading when it is a plain file: a device or a pipe
// named in the user's file (/dev/zero, a FIFO) would give lines without end
// or never open. Null otherwise.
std::FILE* OpenPlainFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::FILE* f = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "r") : nullptr;
  if (!f) ::close(fd);
  return f;
}

std::string ParText(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetText(0) : std::string();
}

}  // namespace

void VisitorPov::Setup() {
  if (view) {
    const Box& w = view->Window();
    window[0] = w.xmin;
    window[1] = w.ymin;
    window[2] = w.xmax;
    window[3] = w.ymax;
  }
  shadows = ParInt(kParPovShadows, 1) == 1 ? 1 : 0;
  mirror = ParInt(kParPovMirror, 1) == 2 ? 1 : 0;
  lampPercent = ParDouble(kParPovOtherLights, 100);
  ambientPercent = ParDouble(kParPovAmbient, 30);
  diffusePercent = ParDouble(kParPovDiffuse, 100);
  headLightPercent = ParDouble(kParPovHeadLight, 50);
  const int32_t k = ParInt(kParViewKind, 0);
  GETZNGEXT(1);
  int32_t projection = 0;
  double z0 = 0, z1 = 0, e[3] = {0, 0, 0};
  GETPROJPAR(projection, z0, z1, e);
  Punkt3D eyeV, targetV, upV, rightV;
  if (k >= 1 && k <= 9 && ((0x1df >> (k - 1)) & 1) != 0) {
    orthographic = 1;
    const double cx = (window[0] + window[2]) * 0.5, cy = (window[1] + window[3]) * 0.5;
    eyeV = {cx, cy, z0 + 1};
    targetV = {cx, cy, z0};
    upV = {cx, cy + 1, z0 + 1};
    rightV = {cx + 1, cy, z0 + 1};
  } else {
    orthographic = 0;
    eyeV = {e[0], e[1], e[2]};
    targetV = {e[0], e[1], 0};
    upV = {e[0], e[1] + 1, e[2]};
    rightV = {e[0] + 1, e[1], e[2]};
  }
  eye = ToWorld(eyeV.x, eyeV.y, eyeV.z);
  target = ToWorld(targetV.x, targetV.y, targetV.z);
  up = ToWorld(upV.x, upV.y, upV.z) - eye;
  right = ToWorld(rightV.x, rightV.y, rightV.z) - eye;
}

std::string VisitorPov::GetExportFolder() { return PovExportFolder(); }

std::string PovReadableName(const std::string& name) {
  static const std::pair<uint32_t, const char*> kSpelt[] = {{0xe4, "ae"}, {0xf6, "oe"}, {0xfc, "ue"}, {0xc4, "Ae"},
                                                            {0xd6, "Oe"}, {0xdc, "Ue"}, {0xdf, "ss"}};
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      out += c < 0x20 || c == 0x7f || c == '"' || c == '\\' ? '_' : static_cast<char>(c);
      ++i;
      continue;
    }
    // One character of the UTF-8 text: its lead byte and what follows.
    const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    uint32_t code = length == 1 ? 0 : c & (0x7fu >> length);
    std::size_t k = 1;
    for (; k < length && i + k < name.size() && (static_cast<unsigned char>(name[i + k]) & 0xc0) == 0x80; ++k)
      code = code << 6 | (static_cast<unsigned char>(name[i + k]) & 0x3f);
    if (k < length) code = 0;
    i += k;
    const char* spelt = "_";
    for (const auto& [from, to] : kSpelt)
      if (code == from) spelt = to;
    out += spelt;
  }
  // Two names that spell the same ("Küche", "Kueche") keep files apart: a
  // name that had to be spelt anew ends in eight hex digits of the name
  // itself (FNV-1a of its bytes).
  if (out != name) {
    uint32_t hash = 2166136261u;
    for (const char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    static const char kHex[] = "0123456789abcdef";
    out += '_';
    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[hash >> shift & 0xf];
  }
  return out;
}

std::string PovExportFolder() {
  std::string s = GetPfad(kExportSlot);
  if (!FolderExists(s)) {
    s = GetPfadAtStart(kExportSlot);
    SetPfad(kExportSlot, s);
  }
  // The program's own folders are no place for a user's pictures, nor is
  // the folder of another drawing: a scene the user put nowhere goes beside
  // the drawing, or into the documents folder while it has no file.
  return GetOutputFolder(kExportSlot);
}

void VisitorPov::TakeSceneName() { scenePath = ParText(kParPovSceneName); }

void VisitorPov::WriteOutputOptions() {
  if (!file || !view) return;
  const Punkt3D v = ToView(eye);
  const double xmin = window[0], ymin = window[1], xmax = window[2], ymax = window[3];
  const double dx = std::max(v.x - xmin, xmax - v.x), dy = std::max(v.y - ymin, ymax - v.y);
  const double x0 = v.x - dx, x1 = v.x + dx, y0 = v.y - dy, y1 = v.y + dy;
  int32_t p0[2], p1[2];
  const double w0[2] = {x0, y0}, w1[2] = {x1, y1};
  view->DeviceFromWorld(p0, w0);
  view->DeviceFromWorld(p1, w1);
  const int32_t f = ParInt(kParPovResolution, 1);
  const int32_t width = f * (p1[0] + 1) - f * p0[0];
  const int32_t height = f * (p1[1] + 1) - f * p0[1];
  const double sc = std::max(0.0, (xmin - x0) / (x1 - x0) - 0.001);
  const double ec = std::min(1.0, (xmax - x0) / (x1 - x0) + 0.001);
  const double sr = std::max(0.0, (y1 - ymax) / (y1 - y0) - 0.001);
  const double er = std::min(1.0, (y1 - ymin) / (y1 - y0) + 0.001);
  WriteLine("// Output-Options");
  WriteLine("/* off-axis");
  WriteLine("+W%d +H%d +SC%lf +EC%lf +SR%lf +ER%lf", width, height, sc, ec, sr, er);
  WriteLine("+FT +UA");
  WriteLine("*/");
}

void VisitorPov::WriteGlobalSettings() {
  WriteLine("#version version;");
  WriteLine("%s", "");
  WriteLine("// GlobalSettings");
  WriteLine("//global_settings { assumed_gamma 2.2 }");
  FilmBackground background;
  background.FromParameters();
  WriteBackground(background);
  WriteLine("%s", "");
  WriteLine("// trace level");
  WriteLine("global_settings { max_trace_level %d }", ParInt(kParPovTraceLevel, 16));
  WriteRadiosity(kParPovRadiosity, kParPovRadiosityQuality);
}

void VisitorPov::WriteBackground(const FilmBackground& b) {
  const double r = b.red / 255.0, g = b.green / 255.0, bl = b.blue / 255.0;
  double t = 1.0;
  if (b.kind == FilmBackground::kPanorama) {
    const std::string folder = GetPfad(kBackgroundSlot);
    const std::string ini = folder + "/PovTex.ini";
    if (FileExists(ini)) {
      std::string value = tirk::platform::ProfileGetString(ini, "PovTex", b.panoramaFile, "");
      if (value.size() > kProfileChars) value.resize(kProfileChars);
      if (!value.empty()) {
        const std::string path = folder + "/" + NormalizePath(value);
        if (std::FILE* f = OpenPlainFile(path)) {
          WriteLine("%s", "");
          WriteLine("// --> Panorama [%s] - [%s]", b.panoramaFile.c_str(), value.c_str());
          CopyLines(f, kPanoramaLineBytes);
          std::fclose(f);
          WriteLine("// <-- Panorama [%s]", b.panoramaFile.c_str());
          t = -1.0;
        }
      }
    }
  }
  if (t >= 0) {
    WriteLine("%s", "");
    WriteLine("#version 3.62;");
    WriteLine("background {rgbt<%f, %f, %f, %f> }", r, g, bl, t);
  }
}

void VisitorPov::WriteRadiosity(int32_t switchId, int32_t selector) {
  if (ParInt(switchId, 1) != 2) return;
  PovRadiositySettings s;
  s.SetPreset(1);
  s.FromParameters(selector);
  WriteLine("%s", "");
  WriteLine("// Radiosity");
  WriteLine("global_settings {");
  WriteLine("   radiosity {");
  WriteLine(s.alwaysSample == 2 ? "      always_sample on" : "      always_sample off");
  WriteLine("      brightness %.3lf", s.brightness);
  WriteLine("      count %d", s.count);
  WriteLine("      error_bound %.3lf", s.errorBound);
  WriteLine("      gray_threshold %.3lf", s.grayThreshold);
  WriteLine("      low_error_factor %.3lf", s.lowErrorFactor);
  WriteLine("      max_sample %.3lf", s.maxSample);
  WriteLine("      nearest_count %d", s.nearestCount);
  WriteLine("      pretrace_end %lf", s.pretraceEnd);
  WriteLine("      pretrace_start %lf", s.pretraceStart);
  WriteLine("      recursion_limit %d", s.recursionLimit);
  WriteLine("   }");
  WriteLine("}");
}

void VisitorPov::WriteCamera() {
  const double xmin = window[0], ymin = window[1], xmax = window[2], ymax = window[3];
  WriteLine("%s", "");
  WriteLine("// Camera");
  WriteLine("camera");
  WriteLine("{");
  if (orthographic == 1) {
    WriteLine("   orthographic");
    WriteLine("   location <%.6lf, %.6lf, %.6lf>", eye.x, eye.y, eye.z);
    WriteLine("   look_at <%.6lf, %.6lf, %.6lf>", target.x, target.y, target.z);
    WriteLine("   up <0, 0, %lf>", -(ymax - ymin));
    WriteLine("   right<%lf,0,0>", -(xmax - xmin));
    WriteLine("   sky <0,0,1>");
  } else {
    WriteLine("   location <%.6lf, %.6lf, %.6lf>", eye.x, eye.y, eye.z);
    WriteLine("   look_at <%.6lf, %.6lf, %.6lf>", target.x, target.y, target.z);
    const Punkt3D v = ToView(eye);
    const double g = std::max(v.x - xmin, xmax - v.x), h = std::max(v.y - ymin, ymax - v.y);
    WriteLine("   up <1, 0, 0>");
    WriteLine("   right<%lf,0,0>", g / h);
    const bool straight = std::fabs(eye.x - target.x) < 1e-6 && std::fabs(eye.y - target.y) < 1e-6;
    WriteLine(straight ? "   sky <0,1,0>" : "   sky <0,0,1>");
    WriteLine("   angle %lf", 2 * std::atan(g / v.z) * kDegrees);
    const double a = xmax - v.x, c = xmin - v.x, d = ymax - v.y, e = ymin - v.y;
    const Punkt3D direction = target - eye + (right * (a + c) + up * (d + e)) * 0.5;
    const Punkt3D u = up * (ymax - ymin), r = right * (xmax - xmin);
    WriteLine("//   location  <%.6lf, %.6lf, %.6lf>", eye.x, eye.y, eye.z);
    WriteLine("//   direction <%.6lf, %.6lf, %.6lf>", direction.x, direction.y, direction.z);
    WriteLine("//   up        <%.6lf, %.6lf, %.6lf>", u.x, u.y, u.z);
    WriteLine("//   right     <%.6lf, %.6lf, %.6lf>", r.x, r.y, r.z);
  }
  WriteLine("}");
}
