// The POV-Ray scene of a view: its sections, meshes, textures, camera and
// output options, written for small models of the test's own.

#include "PovSceneEnv.h"
#include "io/DrawingFileIO.h"
#include "kernel/attributes.h"
#include "model/ALayerTabelle.h"
#include "model/AoWand.h"

#include <sys/stat.h>

#include "app/MessageService.h"
#include "kernel/views.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoMZug.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "model/pov/PovRadiositySettings.h"
#include "params/ParamIds.h"
#include "support/KeptBoxes.h"
#include "support/OtherUser.h"
#include "support/StoreyBand.h"
#include "tests/support/FileSizeLimit.h"

#include <clocale>
#include <cmath>

namespace {

// The order of the scene's sections, by their first lines.
TEST_F(PovSceneTest, EmptyModelWritesEverySectionInOrder) {
  SetParInt(kParPovAmbient, 35);
  const std::vector<std::string> lines = Write();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(scene, (folder / "Tirk3D.pov").string());
  int at = 0;
  for (const char* section : {"// POV scene file.", "/* off-axis", "*/", "", "// Header", "#declare F_A = 0.35;",
                              "#declare F_D = 1.00;", "#declare F_AT = 0.35;", "#declare F_DT = 1.00;",
                              "#version version;", "// GlobalSettings", "// Lights", "// Camera", "// Textures", "",
                              "// Scene"}) {
    const int next = Find(lines, section, at);
    ASSERT_GE(next, at) << "missing or out of order: " << section;
    at = next;
  }
  // Without "TirkPov.inc" in the program folder the options are followed
  // by the header at once; with it, its lines come between them.
  const int options = Find(lines, "*/");
  EXPECT_EQ(lines[static_cast<size_t>(options + 1)], "");
  EXPECT_EQ(lines[static_cast<size_t>(options + 2)], "// Header");
  EXPECT_EQ(Find(lines, "// Textures") + 2, Find(lines, "// Scene"));
  EXPECT_EQ(Find(lines, "// Scene") + 1, static_cast<int>(lines.size()));

  std::ofstream(programFolder / "TirkPov.inc") << "#declare Eins = 1;\r\n#declare Zwei = 2;\n";
  const std::vector<std::string> with = Write();
  const int copied = Find(with, "// TirkPov.inc");
  ASSERT_GT(copied, Find(with, "*/"));
  EXPECT_EQ(with[static_cast<size_t>(copied + 1)], "#declare Eins = 1;");
  EXPECT_EQ(with[static_cast<size_t>(copied + 2)], "#declare Zwei = 2;");
}

// Two solids of one colour share one declaration and get a mesh each;
// their triangles cover the boxes' faces, the sides (drawn from both sides)
// twice. Numbers keep the point in a locale that writes a comma.
// The picture folder "_tmpdib" beside the scene given as a link by another
// user (a folder others may write in): no scene is written and nothing goes
// where the link points; the user's own link is followed.
TEST_F(PovSceneTest, APictureFolderLinkOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another user";
  const std::filesystem::path elsewhere = folder / "woanders";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_symlink(elsewhere, folder / "_tmpdib");
  ASSERT_EQ(::lchown((folder / "_tmpdib").c_str(), kOtherUserId, kOtherUserId), 0);
  RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
  int32_t result = -1;
  EXPECT_TRUE(Write(output, &result).empty());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GetPendingErrorId(), 10091);
  EXPECT_FALSE(std::filesystem::exists(folder / "Tirk3D.pov"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  ClearPendingError();
  ASSERT_EQ(::lchown((folder / "_tmpdib").c_str(), ::geteuid(), ::getegid()), 0);
  EXPECT_FALSE(Write(output, &result).empty());
  EXPECT_EQ(result, 1);
}

TEST_F(PovSceneTest, SolidsBecomeMeshesOfTheirFacesTriangles) {
  const int32_t a = AddSolid(0, 0, 0, 2, 1, 3, 1);
  const int32_t b = AddSolid(5, 0, 0, 1, 1, 1, 1);
  Paint(a, 200, 100, 50);
  Paint(b, 200, 100, 50);
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.utf8");
  const std::vector<std::string> lines = Write();
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Count(lines, "#declare Rgb_200_100_50 = texture{"), 1);
  EXPECT_EQ(Find(lines, "  pigment { color rgbt<0.784314, 0.392157, 0.196078, 0.000000> }"),
            Find(lines, "#declare Rgb_200_100_50 = texture{") + 1);
  EXPECT_EQ(Count(lines, "mesh {   // Voll, "), 2);
  EXPECT_EQ(Count(lines, "hollow hollow_on}   // "), 2);
  double area[2] = {0, 0};
  for (const SceneTriangle& t : SceneTriangles(lines)) {
    EXPECT_EQ(t.texture, "Rgb_200_100_50");
    area[t.p[0][0] < 4 ? 0 : 1] += Area(t);
  }
  EXPECT_NEAR(area[0], 2 * 2 * (2 * 3 + 1 * 3) + 2 * 2, 1e-5);
  EXPECT_NEAR(area[1], 2 * 4 + 2, 1e-5);
  if (german) {
    const std::regex comma("[0-9],[0-9]{6}");
    for (const std::string& l : lines) EXPECT_FALSE(std::regex_search(l, comma)) << l;
  }
}

// The texture keys of the surface materials: colour, then transparency and
// reflection (with mirroring on) and the structure; numbers count every key.
TEST_F(PovSceneTest, TextureKeysAndDeclarations) {
  VisitorPov v;
  struct Case {
    int16_t rgb[3], transparency, reflection, structure;
    float depth, scale;
    int32_t mirror;
    const char* id;
  } cases[] = {
      {{10, 20, 30}, 0, 0, 0, 0, 0, 0, "Rgb_10_20_30"},
      {{10, 20, 30}, 0, 40, 0, 0, 0, 1, "Rgb_10_20_30_0_40"},
      {{10, 20, 30}, 0, 40, 0, 0, 0, 0, "Rgb_10_20_30"},
      {{10, 20, 30}, 30, 0, 1, 0.5f, 2.0f, 0, "Rgb_10_20_30_30_0_1_0_500_2_000"},
      {{10, 20, 30}, 0, 0, 1, -0.5f, 2.0f, 0, "Rgb_10_20_30_1_-0_500_2_000"},
  };
  for (const Case& c : cases) {
    AoPar::FlMat m;
    m.SetColour(c.rgb[0], c.rgb[1], c.rgb[2]);
    m.transparency = c.transparency;
    m.reflection = c.reflection;
    m.structure = c.structure;
    m.structureDepth = c.depth;
    m.structureScale = c.scale;
    v.mirror = c.mirror;
    v.DeclareTexture(m, 0);
    EXPECT_EQ(PovCurrentTexture, c.id);
  }
  EXPECT_EQ(PovTextureKeys.at("Rgb_10_20_30"), 1);
  EXPECT_EQ(PovTextureKeys.at("Rgb_10_20_30_0_40"), 2);
  EXPECT_EQ(PovTextureKeys.size(), 4u);
  PovTextureKeys.clear();
}

// A declaration as POV-Ray reads it: the finish by version, reflection
// and the normal of a structure.
TEST_F(PovSceneTest, DeclarationOfAReflectingStructuredMaterial) {
  TempFile out("decl", ".pov");
  VisitorPov v;
  v.file = std::fopen(out.Name().c_str(), "w");
  v.mirror = 1;
  AoPar::FlMat m;
  m.SetColour(255, 0, 0);
  m.reflection = 40;
  m.structure = 2;
  m.structureDepth = 0.25f;
  m.structureScale = 4.0f;
  v.DeclareTexture(m, 1);
  v.DeclareTexture(m, 1);
  std::fclose(v.file);
  v.file = nullptr;
  PovTextureKeys.clear();
  EXPECT_EQ(Lines(out.Name()), (std::vector<std::string>{
                                   "",
                                   "#declare Rgb_255_0_0_0_40_2_0_250_4_000 = texture{",
                                   "  pigment { color rgbt<1.000000, 0.000000, 0.000000, 0.000000> }",
                                   "  normal {crackle 0.250 scale 4.000}",
                                   "   #if (version < 3.7 )",
                                   "     finish { reflection 0.40 ambient F_A*0.60 diffuse F_D*0.60 }",
                                   "   #else",
                                   "     finish { reflection 0.40 emission F_A*0.60 diffuse F_D*0.60 }",
                                   "   #end",
                                   "}",
                               }));
}

// Degenerate triangles never reach the mesh; a sliver is kept when its
// corners' texts differ; an element without triangles leaves no text.
TEST_F(PovSceneTest, DegenerateTrianglesAreDropped) {
  TempFile out("tri", ".pov");
  VisitorPov v;
  v.file = std::fopen(out.Name().c_str(), "w");
  PovCurrentTexture = "T";
  v.BeginMesh("Voll", 1, 2);
  v.WriteTriangle({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, nullptr);  // two equal corners
  v.EndMesh();
  v.BeginMesh("Voll", 3, 4);
  // Normal 0.0005 long: the third corner 0.0005 off the line.
  v.WriteTriangle({0, 0, 0}, {1, 0, 0}, {0.5, 0.0005, 0}, nullptr);
  // Normal 1e-7 long: corners 1e-7 apart print alike.
  v.WriteTriangle({0, 0, 0}, {1, 0, 0}, {0, 1e-7, 0}, nullptr);
  const double uv[6] = {0, 0, 1, 0, 0, 1};
  const double n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  v.SetVertexNormals(n, 1);
  v.WriteTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, nullptr);
  v.SetVertexNormals(nullptr, 0);
  v.WriteTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, uv);
  v.EndMesh();
  std::fclose(v.file);
  v.file = nullptr;
  EXPECT_EQ(Lines(out.Name()),
            (std::vector<std::string>{
                "",
                "mesh {   // Voll, 3, 4",
                "  triangle { <0.000000, 0.000000, 0.000000>, <1.000000, 0.000000, 0.000000>, <0.500000, 0.000500, "
                "0.000000> texture { T } }",
                "  smooth_triangle { <0.000000, 0.000000, 0.000000>, <0.000000, 0.000000, 1.000000>, <1.000000, "
                "0.000000, 0.000000>, <0.000000, 0.000000, 1.000000>, <0.000000, 1.000000, 0.000000>, <0.000000, "
                "0.000000, 1.000000>texture { T } }",
                "  triangle { <0.000000, 0.000000, 0.000000>, <1.000000, 0.000000, 0.000000>, <0.000000, 1.000000, "
                "0.000000> uv_vectors <0.000000, 0.000000>, <1.000000, 0.000000>, <0.000000, 1.000000> texture { T "
                "} }",
                "hollow hollow_on}   // 3, 4",
            }));
  PovCurrentTexture.clear();
}

