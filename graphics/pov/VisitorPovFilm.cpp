#include "graphics/pov/VisitorPovFilm.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "geom/Punkt3D.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"

namespace {

constexpr int32_t kAviFolderSlot = 46;
constexpr int32_t kFilmName = 5597;
constexpr double kDegrees = 57.29577951308232;
constexpr double kHalfPi = 1.5707963467948967;
constexpr int32_t kOpenFailed = 10091;

std::string WithExtension(const std::string& path, const char* ext) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  return stem + ext;
}

}  // namespace

void VisitorPovFilm::Setup() {
  shadows = ParInt(5760, 1) == 2 ? 1 : 0;
  mirror = ParInt(5761, 1) == 2 ? 1 : 0;
  lampPercent = ParDouble(5282, 100);
  ambientPercent = ParDouble(5279, 30);
  diffusePercent = ParDouble(5762, 100);
  // The film's head light moves with the camera: it is in the camera file.
  headLightPercent = 0;
  orthographic = 0;
}

std::string VisitorPovFilm::GetExportFolder() { return GetPfad(kAviFolderSlot); }

void VisitorPovFilm::TakeSceneName() {
  const Parameter* p = FindParameter(kFilmName);
  // POV-Ray reads the scene, its camera file and its settings, and writes
  // the frames, only under names of printable ASCII without quotes: a film
  // named with umlauts or quotes has its scene under a name spelt so.
  scenePath = PovReadableName(p ? p->GetText(0) : std::string());
}

void VisitorPovFilm::GetSun(double& percent, double& x, double& y, double& z) {
  percent = ParDouble(5281, 50);
  x = 0, y = 0, z = 1;
  if (percent <= 0) return;
  const double az = ParDouble(5776, 0), h = ParDouble(5777, 0);
  if (NearlyEqual(h, kHalfPi)) return;
  if (NearlyEqual(h, -kHalfPi)) {
    z = -1;
    return;
  }
  x = std::cos(az);
  y = std::sin(az);
  z = std::tan(h);
  Normalize3DInPlace(x, y, z);
}

void VisitorPovFilm::WriteOutputOptions() {
  WriteLine("// Output-Options");
  WriteLine("/* off-axis");
  WriteLine("+W%d +H%d +SC%lf +EC%lf +SR%lf +ER%lf", ParInt(5143, 320), ParInt(5144, 240), 0.0, 1.0, 0.0, 1.0);
  WriteLine("+FT +UA");
  WriteLine("*/");
}

void VisitorPovFilm::WriteGlobalSettings() {
  WriteLine("#version version;");
  WriteLine("%s", "");
  WriteLine("// GlobalSettings");
  WriteLine("//global_settings { assumed_gamma 2.2 }");
  WriteBackground(CurrentFilmBackground());
  WriteLine("%s", "");
  WriteLine("// trace level");
  WriteLine("global_settings { max_trace_level %d }", ParInt(5764, 16));
  WriteRadiosity(5763, 5817);
}

void VisitorPovFilm::WriteCamera() {
  m_cameraPath = WithExtension(scenePath, ".cam");
  // By its name beside the scene: POV-Ray renders the film in the scene's
  // folder, whose name may hold what a POV-Ray string cannot.
  WriteLine("#include \"%s\"", std::filesystem::path(m_cameraPath).filename().string().c_str());
}

std::string VisitorPovFilm::SettingsPath() const { return WithExtension(m_cameraPath, ".ini"); }

int32_t VisitorPovFilm::WriteCameraFile(const FilmPfad& path, int32_t n) {
  // POV-Ray's numbers take the decimal point whatever the user's locale.
  const std::string previousLocale = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  struct Restore {
    const std::string& locale;
    ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
  } restore{previousLocale};

  std::FILE* f = std::fopen(m_cameraPath.c_str(), "w");
  if (!f) {
    SetPendingError(kOpenFailed, 0, m_cameraPath);
    return 0;
  }
  std::fprintf(f, "// Frame-nr.\n#declare nc = %d;\n#declare ic = clock * nc;\n\n// Camera-arrays\n", n - 1);
  for (const char* name : {"va", "vb", "vu", "vw"}) std::fprintf(f, "#declare %s = array[%d]\n", name, n);
  std::fprintf(f, "\n");
  int32_t i = 0;
  path.WalkFrames(ParInt(5579, 2), ParDouble(5590, 1.2) > 0 ? ParInt(5589, 15) / ParDouble(5590, 1.2) : 0.0,
                  [&](const FilmFrame& frame) {
                    std::fprintf(f, "#declare va[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.eye.x, frame.eye.y,
                                 frame.eye.z);
                    std::fprintf(f, "#declare vb[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.target.x, frame.target.y,
                                 frame.target.z);
                    std::fprintf(f, "#declare vu[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.up.x, frame.up.y,
                                 frame.up.z);
                    std::fprintf(f, "#declare vw[%d] = %6lf;\n\n", i, frame.angle * kDegrees);
                    ++i;
                  });
  double head = ParDouble(5280, 50);
  if (head > 0) {
    head /= 100;
    std::fprintf(f, "// HeadLight\nlight_source {\n   va[ic]\n   color rgb <%.2lf, %.2lf, %.2lf>\n   shadowless\n}\n",
                 head, head, head);
  }
  const double height = ParDouble(5144, 240);
  const double q = height > 0 ? ParDouble(5143, 320) / height : 1.0;
  std::fprintf(f,
               "\n// Camera\ncamera\n{\n   location va[ic]\n   look_at  vb[ic]\n   up       <1, 0, 0>\n"
               "   right    <%lf,0,0>\n   sky      vu[ic]\n   angle    vw[ic]\n}",
               q);
  std::fclose(f);
  const std::string ini = SettingsPath();
  std::FILE* s = std::fopen(ini.c_str(), "w");
  if (!s) {
    SetPendingError(kOpenFailed, 0, ini);
    return 0;
  }
  // Frames as Targa pictures, which POV-Ray writes on every system.
  std::fprintf(s, " Antialias=On\n Antialias_Threshold=0.3\n +W%d +H%d\n", ParInt(5143, 320), ParInt(5144, 240));
  std::fprintf(s, " +SC0.00000 +EC1.000000 +SR0.000000 +ER1.000000\n +FT -UA\n Final_Frame = %d\n", n);
  std::fclose(s);
  return 1;
}
