#include "graphics/pov/VisitorPovFilm.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "geom/Punkt3D.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"
#include "platform/replacefile.h"

namespace {

constexpr int32_t kAviFolderSlot = 46;
constexpr int32_t kFilmName = 5597;
constexpr double kDegrees = 57.29577951308232;
constexpr double kHalfPi = 1.5707963467948967;
constexpr int32_t kWriteFailed = 10090;

// printf onto the end of a text.
__attribute__((format(printf, 2, 3))) void Appendf(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(n) + 1, format, again);
    out.resize(at + static_cast<std::size_t>(n));
  }
  va_end(again);
}

std::string WithExtension(const std::string& path, const char* ext) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  const std::string stem =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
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

  // Both files are written beside their names and replace them whole: a
  // file of that name someone put in the folder is not written through, and
  // one cut short (a full disk) leaves the previous one.
  std::string camera;
  Appendf(camera, "// Frame-nr.\n#declare nc = %d;\n#declare ic = clock * nc;\n\n// Camera-arrays\n", n - 1);
  for (const char* name : {"va", "vb", "vu", "vw"}) Appendf(camera, "#declare %s = array[%d]\n", name, n);
  Appendf(camera, "\n");
  int32_t i = 0;
  path.WalkFrames(
      ParInt(5579, 2), ParDouble(5590, 1.2) > 0 ? ParInt(5589, 15) / ParDouble(5590, 1.2) : 0.0,
      [&](const FilmFrame& frame) {
        Appendf(camera, "#declare va[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.eye.x, frame.eye.y, frame.eye.z);
        Appendf(camera, "#declare vb[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.target.x, frame.target.y,
                frame.target.z);
        Appendf(camera, "#declare vu[%d] = <%.6lf, %.6lf, %.6lf>;\n", i, frame.up.x, frame.up.y, frame.up.z);
        Appendf(camera, "#declare vw[%d] = %6lf;\n\n", i, frame.angle * kDegrees);
        ++i;
      });
  double head = ParDouble(5280, 50);
  if (head > 0) {
    head /= 100;
    Appendf(camera, "// HeadLight\nlight_source {\n   va[ic]\n   color rgb <%.2lf, %.2lf, %.2lf>\n   shadowless\n}\n",
            head, head, head);
  }
  const double height = ParDouble(5144, 240);
  const double q = height > 0 ? ParDouble(5143, 320) / height : 1.0;
  Appendf(camera,
          "\n// Camera\ncamera\n{\n   location va[ic]\n   look_at  vb[ic]\n   up       <1, 0, 0>\n"
          "   right    <%lf,0,0>\n   sky      vu[ic]\n   angle    vw[ic]\n}",
          q);
  if (const int error = tirk::platform::ReplaceFileWith(m_cameraPath, camera); error != 0) {
    SetPendingError(kWriteFailed, error, m_cameraPath);
    return 0;
  }
  const std::string ini = SettingsPath();
  std::string settings;
  // Frames as Targa pictures, which POV-Ray writes on every system.
  Appendf(settings, " Antialias=On\n Antialias_Threshold=0.3\n +W%d +H%d\n", ParInt(5143, 320), ParInt(5144, 240));
  Appendf(settings, " +SC0.00000 +EC1.000000 +SR0.000000 +ER1.000000\n +FT -UA\n Final_Frame = %d\n", n);
  if (const int error = tirk::platform::ReplaceFileWith(ini, settings); error != 0) {
    SetPendingError(kWriteFailed, error, ini);
    return 0;
  }
  return 1;
}