// The corners are written as printf's "%.6lf" writes them, also where the
// millionths lie on a half, for negative numbers that round to zero and for
// large ones.
TEST_F(PovSceneTest, CornersAreWrittenAsPrintfWritesThem) {
  const double values[] = {0.0,      -0.0,        1.85,          -0.0000004, 0.0000005,   2.0000005, 1e-7,
                           -1e-7,     123456.789,  -98765.4321,   4.1e9,      -7.25e12,    3.5e16,    1.0 / 3.0,
                           2.675,     1234.0000015, 0.1 + 0.2,    -2.5e-6,    999999.9999995};
  TempFile out("numbers", ".pov");
  VisitorPov v;
  v.file = std::fopen(out.Name().c_str(), "w");
  PovCurrentTexture = "T";
  v.BeginMesh("Voll", 1, 2);
  for (double a : values) v.WriteTriangle({a, 0, 0}, {a, 1, 0}, {a, 0, 1}, nullptr);
  v.EndMesh();
  std::fclose(v.file);
  v.file = nullptr;
  const std::vector<std::string> lines = Lines(out.Name());
  ASSERT_EQ(lines.size(), std::size(values) + 3);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    char expected[512];
    std::snprintf(expected, sizeof expected, "  triangle { <%.6lf, 0.000000, 0.000000>, ", values[i]);
    EXPECT_EQ(lines[i + 2].compare(0, std::strlen(expected), expected), 0) << lines[i + 2];
  }
  PovCurrentTexture.clear();
}

