#pragma once

// What the scene writer's tests share: the model kernel with a document's
// parameters, the export folder of the test's own and the scene read back.

#include "../ModelSceneTest.h"
#include "../RecordingOutput.h"
#include "io/DrawingTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "geom/GeomKernel.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/pov/VisitorPov.h"
#include "kernel/attributes.h"
#include "kernel/material_record.h"
#include "kernel/view_state.h"
#include "graphics/ScreenGeomServices.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/profile.h"
#include "support/TempFile.h"
#include "support/StoreyBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class PovSceneTest : public ModelSceneTest {
 protected:
  void SetUp() override {
    ModelSceneTest::SetUp();
    previousExport = GetPfad(13);
    previousProgram = GetPfad(1);
    // The scene's folder is one the user chose, apart from the program's.
    SetPfad(13, folder.Path().string());
    SetPfad(1, programFolder.Path().string());
    ClearPendingError();
  }
  void TearDown() override {
    SetPfad(13, previousExport);
    SetPfad(1, previousProgram);
    SetStoreyBand({});
    ClearPendingError();
    tirk::platform::ProfileDropCache();
    ModelSceneTest::TearDown();
  }

  // Writes the scene of the output's window; its lines, or none when the
  // writer gave 0.
  std::vector<std::string> Write(GraphikOutput& output, int32_t* result = nullptr) {
    VisitorPov visitor;
    const int32_t r = visitor.WriteScene(output);
    if (result) *result = r;
    scene = visitor.scenePath;
    return r == 1 ? Lines(scene) : std::vector<std::string>{};
  }
  std::vector<std::string> Write() {
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    return Write(output);
  }

  static std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<size_t>(i)] == text) return i;
    return -1;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.compare(0, prefix.size(), prefix) == 0;
    }));
  }

  // Gives every area of a list a material of the colour (and the rest of
  // the record's values).
  static void Paint(int32_t object, int16_t r, int16_t g, int16_t b, int16_t transparency = 0) {
    const int16_t values[5] = {r, g, b, transparency, 0};
    for (int32_t list : {GETATT(object, 12)})
      for (int32_t cursor = list, area = 0; LISNEXT(cursor, area) != 0;) {
        int32_t material = 0;
        PUTFLMAT(material, values, 0);
        PUTATT(area, 20, material);
      }
  }

  TempDir folder{"povscene"};
  TempDir programFolder{"povprogram"};
  std::string scene;
  std::string previousExport, previousProgram;
};

// The triangles of a scene's meshes: three corners each, as POV-Ray reads them.
struct SceneTriangle {
  double p[3][3];
  std::string texture;
};
inline std::vector<SceneTriangle> SceneTriangles(const std::vector<std::string>& lines) {
  std::vector<SceneTriangle> out;
  static const std::regex vec("<(-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)>");
  static const std::regex tex("texture \\{ ([^ ]+) \\} \\}$");
  for (const std::string& l : lines) {
    if (l.rfind("  triangle {", 0) != 0 && l.rfind("  smooth_triangle {", 0) != 0) continue;
    const bool smooth = l[2] == 's';
    SceneTriangle t{};
    int k = 0, n = 0;
    for (auto it = std::sregex_iterator(l.begin(), l.end(), vec); it != std::sregex_iterator() && k < 3; ++it, ++n) {
      if (smooth && n % 2 == 1) continue;  // a corner's normal
      for (int c = 0; c < 3; ++c) t.p[k][c] = std::stod((*it)[c + 1]);
      ++k;
    }
    std::smatch m;
    if (std::regex_search(l, m, tex)) t.texture = m[1];
    out.push_back(t);
  }
  return out;
}
inline double Area(const SceneTriangle& t) {
  const double u[3] = {t.p[1][0] - t.p[0][0], t.p[1][1] - t.p[0][1], t.p[1][2] - t.p[0][2]};
  const double v[3] = {t.p[2][0] - t.p[0][0], t.p[2][1] - t.p[0][1], t.p[2][2] - t.p[0][2]};
  return std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
}