// Walls in one run become one mesh under the run's label, numbered 0 and
// the run's record; each wall alone would have had its own.
TEST_F(PovSceneTest, ARunOfWallsIsOneMesh) {
  AddWallChain(0, 0, 1);
  const std::vector<std::string> lines = Write();
  EXPECT_EQ(Count(lines, "mesh {   // MZUG, 0, "), 1);
  EXPECT_EQ(Count(lines, "mesh {   // "), 1);
  EXPECT_EQ(Count(lines, "hollow hollow_on}   // 0, "), 1);
  EXPECT_GT(SceneTriangles(lines).size(), 12u);
}

// A solid through the storey's height range: its mesh holds the caps at
// both limits in the section colour, before the close line; outside the
// range a solid is left out, its texture included.
TEST_F(PovSceneTest, CutSolidsAreClosedByCapsAndOthersLeftOut) {
  const int32_t cut = AddSolid(0, 0, 0, 2, 1, 3, 1);
  const int32_t above = AddSolid(5, 0, 5, 1, 1, 1, 1);
  Paint(cut, 0, 0, 255);
  Paint(above, 0, 255, 0);
  SetParInt(5304, 255);
  SetParInt(5305, 0);
  SetParInt(5306, 0);
  SetStoreyBand({1, 1.0, 2.0});
  const std::vector<std::string> lines = Write();
  SetStoreyBand({});
  EXPECT_EQ(Count(lines, "#declare Rgb_0_255_0"), 0);
  EXPECT_EQ(Count(lines, "#declare Rgb_255_0_0 = texture{"), 1);
  EXPECT_EQ(Count(lines, "mesh {   // Voll, "), 1);
  double caps = 0, sides = 0;
  for (const SceneTriangle& t : SceneTriangles(lines)) {
    EXPECT_GE(std::min({t.p[0][2], t.p[1][2], t.p[2][2]}), 1 - 1e-9);
    EXPECT_LE(std::max({t.p[0][2], t.p[1][2], t.p[2][2]}), 2 + 1e-9);
    (t.texture == "Rgb_255_0_0" ? caps : sides) += Area(t);
  }
  EXPECT_NEAR(caps, 2 * 2, 1e-5);
  EXPECT_NEAR(sides, 2 * (2 + 1) * 2 * 1, 1e-5);
}

// The camera and POV-Ray's crop of the view's window. A perspective whose
// eye stands over the window's centre crops nothing; with the eye on the
// window's left edge the picture is twice as wide and its right half is
// taken. Looking straight down the sky is the y axis.
TEST_F(PovSceneTest, PerspectiveCameraAndOffAxisCrop) {
  SetParInt(kParViewKind, 6);
  SetParInt(kParPovResolution, 2);
  services_.doubleParams.push_back({32, 3.0});  // the projection switch: central
  struct Case {
    double eyeX;
    const char* crop;
  } cases[] = {
      {1, "+W202 +H162 +SC0.000000 +EC1.000000 +SR0.000000 +ER1.000000"},
      {-4, "+W400 +H162 +SC0.499000 +EC1.000000 +SR0.000000 +ER1.000000"},
  };
  for (const Case& c : cases) {
    CALLG.view.eye[0] = c.eyeX;
    CALLG.view.eye[1] = 1;
    CALLG.view.eye[2] = 10;
    const std::vector<std::string> lines = Write();
    const int options = Find(lines, "/* off-axis");
    ASSERT_GE(options, 0);
    EXPECT_EQ(lines[static_cast<size_t>(options + 1)], c.crop);
    const int camera = Find(lines, "// Camera");
    char location[80];
    std::snprintf(location, sizeof location, "   location <%.6f, 1.000000, 10.000000>", c.eyeX);
    EXPECT_EQ(Find(lines, location, camera), camera + 3);
    EXPECT_GE(Find(lines, "   sky <0,1,0>", camera), 0);
    EXPECT_EQ(Find(lines, "   orthographic", camera), -1);
  }
  CALLG.view.eye[0] = CALLG.view.eye[1] = CALLG.view.eye[2] = 0;
}

// The parallel top view: POV-Ray's orthographic camera over the window,
// its up and right the negative height and width.
TEST_F(PovSceneTest, ParallelCameraCoversTheWindow) {
  SetParInt(kParViewKind, 1);
  const std::vector<std::string> lines = Write();
  const int camera = Find(lines, "// Camera");
  ASSERT_GE(camera, 0);
  EXPECT_EQ(lines[static_cast<size_t>(camera + 3)], "   orthographic");
  EXPECT_GE(Find(lines, "   up <0, 0, -8.000000>", camera), 0);
  EXPECT_GE(Find(lines, "   right<-10.000000,0,0>", camera), 0);
  // The head light stands at the camera, parallel to the view.
  const int head = Find(lines, "// HeadLight");
  ASSERT_GE(head, 0);
  EXPECT_EQ(lines[static_cast<size_t>(head + 4)], "   parallel");
}

// Lights, background and radiosity from the parameters.
TEST_F(PovSceneTest, LightsBackgroundAndRadiosityFollowTheParameters) {
  SetParInt(kParPovHeadLight, 0);
  SetParInt(kParPovShadows, 1);
  SetParInt(kParBackgroundKind, 2);
  SetParInt(kParBackgroundRed, 255);
  SetParInt(kParBackgroundGreen, 0);
  SetParInt(kParBackgroundBlue, 0);
  std::vector<std::string> lines = Write();
  EXPECT_EQ(Find(lines, "// HeadLight"), -1);
  const int sun = Find(lines, "// Sonne");
  ASSERT_GE(sun, 0);
  EXPECT_EQ(lines[static_cast<size_t>(sun + 6)], "//   shadowless");
  const int background = Find(lines, "background {rgbt<1.000000, 0.000000, 0.000000, 1.000000> }");
  ASSERT_GE(background, 2);
  EXPECT_EQ(lines[static_cast<size_t>(background - 1)], "#version 3.62;");
  EXPECT_EQ(Find(lines, "// Radiosity"), -1);

  SetParInt(kParPovSun, 0);
  SetParInt(kParPovRadiosity, 2);
  SetParInt(kParPovRadiosityQuality, 4);
  PovRadiositySettings quality;
  quality.SetPreset(4);
  quality.ToParameters(5816);
  lines = Write();
  EXPECT_EQ(Find(lines, "// Sonne"), -1);
  const int radiosity = Find(lines, "// Radiosity");
  ASSERT_GE(radiosity, 0);
  EXPECT_EQ(lines[static_cast<size_t>(radiosity + 3)], "      always_sample on");
  EXPECT_EQ(lines[static_cast<size_t>(radiosity + 5)], "      count 400");
  EXPECT_EQ(lines[static_cast<size_t>(radiosity + 11)], "      pretrace_end 0.005000");
}

// The model's lamps: a point light with its glowing sphere, a spot with
// its cone and disc, an area light as a grid of point lights sharing its
// intensity; the shadow line follows the switch, the colour word's bytes
// give colour and power.
TEST_F(PovSceneTest, LampsOfTheModel) {
  const auto lamp = [&](int32_t kind, Punkt3D at, Punkt3D second, int32_t colour, double angle) {
    int32_t record = 0;
    PUTLQUSP(record, 1, kind, NewPoint(at.x, at.y, at.z), NewPoint(second.x, second.y, second.z), colour, angle, 0);
    int32_t obj = 0;
    NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
    ADDOBJ(obj);
  };
  lamp(2, {1, 2, 3}, {1, 2, 3.3}, Ao::PackLightColour(255, 255, 255, 255), 0);
  lamp(1, {0, 0, 4}, {0, 0, 0}, Ao::PackLightColour(0, 0, 0, 0), 1.0471975511965976);
  lamp(-2, {5, 5, 5}, {5, 5, 6}, 0, 0);  // switched off
  const int32_t corners[4] = {NewPoint(0, 0, 3), NewPoint(2.5, 0, 3), NewPoint(2.5, 0.4, 3), NewPoint(0, 0.4, 3)};
  int32_t area = 0;
  PUTLQUFLACH(area, 1, 1, Ao::PackLightColour(255, 0, 0, 100), corners, 0);
  ADDOBJ(area);
  SetParInt(kParPovOtherLights, 50);
  SetParInt(kParPovShadows, 1);
  const std::vector<std::string> lines = Write();
  const int point = Find(lines, "// Pointlight");
  ASSERT_GE(point, 0);
  EXPECT_EQ(lines[static_cast<size_t>(point + 3)], "  color rgb <0.500000, 0.500000, 0.500000> * 25.50");
  EXPECT_EQ(lines[static_cast<size_t>(point + 6)], "//  shadowless");
  EXPECT_EQ(lines[static_cast<size_t>(point + 9)], "      <0, 0, 0>, 0.300000");
  EXPECT_EQ(lines[static_cast<size_t>(point + 14)], "  translate <1.000000, 2.000000, 3.000000>");
  const int spot = Find(lines, "// Spotlight");
  ASSERT_GE(spot, 0);
  EXPECT_EQ(lines[static_cast<size_t>(spot + 3)], "  color rgb <0.000000, 0.000000, 0.000000> * 0.00");
  EXPECT_EQ(lines[static_cast<size_t>(spot + 5)], "  radius 24.000000");
  EXPECT_EQ(lines[static_cast<size_t>(spot + 6)], "  falloff 30.000000");
  EXPECT_EQ(lines[static_cast<size_t>(spot + 9)], "  point_at <0.000000, 0.000000, -4.000000>");
  EXPECT_EQ(lines[static_cast<size_t>(spot + 13)],
            "      <0.000000, 0.000000, -4.000000>, <0.000000, 0.000000, -1.000000> 2.309401");
  EXPECT_EQ(Count(lines, "// Pointlight"), 1) << "the light switched off is left out";
  const int grid = Find(lines, "// Arealight");
  ASSERT_GE(grid, 0);
  std::vector<std::string> translates;
  for (size_t i = static_cast<size_t>(grid); i < lines.size() && lines[i] != "// Camera"; ++i)
    if (lines[i].rfind("  translate", 0) == 0) translates.push_back(lines[i]);
  EXPECT_EQ(translates, (std::vector<std::string>{"  translate <0.416667, 0.200000, 3.000000>",
                                                  "  translate <1.250000, 0.200000, 3.000000>",
                                                  "  translate <2.083333, 0.200000, 3.000000>"}));
  EXPECT_EQ(Find(lines, "  color rgb <0.166667, 0.000000, 0.000000> * 10.00", grid), grid + 3);
  EXPECT_EQ(Count(lines, "    polygon {"), 1);
}

// A panorama background named in the pictures' "PovTex.ini" is copied in
// place of the background line.
TEST_F(PovSceneTest, PanoramaBackgroundIsCopiedFromTheUsersFile) {
  const std::string previous = GetPfad(47);
  SetPfad(47, folder.Path().string());
  std::ofstream(folder / "PovTex.ini") << "[PovTex]\nberge.jpg=berge.inc\n";
  std::ofstream(folder / "berge.inc") << "sky_sphere { pigment { rgb <0,0,1> } }\n";
  SetParInt(kParBackgroundKind, 5);
  FindParameter(kParPanoramaFile)->SetText("berge.jpg");
  const std::vector<std::string> lines = Write();
  SetPfad(47, previous);
  const int copied = Find(lines, "// --> Panorama [berge.jpg] - [berge.inc]");
  ASSERT_GE(copied, 0);
  EXPECT_EQ(lines[static_cast<size_t>(copied + 1)], "sky_sphere { pigment { rgb <0,0,1> } }");
  EXPECT_EQ(lines[static_cast<size_t>(copied + 2)], "// <-- Panorama [berge.jpg]");
  EXPECT_EQ(Count(lines, "background {"), 0);
}

// A panorama include that is no plain file (a pipe that no one writes, a
// device without end) is not copied: the plain background is written and
// the scene ends.
TEST_F(PovSceneTest, APanoramaThatIsNoPlainFileIsNotCopied) {
  const std::string previous = GetPfad(47);
  SetPfad(47, folder.Path().string());
  ASSERT_EQ(::mkfifo((folder / "rohr.inc").c_str(), 0600), 0);
  SetParInt(kParBackgroundKind, 5);
  FindParameter(kParPanoramaFile)->SetText("berge.jpg");
  for (const char* include : {"rohr.inc", "../../../../../../../../../../dev/zero"}) {
    SCOPED_TRACE(include);
    std::ofstream(folder / "PovTex.ini") << "[PovTex]\nberge.jpg=" << include << "\n";
    tirk::platform::ProfileDropCache();
    const std::vector<std::string> lines = Write();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(Find(lines, "// --> Panorama [berge.jpg] - [" + std::string(include) + "]"), 0);
    EXPECT_EQ(Count(lines, "background {"), 1);
  }
  SetPfad(47, previous);
}

// A named scene that exists is replaced only when the user says so; a No
// leaves the old files and writes nothing, silently.
TEST_F(PovSceneTest, ANamedSceneIsReplacedOnlyAfterAsking) {
  FindParameter(kParPovSceneName)->SetText("szene");
  std::ofstream(folder / "szene.pov") << "alt\n";
  std::ofstream(folder / "szene.bmp") << "alt\n";
  {
    KeptBoxes no;
    no.answer = kBoxNo;
    int32_t result = -1;
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    EXPECT_TRUE(Write(output, &result).empty());
    EXPECT_EQ(result, 0);
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_NE(no.texts[0].find("szene.pov"), std::string::npos);
  }
  EXPECT_EQ(GetPendingErrorId(), kMsgSilent);
  EXPECT_EQ(Lines((folder / "szene.pov").string()), (std::vector<std::string>{"alt"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "_tmpdib"));
  {
    const KeptBoxes yes;
    EXPECT_FALSE(Write().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "szene.bmp"));
  EXPECT_EQ(GetPendingErrorId(), 0);
}

// A previous scene is written over and leaves nothing of its longer text;
// a second name of another file or a link in the scene's place is replaced,
// never written through.
TEST_F(PovSceneTest, APreviousSceneIsWrittenOverWithoutATraceAndLinksAreNotFollowed) {
  AddWallChain(0, 0, 1);
  const std::vector<std::string> fresh = Write();
  ASSERT_GT(Count(fresh, "  triangle {"), 0);
  const std::filesystem::path path = folder / "Tirk3D.pov", other = folder / "other.txt";
  std::ofstream(path) << std::string(300000, 'x') << "\n";
  EXPECT_EQ(Write(), fresh);
  std::ofstream(other) << "keep\n";
  std::filesystem::remove(path);
  std::filesystem::create_hard_link(other, path);
  EXPECT_EQ(Write(), fresh);
  EXPECT_EQ(Lines(other.string()), (std::vector<std::string>{"keep"}));
  std::filesystem::remove(path);
  std::filesystem::create_symlink(other, path);
  EXPECT_EQ(Write(), fresh);
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Lines(other.string()), (std::vector<std::string>{"keep"}));
}

// A scene that does not reach the disk whole is a failure with the write
// error's message; nothing of it stays for POV-Ray to render, and a
// previous scene stays whole.
TEST_F(PovSceneTest, AScenePartlyWrittenFailsAndKeepsThePreviousScene) {
  AddWallChain(0, 0, 1);
  const std::vector<std::string> previous = Write();
  ASSERT_GT(previous.size(), 30u);
  const std::filesystem::path path = folder / "Tirk3D.pov";
  ASSERT_GT(std::filesystem::file_size(path), 2048u);
  AddWallChain(0, 3, 1);
  for (const bool over : {true, false}) {
    if (!over) std::filesystem::remove(path);
    // No file of the process may grow beyond 1 KB while the scene is written.
    FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Set());
    int32_t result = -1;
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    const std::vector<std::string> lines = Write(output, &result);
    limit.Lift();
    EXPECT_EQ(result, 0) << over;
    EXPECT_TRUE(lines.empty()) << over;
    EXPECT_EQ(GetPendingErrorId(), 10090) << over;
    if (over)
      EXPECT_EQ(Lines(path.string()), previous);
    else
      EXPECT_FALSE(std::filesystem::exists(path));
    // The working file is gone as well.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      EXPECT_NE(entry.path().extension(), ".TMP") << entry.path();
    ClearPendingError();
  }
}

// A read-only scene is refused with the open error before anything is
// asked or removed: the scene and the picture of its last run stay.
TEST_F(PovSceneTest, AReadOnlySceneIsRefusedAndKept) {
  for (const char* name : {"", "szene"}) {
    FindParameter(kParPovSceneName)->SetText(name);
    const std::filesystem::path path = folder / (std::string(*name ? name : "Tirk3D") + ".pov");
    const std::filesystem::path picture = std::filesystem::path(path).replace_extension(".bmp");
    std::ofstream(path) << "alt\n";
    std::ofstream(picture) << "bild\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    KeptBoxes boxes;
    boxes.answer = kBoxYes;
    int32_t result = -1;
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    EXPECT_TRUE(Write(output, &result).empty()) << name;
    EXPECT_EQ(result, 0) << name;
    EXPECT_TRUE(boxes.texts.empty()) << name;
    EXPECT_EQ(GetPendingErrorId(), 10091) << name;
    EXPECT_EQ(Lines(path.string()), (std::vector<std::string>{"alt"})) << name;
    EXPECT_EQ(Lines(picture.string()), (std::vector<std::string>{"bild"})) << name;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ClearPendingError();
  }
}

// A read-only picture or companion of the last run is not removed for the
// next: it stays, with the write error that names it, and the scene stays
// as it was; a writable one beside it goes.
TEST_F(PovSceneTest, AReadOnlyCompanionOfTheLastRunIsKept) {
  AddWallChain(0, 0, 1);
  std::vector<std::string> previous = Write();
  ASSERT_GT(previous.size(), 30u);
  const std::filesystem::path scene = folder / "Tirk3D.pov";
  for (const char* ext : {".tga", ".bmp", ".ini", ".cam"}) {
    const std::filesystem::path kept = std::filesystem::path(scene).replace_extension(ext);
    std::ofstream(kept) << "alt\n";
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    AddWallChain(0, 3, 1);
    int32_t result = -1;
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    EXPECT_TRUE(Write(output, &result).empty()) << ext;
    EXPECT_EQ(result, 0) << ext;
    EXPECT_EQ(GetPendingErrorId(), 10090) << ext;
    EXPECT_EQ(GetPendingMessage().text, kept.string()) << ext;
    EXPECT_EQ(Lines(kept.string()), (std::vector<std::string>{"alt"})) << ext;
    EXPECT_EQ(Lines(scene.string()), previous) << ext;
    ClearPendingError();
    // Made writable again, it goes with the next scene.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    previous = Write();
    EXPECT_EQ(Lines(scene.string()), previous) << ext;
    EXPECT_FALSE(std::filesystem::exists(kept)) << ext;
    ClearPendingError();
  }
}

}  // namespace

// A lamp and a box inside a placed library symbol stand in the scene where
// the symbol puts them.
TEST_F(PovSceneTest, ALampAndABoxInAPlacedSymbolAreWrittenAtTheirPlacedPositions) {
  int32_t record = 0;
  PUTLQUSP(record, 1, 2, NewPoint(0.5, 0.5, 0.5), NewPoint(0.5, 0.5, 0.7), Ao::PackLightColour(255, 255, 255, 255),
           0, 0);
  int32_t lamp = 0;
  NEWOBJ(lamp, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
  Ao::BibSym symbol;
  symbol.lower = NewPoint(0, 0, 0);
  symbol.upper = NewPoint(1, 1, 1);
  symbol.base = NewPoint(0, 0, 0);
  MemPutWString(symbol.name, u"LAMPEN");
  MemPutWString(symbol.description, u"Leuchte");
  // A box of the symbol's own, outside the drawing's list.
  const int32_t drawing = SETOBJLIS(0);
  const int32_t box = AddSolid(0.1, 0.1, 0, 0.8, 0.8, 0.3, 1);
  SETOBJLIS(drawing);
  symbol.members = LISPUSH(LISPUSH(0, box), lamp);
  const int32_t definition = symbol.Insert();
  // Placed 10 to the right and turned a quarter round the vertical.
  const double corners[8][3] = {{10, 0, 0}, {10, 1, 0}, {9, 1, 0}, {9, 0, 0},
                                {10, 0, 1}, {10, 1, 1}, {9, 1, 1}, {9, 0, 1}};
  int32_t points[8];
  for (int k = 0; k < 8; ++k) points[k] = NewPoint(corners[k][0], corners[k][1], corners[k][2]);
  int32_t placed = 0;
  PUTBIBQUAD(placed, 1, 5, 6, definition, points, 0);
  ADDOBJ(placed);
  SetParInt(kParPovOtherLights, 50);
  const std::vector<std::string> lines = Write();
  const int point = Find(lines, "// Pointlight");
  ASSERT_GE(point, 0);
  EXPECT_EQ(lines[static_cast<size_t>(point + 9)], "      <0, 0, 0>, 0.200000");
  EXPECT_EQ(lines[static_cast<size_t>(point + 14)], "  translate <9.500000, 0.500000, 0.500000>");
  // The box stands where the placement puts it: x from 9.1 to 9.9.
  EXPECT_EQ(Count(lines, "mesh {   // Voll, "), 1);
  double area = 0;
  for (const SceneTriangle& t : SceneTriangles(lines)) {
    for (const auto& corner : t.p) {
      EXPECT_GE(corner[0], 9.1 - 1e-6);
      EXPECT_LE(corner[0], 9.9 + 1e-6);
      EXPECT_GE(corner[1], 0.1 - 1e-6);
      EXPECT_LE(corner[1], 0.9 + 1e-6);
    }
    area += Area(t);
  }
  EXPECT_NEAR(area, 2 * (4 * 0.8 * 0.3) + 2 * 0.8 * 0.8, 1e-5);  // as a solid of the drawing's own is written
}

// The sample house's walls cut the holes of their openings into the scene
// only while the opening is shown: on a layer switched off, the wall is
// written whole, as it is drawn.
TEST_F(PovSceneTest, AnOpeningOnALayerSwitchedOffCutsNoHole) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_TEST_DATA_DIR "/../../samples") / "haus.3d"));
  std::vector<int32_t> openings;
  for (int32_t walls = GETOBJLIS(), wall = 0; MemListNext(walls, wall);) {
    const ObjRef r(wall, 0);
    if (r.objClass != Ao::Wand::kObjClass || r.typeCode != Ao::Wand::kTypeCode) continue;
    for (int32_t cursor = GETATT(wall, 6), holder = 0; MemListNext(cursor, holder);)
      openings.push_back(GETATT(holder, 18));
  }
  ASSERT_FALSE(openings.empty());
  const auto triangles = [&] {
    int n = 0;
    for (const std::string& line : Write()) n += line.find("triangle") != std::string::npos;
    return n;
  };
  const int withHoles = triangles();
  ASSERT_GT(withHoles, 0);
  // The openings on a layer of their own, which is then switched off: the
  // switch keeps their layer numbers complemented.
  ALayer layer;
  layer.name = u"Fenster";
  const int32_t own = g_LayerTable.Add(layer);
  ASSERT_GT(own, 0);
  for (const int32_t o : openings) PUTATT(o, 1, own);
  EXPECT_EQ(triangles(), withHoles) << "moved to a shown layer, the holes stay";
  g_LayerTable.SetOff(own, 1);
  for (const int32_t o : openings) PUTATT(o, 1, ~own);
  EXPECT_LT(triangles(), withHoles) << "whole walls take fewer triangles than walls with holes";
}
