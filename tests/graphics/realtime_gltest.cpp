// The real-time view's way into the engine, drawn headless into an EGL
// pbuffer through the engine library itself.

#include "AmipFile.h"
#include "HoledEll.h"
#include "RecordingOutput.h"
#include "engine/GlContextFixture.h"
#include "PbufferSurface.h"
#include "io/DrawingTestEnv.h"

#include "app/ErrorReport.h"
#include "commands/Cmd_GeschossAuswahl.h"
#include "commands/GraphikInput.h"
#include "commands/SceneCommands.h"
#include "commands/film/FilmHost.h"
#include "commands/film/OglFilmProduction.h"
#include "commands/film/QuietFilmHost.h"
#include "io/film/AviFile.h"
#include "model/film/FilmPfad.h"
#include "params/Parameter.h"
#include "app/PathTable.h"
#include "engine/APIs/TirkAPI.h"
#include "engine/APIs/TirkTextures.h"
#include "graphics/MPic32.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/TriangleOutput.h"
#include "graphics/VisitorRender.h"
#include "graphics/realtime/AMipKonvert.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/LightmapBridge.h"
#include "graphics/RealtimeView.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/OglFilm.h"
#include "graphics/realtime/OglTexture.h"
#include "graphics/realtime/SectionOverlay.h"
#include "kernel/views.h"
#include "model/LayerHost.h"
#include "model/StoreyUndo.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/module_body.h"
#include "kernel/attributes.h"
#include "kernel/material_record.h"
#include "kernel/texture_map.h"
#include "graphics/ScreenGeomServices.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "support/TempFile.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "params/film/FilmBackground.h"
#include "support/StoreyBand.h"
#include "tests/model/film/StraightWalk.h"

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/graphics/ModelDumpOps.h"
#include "tests/support/SamplesDir.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

vexatest::GlContext& Context() { return vexatest::ProcessContext<kWidth, kHeight>(); }

class RealtimeGl : public HoledEllTest {
 protected:
  void SetUp() override {
    HoledEllTest::SetUp();
    InstallScreenGeomServices();
    ASSERT_TRUE(Context().valid()) << Context().error();
    surface = std::make_unique<vexatest::PbufferSurface>(Context());
    view.Attach(surface.get());
    ASSERT_EQ(view.IsActive(), 1);
    ClearPendingError();
  }
  void TearDown() override {
    view.Detach();
    EngineBridge::ResetSceneError();
    ClearPendingError();
    SetGeomKernel(nullptr);
    HoledEllTest::TearDown();
  }

  // Looking down at the box of x0..x1, y0..y1 from above z, one unit of the
  // world being 1 / scale pixels.
  void LookDown(double cx, double cy, double z, double scale) {
    EngineBridge::SetViewport(0, 0, kWidth, kHeight);
    EngineBridge::SetBackgroundColour(0, 0, 0, 1);
    EngineBridge::SetOrthogonalProjection(cx - kWidth / 2.0 * scale, cx + kWidth / 2.0 * scale,
                                          cy - kHeight / 2.0 * scale, cy + kHeight / 2.0 * scale, 0.1, 1000);
    EngineBridge::SetCamera(cx, cy, z, cx, cy, z - 1, 0, 1, 0);
  }
  std::vector<uint8_t> Frame() {
    EngineBridge::RenderBegin();
    EngineBridge::Render();
    EngineBridge::RenderEnd();
    return Context().readPixels();
  }
  static bool Lit(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
  }
  // The lit pixels of a picture seen by LookDown(3, ..., 0.1) whose centres
  // lie strictly between x0 and x1 in the model.
  static int LitBetween(const std::vector<uint8_t>& rgba, double x0, double x1) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double wx = 3 + (x + 0.5 - kWidth / 2.0) * 0.1;
        if (wx > x0 && wx < x1 && Lit(rgba, x, y)) ++n;
      }
    return n;
  }

  std::unique_ptr<vexatest::PbufferSurface> surface;
  Ogl3D view;
};

const double kUp[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
const double kTex[6] = {0, 0, 1, 0, 0.5, 1};
const float kWhite[3] = {1, 1, 1};

TEST(RealtimeBridge, StoredTriangleLimitsAreCorrected) {
  const std::array<std::array<int32_t, 2>, 6> cases{{{3000000, 1000032},
                                                    {10000064, 1000032},
                                                    {10000000, 10000000},
                                                    {50, 100},
                                                    {101, 101},
                                                    {-5, 100}}};
  for (const auto& c : cases) EXPECT_EQ(EngineBridge::TriangleLimitOf(c[0]), c[1]) << c[0];
}

// Over the budget the build stops with 10318 and the number added so far,
// and adds nothing more until the error is reset; the faces added are drawn.
TEST_F(RealtimeGl, FullBudgetStopsTheSceneAndKeepsWhatWasAdded) {
  tirk_set_triangle_count_limit(100);
  for (int i = 0; i < 101; ++i) {
    // Overlapping triangles a tenth apart along x.
    const double x = i * 0.1;
    const double p[9] = {x, 0, 0, x + 1, 0, 0, x, 1, 0};
    EngineBridge::AddTriangle(1, p, kUp, kTex, kWhite, 0, nullptr);
  }
  EXPECT_EQ(EngineBridge::TriangleCount(), 100);
  EXPECT_EQ(EngineBridge::SceneError(), EngineBridge::kSceneTooLarge);
  EXPECT_EQ(GetPendingMessage().id, 10318);
  EXPECT_EQ(GetPendingMessage().value, 100);
  const double q[12] = {20, 0, 0, 21, 0, 0, 21, 1, 0, 20, 1, 0};
  const double t8[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  EngineBridge::AddMirror(2, q, nullptr, t8, kWhite, 0, 0.5f, nullptr);
  EXPECT_EQ(EngineBridge::TriangleCount(), 100);

  // The 100 triangles cover x 0..10.9, ten pixels a unit.
  LookDown(5, 0.5, 10, 0.1);
  const auto rgba = Frame();
  EXPECT_TRUE(Lit(rgba, 80 - 45, 60));
  EXPECT_TRUE(Lit(rgba, 80 + 45, 60));
  EXPECT_FALSE(Lit(rgba, 80, 60 + 20));
  tirk_set_triangle_count_limit(EngineBridge::kDefaultTriangleLimit);
}

// A shader texture lights each pixel with light 0 seen from the eye and
// colours it by the base texel with the detail texel added less a half; a
// normal map tilts the lit normal. The expected colours are worked out here
// from the light the engine set up and the texels given.
TEST_F(RealtimeGl, ShaderTexturesMixBaseDetailAndBumpPerPixel) {
  // 2 x 2 pictures, BGRA, rows bottom-up.
  std::vector<uint8_t> base = {40, 40, 200, 255, 200, 40, 40, 255, 40, 200, 40, 255, 120, 120, 120, 255};
  std::vector<uint8_t> detail(16, 160), flat(16), tilted(16);
  for (int i = 0; i < 4; ++i) {
    const uint8_t f[4] = {255, 128, 128, 255}, t[4] = {255, 128, 255, 255};
    std::copy(f, f + 4, flat.begin() + 4 * i);
    std::copy(t, t + 4, tilted.begin() + 4 * i);
  }
  const auto picture = [](std::vector<uint8_t>& px) {
    return tirk_register_texture_bgra(px.data(), 2, 2, true, true, "shader test");
  };
  EngineBridge::Texture b = picture(base), d = picture(detail), n = picture(flat), t = picture(tilted);
  struct Case {
    EngineBridge::Texture detail, normal;
    double tilt;  // cosine of the lit normal's angle to the face normal
  };
  const Case cases[] = {{nullptr, nullptr, 1}, {d, nullptr, 1}, {d, n, 1}, {nullptr, t, std::sqrt(0.5)}};
  for (const Case& c : cases) {
    EngineBridge::Texture shader = tirk_create_shader_texture(b, c.detail, 1.0f, nullptr, 1.0f, c.normal, 1.0f, 1.0f);
    ASSERT_NE(shader, nullptr);
    EngineBridge::ClearDataset(view.dataset);
    const double p[2][9] = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}};
    const double st[2][6] = {{0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 0, 1}};
    for (int k = 0; k < 2; ++k) EngineBridge::AddTriangle(1, p[k], kUp, st[k], kWhite, 0, shader);
    // Pixel centres on the texel centres.
    LookDown(0.505, 0.505, 10, 0.01);
    const auto rgba = Frame();
    float ambient[4], diffuse[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // The centres of the four texels, a quarter from the eye's foot.
    for (int texel = 0; texel < 4; ++texel) {
      const int tx = texel % 2, ty = texel / 2;
      const int x = kWidth / 2 + (tx ? 24 : -26), y = kHeight / 2 + (ty ? 24 : -26);
      const double lit = c.tilt * 10 / std::sqrt(2 * 0.255 * 0.255 + 100);
      for (int channel = 0; channel < 3; ++channel) {
        double colour = base[4 * texel + 2 - channel] / 255.0;
        if (c.detail) colour += 160 / 255.0 - 0.5;
        const double want = std::clamp((ambient[channel] + lit * diffuse[channel]) * colour, 0.0, 1.0) * 255;
        const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4 + channel;
        // (the tilted normal leans towards or away from the eye by up to a
        // degree and a half: 2.5 % more or less light)
        EXPECT_NEAR(rgba[at], want, c.tilt < 1 ? 2.5 + 0.025 * want : 2.5) << "texel " << texel << " channel " << channel << " detail "
                                         << (c.detail != nullptr) << " normal " << (c.normal != nullptr);
      }
    }
    EngineBridge::ClearDataset(view.dataset);
    tirk_delete_texture32(shader);
  }
  // Components and factors by key; a plain texture is no shader texture.
  EngineBridge::Texture shader = tirk_create_shader_texture(b, d, 2.0f, nullptr, 1.0f, nullptr, 0.5f, 3.0f, 0.25f);
  EXPECT_EQ(tirk_get_shader_texture_float(shader, 0x10011), 2.0f);
  EXPECT_EQ(tirk_get_shader_texture_float(shader, 0x10015), 0.25f);
  EXPECT_EQ(tirk_get_shader_texture_float(shader, 0x10016), 0.0f);
  EXPECT_EQ(tirk_get_shader_texture_CoreTexture(shader, 0x10002), d);
  EXPECT_TRUE(tirk_set_shader_texture_float(shader, 0x10013, 2.0f));
  EXPECT_EQ(tirk_get_shader_texture_float(shader, 0x10013), 2.0f);
  EXPECT_FALSE(tirk_set_shader_texture_CoreTexture(b, 0x10002, d));
  EXPECT_FALSE(tirk_set_shader_texture_float(b, 0x10011, 1.0f));
  tirk_delete_texture32(shader);
  for (EngineBridge::Texture texture : {b, d, n, t}) tirk_delete_texture32(texture);
}

// The window given at the near distance reaches the engine at unit
// distance: the same picture as the engine's own call with those values.
TEST_F(RealtimeGl, CentralWindowIsScaledToUnitDistance) {
  const double p[9] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
  EngineBridge::AddTriangle(1, p, kUp, kTex, kWhite, 0, nullptr);
  EngineBridge::SetViewport(0, 0, kWidth, kHeight);
  EngineBridge::SetCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);
  EngineBridge::SetPerspectiveProjection(-2, 2, -1.5, 1.5, 4, 100);
  const auto bridged = Frame();
  tirk_perspective_projection(-0.5, 0.5, -0.375, 0.375, 4, 100);
  const auto direct = Frame();
  EXPECT_EQ(bridged, direct);
  EXPECT_TRUE(Lit(bridged, kWidth / 2, kHeight / 2));
}

// Degenerate triangles never reach the engine; reflecting faces above
// 0.001 become mirrors, which count against the budget like triangles.
TEST_F(RealtimeGl, ViewDropsDegenerateTriangles) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, n[3] = {0, 0, 1};
  view.SetMaterial(1, 1, 1, 0, 0);
  view.DrawTriangle(1, a, b, b, n, n, n);
  EXPECT_EQ(EngineBridge::TriangleCount(), 0);
  view.DrawTriangle(1, a, b, c, n, n, n);
  view.SetMaterial(1, 1, 1, 0, 0.0011);
  view.DrawTriangle(1, a, c, b, n, n, n);
  EXPECT_EQ(EngineBridge::TriangleCount(), 2);

  // Drawn directly, every triangle is drawn at once, degenerate or not, and
  // the colour is given again only after the material changed.
  view.directDrawing = 1;
  const auto counts = [&] {
    return std::array<int32_t, 3>{surface->colours, surface->triangles, EngineBridge::TriangleCount()};
  };
  view.SetMaterial(1, 0, 0, 0, 0);
  view.DrawTriangle(1, a, b, b, n, n, n);
  view.DrawTriangle(1, a, b, c, n, n, n);
  EXPECT_EQ(counts(), (std::array<int32_t, 3>{1, 2, 2}));
  view.SetMaterial(1, 0, 0, 0, 0);
  view.DrawTriangle(1, a, b, c, n, n, n);
  EXPECT_EQ(counts(), (std::array<int32_t, 3>{1, 3, 2}));
  view.SetMaterial(0, 1, 0, 0, 0);
  view.DrawTriangle(1, a, b, c, n, n, n);
  EXPECT_EQ(counts(), (std::array<int32_t, 3>{2, 4, 2}));
  view.directDrawing = 0;
}

// The sample house built as the view's scene and seen from above: the lit
// pixels span the box of the render visitor's own triangles.
TEST_F(RealtimeGl, SampleHouseSceneCoversItsTrianglesBox) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  struct BoxSink : FaceSink {
    void SetColor(double, double, double, double, double) override {}
    void SetTexture(int32_t, int32_t, const Punkt3D&) override {}
    void SetBothSides(int32_t) override {}
    void DrawTriangle(int32_t, const Punkt3D c[3], const Punkt3D[3]) override {
      for (int i = 0; i < 3; ++i) {
        lo = {std::min(lo[0], c[i].x), std::min(lo[1], c[i].y), std::min(lo[2], c[i].z)};
        hi = {std::max(hi[0], c[i].x), std::max(hi[1], c[i].y), std::max(hi[2], c[i].z)};
      }
    }
    std::array<double, 3> lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
  } box;
  {
    VisitorRender visitor(box);
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) visitor.VisitObject(obj, 0);
  }
  ASSERT_LT(box.lo[0], box.hi[0]);

  EXPECT_EQ(view.BuildScene(), 1);
  EXPECT_EQ(view.SceneState(), 1);
  EXPECT_GT(EngineBridge::TriangleCount(), 100);
  const double cx = (box.lo[0] + box.hi[0]) / 2, cy = (box.lo[1] + box.hi[1]) / 2;
  const double scale = std::max((box.hi[0] - box.lo[0]) / (kWidth - 20), (box.hi[1] - box.lo[1]) / (kHeight - 20));
  LookDown(cx, cy, box.hi[2] + 10, scale);
  const auto rgba = Frame();
  int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Lit(rgba, x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  EXPECT_NEAR(x0, kWidth / 2.0 + (box.lo[0] - cx) / scale, 2);
  EXPECT_NEAR(x1, kWidth / 2.0 + (box.hi[0] - cx) / scale, 2);
  EXPECT_NEAR(y0, kHeight / 2.0 + (box.lo[1] - cy) / scale, 2);
  EXPECT_NEAR(y1, kHeight / 2.0 + (box.hi[1] - cy) / scale, 2);

  // The same view captured into a picture twice the window's size: the
  // house's box doubles.
  MPic32 picture;
  ASSERT_EQ(picture.Create(2 * kWidth, 2 * kHeight), 1);
  view.RenderToPicture(picture, 0, 0, 2 * kWidth - 1, 2 * kHeight - 1, false);
  int px0 = 2 * kWidth, px1 = -1;
  for (int x = 0; x < 2 * kWidth; ++x) {
    const uint8_t* p = picture.Bits() + (static_cast<size_t>(kHeight) * 2 * kWidth + x) * 4;
    if (p[0] + p[1] + p[2] > 0) {
      px0 = std::min(px0, x);
      px1 = std::max(px1, x);
    }
  }
  EXPECT_NEAR(px0, kWidth + 2 * (box.lo[0] - cx) / scale, 4);
  EXPECT_NEAR(px1, kWidth + 2 * (box.hi[0] - cx) / scale, 4);

  // Emptying the scene leaves the background alone.
  view.ClearScene();
  EXPECT_EQ(view.SceneState(), 0);
  const auto empty = Frame();
  EXPECT_EQ(std::count_if(empty.begin(), empty.end(), [](uint8_t v) { return v != 0 && v != 255; }), 0);
  EXPECT_FALSE(Lit(empty, kWidth / 2, kHeight / 2));
}

// The document's parameters and the storey height range for one test.
class SectionSettings {
 public:
  SectionSettings(double low, double high) {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    SetStoreyBand({1, low, high});
  }
  ~SectionSettings() {
    SetStoreyBand({});
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  SectionSettings(const SectionSettings&) = delete;
  SectionSettings& operator=(const SectionSettings&) = delete;

 private:
  ParamTable table;
  ParamTable* previous = nullptr;
};

// Solids and walls crossing the storey height range are closed at its
// limits by caps in the section colour (red here, the faces blue). Seen
// from above and from below, ten pixels a unit with every edge on a pixel
// boundary, the caps cover exactly their plan area: an L-shaped solid with
// a 1 x 1 opening through it (18 - 1) and a 6 x 1 wall.
TEST_F(RealtimeGl, CutBodiesAreClosedByCapsInTheSectionColour) {
  InstallModelDrawOps();  // the height-range test measures the edges
  AddHoledEll();
  AddWall(0, 6, 0, 6, 1, 3, 1);
  const int16_t blue[5] = {0, 0, 255, 0, 0};
  int32_t faceMaterial = 0;
  PUTFLMAT(faceMaterial, blue, 0);
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls == 5) PUTATT(obj, 20, faceMaterial);
  }

  constexpr double kScale = 0.1, kCx = 3, kCy = 3;
  struct Counts {
    int capL = 0, capWall = 0, faces = 0;
  };
  // Rows below world y 5 hold the solid, those above it the wall; seen
  // from below the picture is mirrored in y.
  const auto count = [&](double eyeZ) {
    EngineBridge::SetViewport(0, 0, kWidth, kHeight);
    EngineBridge::SetBackgroundColour(0, 0, 0, 1);
    EngineBridge::SetOrthogonalProjection(-kWidth / 2.0 * kScale, kWidth / 2.0 * kScale, -kHeight / 2.0 * kScale,
                                          kHeight / 2.0 * kScale, 0.1, 1000);
    const double look = eyeZ > 0 ? -1 : 1;
    EngineBridge::SetCamera(kCx, kCy, eyeZ, kCx, kCy, eyeZ + look, 0, look < 0 ? 1 : -1, 0);
    const auto rgba = Frame();
    Counts c;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* q = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        const double worldY = kCy + (y + 0.5 - kHeight / 2.0) * kScale;
        if (q[0] > 20 && q[1] < 10 && q[2] < 10)
          ++(worldY < 5 ? c.capL : c.capWall);
        else if (q[2] > 20 && q[0] < 10)
          ++c.faces;
      }
    return c;
  };
  struct Case {
    bool range;
    double eyeZ;
    int capL, capWall;
  } cases[] = {
      {true, 10, 1700, 600},
      {true, -10, 1700, 600},
      {false, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", eye at " << c.eyeZ);
    SectionSettings settings(1, 2);
    if (!c.range) SetStoreyBand({});
    FindParameter(5304)->SetInt(255);
    FindParameter(5305)->SetInt(0);
    FindParameter(5306)->SetInt(0);
    view.ClearScene();
    ASSERT_EQ(view.BuildScene(), 1);
    const Counts seen = count(c.eyeZ);
    EXPECT_EQ(seen.capL, c.capL);
    EXPECT_EQ(seen.capWall, c.capWall);
    // Without the range the tops show instead (the opening is not cut
    // into the hand-made top face).
    if (!c.range) {
      EXPECT_EQ(seen.faces, 1800 + 600);
    }
  }
}

// Switching an element off (deleting it) takes its faces and caps out of
// the built scene, switching it on again brings them back, without a new
// scene: each picture equals that of a scene built anew from the model as
// it then is. Two solids 2 x 2 x 3 side by side, cut open by the height
// range [1, 2], seen from above.
TEST_F(RealtimeGl, SwitchedOffElementsLeaveTheSceneWithoutARebuild) {
  InstallModelDrawOps();
  SetCurrentRealtimeView(&view);
  SectionSettings settings(1, 2);
  FindParameter(5304)->SetInt(255);
  const int32_t left = AddSolid(0, 0, 0, 2, 2, 3, 1);
  AddSolid(4, 0, 0, 2, 2, 3, 1);
  const auto frame = [&] {
    LookDown(3, 1, 10, 0.1);
    return Frame();
  };
  const auto rebuilt = [&] {
    view.ClearScene();
    EXPECT_EQ(view.BuildScene(), 1);
    return frame();
  };

  const auto both = rebuilt();
  EXPECT_EQ(LitBetween(both, 0, 2), 400);
  EXPECT_EQ(LitBetween(both, 4, 6), 400);
  AUSOBJ(left);
  EXPECT_EQ(view.SceneState(), 1);
  const auto without = frame();
  EXPECT_EQ(LitBetween(without, 0, 2), 0);
  EXPECT_EQ(LitBetween(without, 4, 6), 400);
  EINOBJ(left);
  const auto again = frame();
  EXPECT_EQ(again, both);

  AUSOBJ(left);
  EXPECT_EQ(without, frame());
  EXPECT_EQ(without, rebuilt());
  SetCurrentRealtimeView(nullptr);
}

// The scene holds the storeys shown when it was built: a storey chosen
// while the view shows the drawing, storeys changed (the storey sheet's OK)
// and that change undone each take it away, through the layer host the
// program installs, so that the view builds the storey as it now is; the
// picture then is that of the chosen storey alone. "EG" reaches from 0 to
// 3, "OG" above it; a solid stands in each, seen from above.
TEST_F(RealtimeGl, TheSceneFollowsTheChosenAndTheChangedStoreys) {
  InstallModelDrawOps();
  SetCurrentRealtimeView(&view);
  SectionSettings settings(0, 3);
  SceneLayerHost layers;
  LayerHost* previousLayers = SetLayerHost(&layers);
  FindParameter(5304)->SetInt(255);
  AGeschoss upper;
  upper.name = u"OG";
  upper.number = 1;
  upper.floorLevel = 3;
  upper.wallHeight = 3;
  g_CurStoreyTable->Add(&upper, true);
  g_CurStoreyTable->SetCurrent(0);
  AddSolid(0, 0, 0, 2, 2, 3, 1);
  AddSolid(4, 0, 3.5, 2, 2, 2, 1);
  const auto litIn = [&](double x0, double x1) {
    if (view.SceneState() == 0) {
      EXPECT_EQ(view.BuildScene(), 1);
    }
    LookDown(3, 1, 10, 0.1);
    return LitBetween(Frame(), x0, x1);
  };
  // All storeys.
  EXPECT_EQ(litIn(0, 2), 400);
  EXPECT_EQ(litIn(4, 6), 400);

  ASSERT_TRUE(MakeStoreyCurrent(1));
  EXPECT_EQ(view.SceneState(), 0);
  EXPECT_EQ(litIn(0, 2), 400);
  EXPECT_EQ(litIn(4, 6), 0);

  // "EG"'s walls made 6 high, as the storey sheet writes its tables back:
  // its band takes in the upper solid.
  const int32_t saved = SaveStoreyTables();
  g_CurStoreyTable->GetGeschoss(1)->wallHeight = 6;
  SelectStoreyTable(GetCurStoreyTableIndex());
  RecordStoreyChange(saved);
  EXPECT_EQ(view.SceneState(), 0);
  EXPECT_EQ(litIn(4, 6), 400);
  SwapSavedStoreyTables(saved);
  EXPECT_EQ(view.SceneState(), 0);
  EXPECT_EQ(litIn(4, 6), 0);
  FreeSavedStoreyTables(saved);

  SetLayerHost(previousLayers);
  SetCurrentRealtimeView(nullptr);
}

// The progress values an update shows.
class RecordedProgress : public RealtimeProgress {
 public:
  void Open(int32_t id) override { opened = id; }
  void Show(int32_t percent) override { shown.push_back(percent); }
  bool KeepGoing() override { return true; }
  void Close() override {}
  int32_t opened = 0;
  std::vector<int32_t> shown;
};

// A solid on the eight corners (bottom, then top, each counter-clockwise).
int32_t SolidOn(ElementServices& services, const std::array<int32_t, 8>& p) {
  using sectiontest::Face;
  using sectiontest::Line;
  int32_t bottom[4], top[4], side[4];
  for (int i = 0; i < 4; ++i) {
    bottom[i] = Line(p[i], p[(i + 1) % 4], 3);
    top[i] = Line(p[4 + i], p[4 + (i + 1) % 4], 3);
    side[i] = Line(p[i], p[4 + i], 3);
  }
  int32_t faces[6] = {Face(1, {bottom[0], bottom[1], bottom[2], bottom[3]}), Face(1, {top[0], top[1], top[2], top[3]})};
  for (int i = 0; i < 4; ++i) faces[2 + i] = Face(3, {bottom[i], side[(i + 1) % 4], top[i], side[i]});
  for (int i = 0; i < 4; ++i)
    for (int32_t edge : {bottom[i], top[i], side[i]}) DELRECOBJ(edge);
  int32_t list = 0;
  for (int i = 5; i >= 0; --i) list = LISPUSH(list, faces[i]);
  services.intParams = {{7, 1}, {16, 0}};
  int32_t obj = 0;
  VOLLNEU(list, obj);
  ADDOBJ(obj);
  return obj;
}

// An update takes out and adds again the changed solid and the one that
// shares its moved corners, and only those: the picture is the one of a
// scene built anew, and the third solid's triangles are not added again.
// With three objects to update the progress shows 33 and 66.
TEST_F(RealtimeGl, UpdateRebuildsTheElementsOnTheChangedPoints) {
  InstallModelDrawOps();
  InstallModelDumpOps();
  SetCurrentRealtimeView(&view);
  RecordedProgress progress;
  SetRealtimeProgress(&progress);
  SectionSettings settings(1, 2);
  FindParameter(5304)->SetInt(255);
  FindParameter(5157)->SetInt(4);
  // Two solids side by side on the shared points at x 2, a third apart.
  std::array<int32_t, 12> p{};
  for (int i = 0; i < 6; ++i) {
    const double x = i < 3 ? 2.0 * i : 2.0 * (5 - i);
    const double y = i < 3 ? 0 : 2;
    p[i] = sectiontest::Pt(x, y, 0);
    p[6 + i] = sectiontest::Pt(x, y, 3);
  }
  const int32_t left = SolidOn(services_, {p[0], p[1], p[4], p[5], p[6], p[7], p[10], p[11]});
  const int32_t right = SolidOn(services_, {p[1], p[2], p[3], p[4], p[7], p[8], p[9], p[10]});
  for (int32_t point : p) PKTLOES(point);
  const int32_t apart = AddSolid(6, 0, 0, 2, 2, 3, 1);
  const auto frame = [&] {
    LookDown(4, 1, 10, 0.1);
    return Frame();
  };
  EXPECT_EQ(view.BuildScene(), 1);
  const int32_t all = EngineBridge::TriangleCount();
  const auto before = frame();

  // The shared top corners go down: both solids' tops slope, below where
  // their old tops were.
  for (int32_t point : {p[7], p[10]}) {
    double x = 0, y = 0, z = 0;
    PktMemGet(point, x, y, z);
    PktMemSet(point, x, y, z - 2);
  }
  int32_t changes = List({left, 0, 0, 0});
  PostUpdateScene(&changes);
  GraphikInput input;
  Cmd_OglUpdateScene update;
  EXPECT_EQ(update.Start(input, 0, 0), 0);
  EXPECT_EQ(view.SceneState(), 1);
  EXPECT_EQ(FindParameter(5157)->GetInt(), 4);
  EXPECT_EQ(PendingChangeList(), 0);
  EXPECT_EQ(progress.opened, 13541);
  const int32_t added = EngineBridge::TriangleCount() - all;
  const auto updated = frame();
  EXPECT_NE(updated, before);
  // What the two solids alone add.
  view.AddObject(left);
  view.AddObject(right);
  EXPECT_EQ(EngineBridge::TriangleCount() - all - added, added);
  EXPECT_GT(added, 0);
  view.ClearScene();
  EXPECT_EQ(view.BuildScene(), 1);
  EXPECT_EQ(frame(), updated);

  // The same object twice is marked once; three objects to update.
  DELLIS(changes);
  changes = List({left, 0, 0, 0, left, 0, 0, 0, apart, 0, 0, 0});
  progress.shown.clear();
  PostUpdateScene(&changes);
  EXPECT_EQ(update.Start(input, 0, 0), 0);
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{0, 33, 66}));
  EXPECT_EQ(frame(), updated);
  DELLIS(changes);
  SetRealtimeProgress(nullptr);
  SetCurrentRealtimeView(nullptr);
}

// The section faces of a section view lie over the frame: the L-shaped
// solid cut at the upper depth limit covers its plan area less the
// opening's (17 square units, 1700 pixels; its outline, drawn on the edges,
// may take up to a pixel row along them), the opening shows the frame, and
// so does everything else: a blue triangle beside the solid stays blue.
TEST_F(RealtimeGl, SectionFacesAreLaidOverTheFrame) {
  InstallModelDrawOps();
  RecordingDrawServices services;
  services.params = {{5031, 7}, {5079, 3}, {5080, 1}, {5491, 5}};
  ResetSectionCache(1);
  AddHoledEll();
  SETANSGRENZ(1, -10.0, 1.5);
  BuildSectionCache();
  ASSERT_EQ(SectionCacheInfo().records, 1);

  const double blueTriangle[9] = {8, 0, 0, 10, 0, 0, 8, 2, 0};
  const float blue[3] = {0, 0, 1};
  EngineBridge::AddTriangle(1, blueTriangle, kUp, kTex, blue, 0, nullptr);
  // Ten pixels a unit, the window x -3..13, y -4..8.
  view.SetupView(Box(-3, -4, 13, 8), 0, 0, kWidth - 1, kHeight - 1, 0);
  LookDown(5, 2, 10, 0.1);
  EngineBridge::RenderBegin();
  EngineBridge::Render();
  view.DrawSectionOverlay();
  EngineBridge::RenderEnd();
  const auto rgba = Context().readPixels();
  const auto at = [&](double x, double y) {
    const int px = static_cast<int>((x + 3) / 0.1), py = static_cast<int>((y + 4) / 0.1);
    const uint8_t* q = &rgba[(static_cast<size_t>(py) * kWidth + px) * 4];
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  const std::array<int, 3> fill = at(0.55, 0.55), black{0, 0, 0};
  ASSERT_NE(fill, black);
  EXPECT_EQ(at(1.5, 1.5), black);  // the opening
  EXPECT_EQ(at(4.5, 3.0), black);  // beside the L's short arm
  EXPECT_EQ(at(8.5, 0.5)[2] > 100 && at(8.5, 0.5)[0] < 50, true);
  int filled = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* q = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      const std::array<int, 3> c{q[0], q[1], q[2]};
      const double wx = -3 + (x + 0.5) * 0.1, wy = -4 + (y + 0.5) * 0.1;
      if (c == fill) ++filled;
      const bool inBox = wx > -0.2 && wx < 6.2 && wy > -0.2 && wy < 4.2;
      if (c != black && !inBox && !(wx > 7.9)) ++outside;
    }
  EXPECT_GE(filled, 1700 - 240) << filled;
  EXPECT_LE(filled, 1700) << filled;
  EXPECT_EQ(outside, 0);
  ResetSectionCache(1);
}

// Walking moves eye and target together and applies the camera (a redraw
// is posted); only the central perspective of the render display walks.
TEST_F(RealtimeGl, WalkingMovesTheCameraOnlyInTheRenderedPerspective) {
  RecordingDrawServices services;
  const double eye[3] = {1, 2, 10}, target[3] = {1, 2, 0}, up[3] = {0, 1, 0};
  auto distance = [](const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); };
  view.camera.Set(eye, target, up);
  view.eyeDistance = 3;

  services.params[5031] = 1;
  services.params[5157] = 4;
  view.WalkMove(0, -5);
  EXPECT_EQ(distance(view.camera.eye, eye), 0);
  services.params[5031] = 6;
  services.params[5157] = 1;
  view.WalkLevel();
  EXPECT_EQ(distance(view.camera.target, target), 0);
  EXPECT_TRUE(services.log.empty());

  services.params[5157] = 4;
  view.WalkMove(0, -5);  // backwards: the eye distance stays
  EXPECT_NEAR(distance(view.camera.eye, eye), 5, 1e-9);
  EXPECT_NEAR(distance(view.camera.target, target), 5, 1e-9);
  EXPECT_NEAR(distance(view.camera.eye, view.camera.target), 10, 1e-9);
  EXPECT_EQ(view.eyeDistance, 3);
  view.WalkMove(0, 5);  // forwards by more than the eye distance
  EXPECT_NEAR(distance(view.camera.eye, eye), 0, 1e-9);
  EXPECT_EQ(view.eyeDistance, 0.1);
  ASSERT_FALSE(services.log.empty());
  EXPECT_EQ(services.log.back(), "PostViewCommand 1017");

  // Looking straight down, levelling turns the view to +y.
  view.camera.Set(eye, target, up);
  view.WalkLevel();
  EXPECT_EQ(view.camera.target[0], 1);
  EXPECT_EQ(view.camera.target[1], 3);
  EXPECT_EQ(view.camera.target[2], 10);
  EXPECT_EQ(view.camera.up[2], 1);

  // A quarter turn of a level view: clockwise seen from above.
  EXPECT_EQ(view.WalkTurn(M_PI / 2, 0, 0), 1);
  EXPECT_NEAR(view.camera.target[0] - view.camera.eye[0], 1, 1e-12);
  EXPECT_NEAR(view.camera.target[1] - view.camera.eye[1], 0, 1e-12);
  EXPECT_NEAR(view.camera.up[2], 1, 1e-12);
}

// The frustum of a film frame follows the buffer's shape, and its far plane
// lies beyond the farthest corner of the model's extent.
TEST(FilmFrame, FrustumFollowsTheBufferAndFarLiesBeyondTheExtent) {
  Ogl_Film film(nullptr, 640, 480);
  double f[4];
  film.Frustum(1.0471975511965976, 1, f);
  EXPECT_NEAR(f[0], -0.5773502691896257, 1e-15);
  EXPECT_NEAR(f[1], 0.5773502691896257, 1e-15);
  EXPECT_NEAR(f[2], -0.4330127018922193, 1e-15);
  EXPECT_NEAR(f[3], 0.4330127018922193, 1e-15);
  // An empty model's extent is all 0: the far plane is the eye's distance
  // from the origin on.
  const double eye[3] = {3, 4, 12};
  EXPECT_DOUBLE_EQ(film.FarDistance(eye, 1), 1 + 0.1 + 13);
  const double extent[6] = {-1, 2, 0, 4, 0, 12};
  std::copy(extent, extent + 6, film.extent);
  EXPECT_DOUBLE_EQ(film.FarDistance(eye, 2), 2 + 0.1 + std::hypot(4, 4, 12));
  // A frame without a buffer does nothing.
  film.RenderFrame(eye, eye, eye, 1, 1);
  EXPECT_EQ(film.extentValid, 0);
}

// Lit pixels' box (x0, x1, y0, y1) of an RGBA picture of width pixels a
// row, in its first columns; x1 < x0 when none. Rendered pixels are opaque.
std::array<int, 4> LitBox(const uint8_t* rgba, int width, int height, int columns) {
  std::array<int, 4> box{width, -1, height, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < columns; ++x) {
      const uint8_t* q = rgba + (static_cast<size_t>(y) * width + x) * 4;
      if (q[3] == 255 && q[0] + q[1] + q[2] > 30) {
        box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y), std::max(box[3], y)};
      }
    }
  return box;
}

// Pixels of two pictures of one width that differ, in the first columns.
int Differing(const uint8_t* a, const uint8_t* b, int width, int height, int columns) {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < columns; ++x) {
      const size_t i = (static_cast<size_t>(y) * width + x) * 4;
      if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6) ++n;
    }
  return n;
}

// Drawn directly, a picture larger than the window is put together from
// nx = w / cw + 1 by ny = h / ch + 1 tiles of w / nx by h / ny pixels, each
// read into its place: the same picture as one captured whole, the
// L-shaped solid where the window puts it (12.5 pixels a unit). Columns
// beyond the last tile keep what the picture held.
TEST_F(RealtimeGl, DirectCaptureOfALargePictureGoesTileByTile) {
  InstallModelDrawOps();  // the extents and the in-view tests measure the edges
  RecordingDrawServices services;
  services.params = {{5779, 2}, {5031, 1}, {5217, 1}, {5731, 100}};
  AddHoledEll();
  ANSBOXSTART(-1, -1, -1);  // the view's depth range
  ANSBOXPKT(7, 5.4, 4);
  view.SetupView(Box(-1, -1, 7, 5.4), 0, 0, 99, 79, 0);
  view.SetupCamera(nullptr);
  const Box framed(-1, -1, 7, 5.4);
  struct Case {
    int cw, ch, w, h;
  } cases[] = {{160, 120, 100, 80}, {100, 80, 100, 80}, {60, 50, 100, 80}, {60, 50, 101, 80}};
  std::vector<uint8_t> whole;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " in " << c.cw << " x " << c.ch);
    surface->clientWidth = c.cw;
    surface->clientHeight = c.ch;
    MPic32 picture;
    ASSERT_EQ(picture.Create(c.w, c.h), 1);
    std::fill_n(picture.Bits(), static_cast<size_t>(c.w) * c.h * 4, uint8_t{77});
    view.RenderToPicture(picture, 0, 0, c.w - 1, c.h - 1, false);
    EXPECT_EQ(view.directDrawing, 0);
    // The view's window is the frame's again.
    EXPECT_EQ(view.window[0], framed.xmin);
    EXPECT_EQ(view.window[3], framed.ymax);
    const uint8_t* px = picture.Bits();
    const std::array<int, 4> box = LitBox(px, c.w, c.h, 100);
    EXPECT_NEAR(box[0], 12.5, 1.5);
    EXPECT_NEAR(box[1], 87.5, 1.5);
    EXPECT_NEAR(box[2], 12.5, 1.5);
    EXPECT_NEAR(box[3], 62.5, 1.5);
    if (whole.empty()) {
      whole.assign(px, px + static_cast<size_t>(c.w) * c.h * 4);
      continue;
    }
    if (c.w == 100) {
      EXPECT_LE(Differing(px, whole.data(), 100, 80, 100), 4);
    } else {
      std::vector<uint8_t> first(static_cast<size_t>(100) * 80 * 4);
      for (int y = 0; y < 80; ++y) std::copy_n(px + static_cast<size_t>(y) * c.w * 4, 400, first.data() + y * 400);
      EXPECT_LE(Differing(first.data(), whole.data(), 100, 80, 100), 4);
      for (int y = 0; y < c.h; ++y)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(px[(static_cast<size_t>(y) * c.w + 100) * 4 + k], 77) << "row " << y;
    }
  }

  // Kept in tiles, each tile shows its own part of the picture's content
  // behind the model: grey 60 left of column 50, 180 right of it.
  surface->clientWidth = 60;
  surface->clientHeight = 50;
  MPic32 picture;
  ASSERT_EQ(picture.Create(100, 80), 1);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      uint8_t* q = picture.Bits() + (static_cast<size_t>(y) * 100 + x) * 4;
      const uint8_t grey = x < 50 ? 60 : 180;
      q[0] = q[1] = q[2] = grey;
      q[3] = 255;
    }
  view.RenderToPicture(picture, 0, 0, 99, 79, true);
  const auto grey = [&](int x, int y) { return picture.Bits()[(static_cast<size_t>(y) * 100 + x) * 4 + 1]; };
  EXPECT_NEAR(grey(5, 5), 60, 2);
  EXPECT_NEAR(grey(30, 70), 60, 2);
  EXPECT_NEAR(grey(70, 40), 180, 2);
  EXPECT_NEAR(grey(95, 75), 180, 2);
  EXPECT_EQ(std::vector<uint8_t>(picture.Bits() + (20 * 100 + 20) * 4, picture.Bits() + (20 * 100 + 21) * 4),
            std::vector<uint8_t>(whole.begin() + (20 * 100 + 20) * 4, whole.begin() + (20 * 100 + 21) * 4));
}

// Drawn directly, transparent faces are blended over the opaque ones after
// them, as the engine blends its kept scene: a half transparent blue lid
// over the L-shaped solid and over the background looks the same both ways.
TEST_F(RealtimeGl, DirectDrawingBlendsTransparentFacesAsTheEngineDoes) {
  InstallModelDrawOps();
  RecordingDrawServices services;
  services.params = {{5031, 1}, {5217, 1}, {5731, 100}};
  AddHoledEll();
  const int32_t before = IdxMemCount();
  const planbodies::Body lid = planbodies::Prism({{1, -0.5}, {5, -0.5}, {5, 1.5}, {1, 1.5}}, 3.5, 4);
  int32_t solid = 0;
  VOLLNEU(planbodies::FaceList(lid), solid);
  ADDOBJ(solid);
  const int16_t glass[5] = {0, 0, 255, 50, 0};
  int32_t material = 0;
  PUTFLMAT(material, glass, 0);
  for (int32_t obj = before + 1; obj <= IdxMemCount(); ++obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls == 5) PUTATT(obj, 20, material);
  }
  ANSBOXSTART(-1, -1, -1);
  ANSBOXPKT(7, 5.4, 5);
  view.SetupView(Box(-1, -1, 7, 5.4), 0, 0, 99, 79, 0);
  view.SetupCamera(nullptr);
  const auto capture = [&](int mode) {
    services.params[5779] = mode;
    if (mode == 1) {
      EXPECT_EQ(view.BuildScene(), 1);
    } else {
      view.ClearScene();
    }
    MPic32 picture;
    EXPECT_EQ(picture.Create(100, 80), 1);
    view.RenderToPicture(picture, 0, 0, 99, 79, false);
    return std::vector<uint8_t>(picture.Bits(), picture.Bits() + 100 * 80 * 4);
  };
  const std::vector<uint8_t> engine = capture(1), direct = capture(2);
  // 12.5 pixels a unit from (-1, -1).
  const auto at = [](const std::vector<uint8_t>& px, double x, double y) {
    const size_t i = (static_cast<size_t>((y + 1) * 12.5) * 100 + static_cast<size_t>((x + 1) * 12.5)) * 4;
    return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
  };
  const std::array<int, 3> solidOnly = at(engine, 0.5, 0.5), lidOverSolid = at(engine, 3, 0.5),
                           lidOverNothing = at(engine, 4.5, -0.25);
  // Half blue over the white top, half blue over the black background.
  EXPECT_LT(lidOverSolid[0], solidOnly[0] - 60);
  EXPECT_GT(lidOverSolid[0], 60);
  EXPECT_GE(lidOverSolid[2], solidOnly[2] - 3);
  EXPECT_GT(lidOverNothing[2], 60);
  EXPECT_LT(lidOverNothing[2], 200);
  for (const auto& [x, y] : {std::pair{0.5, 0.5}, std::pair{3.0, 0.5}, std::pair{4.5, -0.25}})
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(at(direct, x, y)[k], at(engine, x, y)[k], 3) << x << " " << y << " " << k;
  EXPECT_LE(Differing(direct.data(), engine.data(), 100, 80, 100), 40);
}

// A film frame from a camera above the solid's middle, looking down: the
// solid's top face (z 3, 17 below the eye) lies where the pinhole puts it,
// rendered by the engine from the kept scene or drawn directly, whole or
// in tiles. What no tile reaches keeps the fill byte, and so does
// the whole buffer without an active current view.
// The sky dome of background kind 4, made by the light-map bridge from the
// document's background values, stands around the eye: looking level, the
// sky above the horizon and the floor colour below it; looking up, the sky
// changes from the horizon to the zenith; another kind takes it away again.
TEST_F(RealtimeGl, TheSkyDomeShowsSkyAboveAndTheFloorBelowTheHorizon) {
  SectionSettings document(0, 10);
  SetParInt(5797, 200);
  SetParInt(5798, 40);
  SetParInt(5799, 10);
  SetParInt(5805, 2);
  RecordingDrawServices services;
  services.params = {{5217, 4}};
  view.SetupView(Box(0, 0, 1, 1), 0, 0, kWidth - 1, kHeight - 1, 0);
  EXPECT_GE(LightmapBridge::SkyBackgroundLight(), 0) << "the sky is the engine's sky light";
  EngineBridge::SetBackgroundColour(0, 0, 0, 1);
  EngineBridge::SetPerspectiveProjection(-1, 1, -0.75, 0.75, 1, 100);
  EngineBridge::SetCamera(0, 0, 0, 1, 0, 0, 0, 0, 1);
  EngineBridge::PlaceSkyBox(7);
  std::vector<uint8_t> rgba = Frame();
  const auto at = [&](int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> sky = at(kWidth / 2, kHeight - 5), floor = at(kWidth / 2, 5);
  EXPECT_GT(sky[2], sky[0]) << "blue above";
  EXPECT_NEAR(floor[0], 200, 8) << "the floor colour below";
  EXPECT_NEAR(floor[1], 40, 8);
  // Looking 45 degrees up through a square frustum of 90 degrees: the
  // lowest row looks at the horizon, the highest at the zenith.
  EngineBridge::SetPerspectiveProjection(-1, 1, -1, 1, 1, 100);
  EngineBridge::SetCamera(0, 0, 0, 1, 0, 1, -1, 0, 1);
  rgba = Frame();
  const std::array<int, 3> horizon = at(kWidth / 2, 8), zenith = at(kWidth / 2, kHeight - 3);
  EXPECT_GT(zenith[2], zenith[0]) << "blue at the zenith";
  EXPECT_GT(std::abs(horizon[0] - zenith[0]) + std::abs(horizon[1] - zenith[1]) + std::abs(horizon[2] - zenith[2]),
            30)
      << "the sky's gradient: " << horizon[0] << " " << horizon[1] << " " << horizon[2] << " against " << zenith[0]
      << " " << zenith[1] << " " << zenith[2];
  // Parallel views look into no sky.
  EngineBridge::PlaceSkyBox(0);
  EXPECT_EQ(Frame()[(static_cast<size_t>(kHeight - 3) * kWidth + kWidth / 2) * 4 + 2], 0) << "no sky drawn";
  services.params = {{5217, 2}};
  view.SetupView(Box(0, 0, 1, 1), 0, 0, kWidth - 1, kHeight - 1, 0);
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), -1);
  EngineBridge::SetBackgroundColour(0, 0, 0, 1);
  EngineBridge::PlaceSkyBox(7);
  rgba = Frame();
  EXPECT_EQ(at(kWidth / 2, kHeight - 5)[2], 0) << "no sky";
}

TEST_F(RealtimeGl, FilmFrameShowsTheModelFromItsCamera) {
  InstallModelDrawOps();
  RecordingDrawServices services;
  services.params = {{5217, 1}, {5757, 100}};
  RealtimeView* previous = SetCurrentRealtimeView(&view);
  {
    Ogl_Film empty(nullptr, 10, 10);
    empty.ComputeExtent(GETOBJLIS());
    EXPECT_EQ(empty.extentValid, 1);
    for (double e : empty.extent) EXPECT_EQ(e, 0);
  }
  AddHoledEll();
  const double eye[3] = {3, 2, 20}, target[3] = {3, 2, 0}, up[3] = {0, 1, 0};
  const double fov = 2 * std::atan(0.25), nearPlane = 1;
  const auto expected = [&](int w, int h) {
    const double half = 17 * 0.25, scale = w / 2.0 / half;
    return std::array<double, 4>{w / 2.0 - 3 * scale, w / 2.0 + 3 * scale, h / 2.0 - 2 * scale, h / 2.0 + 2 * scale};
  };
  struct Case {
    int mode, cw, ch, w, h;
  } cases[] = {{1, 160, 120, 160, 120}, {2, 160, 120, 160, 120}, {2, 100, 70, 160, 120}, {2, 160, 120, 161, 120}};
  std::vector<uint8_t> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.w << " x " << c.h << " in " << c.cw << " x "
                                    << c.ch);
    services.params[5779] = c.mode;
    // The engine's scene is kept in the first mode only.
    if (c.mode == 1) {
      ASSERT_EQ(view.BuildScene(), 1);
    } else {
      view.ClearScene();
    }
    surface->clientWidth = c.cw;
    surface->clientHeight = c.ch;
    std::vector<uint8_t> buffer(static_cast<size_t>(c.w) * c.h * 4, 0);
    Ogl_Film film(buffer.data(), c.w, c.h);
    film.RenderFrame(eye, target, up, fov, nearPlane);
    EXPECT_EQ(film.extentValid, 1);
    const double plan[4] = {0, 6, 0, 4};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(film.extent[k], plan[k]) << k;
    const int columns = std::min(c.w, 160);
    const std::array<int, 4> box = LitBox(buffer.data(), c.w, c.h, columns);
    const std::array<double, 4> want = expected(columns, c.h);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], want[k], 1.5) << k;
    if (reference.empty()) {
      reference = buffer;
    } else if (c.w == 160) {
      EXPECT_LE(Differing(buffer.data(), reference.data(), 160, 120, 160), 8);
    } else {
      for (int y = 0; y < c.h; ++y)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(buffer[(static_cast<size_t>(y) * c.w + 160) * 4 + k], 128) << y;
    }
  }
  SetCurrentRealtimeView(nullptr);
  std::vector<uint8_t> buffer(static_cast<size_t>(20) * 10 * 4, 0);
  Ogl_Film film(buffer.data(), 20, 10);
  film.RenderFrame(eye, target, up, fov, nearPlane);
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), uint8_t{128}), static_cast<long>(buffer.size()));
  SetCurrentRealtimeView(previous);
}

// Film frames of the holed ell, its scene built in the view over the
// drawing's background (200, 40, 10); the current view and the film
// background in force are put back after the test.
class RealtimeFilmGl : public RealtimeGl {
 protected:
  void SetUp() override {
    RealtimeGl::SetUp();
    if (HasFatalFailure()) return;
    InstallModelDrawOps();
    services.emplace();
    services->params = {{5779, 1}, {5217, 2}, {5101, 200}, {5102, 40}, {5103, 10}, {5757, 100}};
    previous = SetCurrentRealtimeView(&view);
    AddHoledEll();
    ASSERT_EQ(view.BuildScene(), 1);
    kept = CurrentFilmBackground();
  }
  void TearDown() override {
    if (kept) CurrentFilmBackground() = *kept;
    if (services) SetCurrentRealtimeView(previous);
    services.reset();
    RealtimeGl::TearDown();
  }

  std::optional<RecordingDrawServices> services;
  RealtimeView* previous = nullptr;
  std::optional<FilmBackground> kept;
};

// Film frames take the film background in force, not the drawing's: its
// colour; a background of no kind yet leaves the drawing's colour.
TEST_F(RealtimeFilmGl, FilmFramesTakeTheFilmBackground) {
  const double eye[3] = {3, 2, 20}, target[3] = {3, 2, 0}, up[3] = {0, 1, 0};
  struct Case {
    uint8_t kind;
    std::array<int, 3> corner;
  } cases[] = {{FilmBackground::kColour, {10, 90, 250}}, {FilmBackground::kNotChosen, {200, 40, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    FilmBackground film;
    film.red = 10, film.green = 90, film.blue = 250;
    film.kind = c.kind;
    CurrentFilmBackground() = film;
    std::vector<uint8_t> buffer(static_cast<size_t>(40) * 30 * 4, 0);
    Ogl_Film frame(buffer.data(), 40, 30);
    frame.RenderFrame(eye, target, up, 2 * std::atan(0.25), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(buffer[static_cast<size_t>(k)], c.corner[static_cast<size_t>(k)], 1) << k;
  }
}

// A film of a sky dome shows the sky's gradient: looking level past the
// model, the frame is no plain colour (many colours, the top row other than
// the horizon's), and the next frame of a colour background has no sky left.
TEST_F(RealtimeFilmGl, FilmFramesOfASkyDomeShowItsGradient) {
  FilmBackground film;
  film.kind = FilmBackground::kSkyDome;
  film.skyRed = 20, film.skyGreen = 60, film.skyBlue = 240;
  film.floorRed = 90, film.floorGreen = 70, film.floorBlue = 30;
  film.skySeam = 0.3, film.floorSeam = 0.2, film.haze = 4;
  CurrentFilmBackground() = film;
  constexpr int w = 48, h = 36;
  std::vector<uint8_t> buffer(static_cast<size_t>(w) * h * 4, 0);
  // Level, in front of the model and looking away from it (along -y):
  // only the sky is in the frame.
  const double eye[3] = {3, -5, 1}, target[3] = {3, -6, 1}, up[3] = {0, 0, 1};
  const double fov = 2 * std::atan(1.0);
  {
    Ogl_Film frame(buffer.data(), w, h);
    frame.RenderFrame(eye, target, up, fov, 0.5);
  }
  std::set<std::array<uint8_t, 3>> colours;
  for (size_t p = 0; p < buffer.size(); p += 4) colours.insert({buffer[p], buffer[p + 1], buffer[p + 2]});
  std::array<int, 3> top{}, middle{};
  for (int c = 0; c < 3; ++c) {
    top[c] = buffer[(static_cast<size_t>(h - 1) * w + w / 2) * 4 + c];
    middle[c] = buffer[(static_cast<size_t>(h / 2) * w + w / 2) * 4 + c];
  }
  EXPECT_GT(colours.size(), 10u) << "a plain colour";
  EXPECT_NE(top, middle) << "no gradient";
  EXPECT_NE(top, (std::array<int, 3>{20, 60, 240})) << "the zenith colour alone";
  // A colour background next: the sky is gone.
  film.kind = FilmBackground::kColour;
  film.red = 10, film.green = 90, film.blue = 250;
  CurrentFilmBackground() = film;
  {
    Ogl_Film frame(buffer.data(), w, h);
    frame.RenderFrame(eye, target, up, fov, 0.5);
  }
  const int colour[3] = {10, 90, 250};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(buffer[(static_cast<size_t>(h - 1) * w) * 4 + k], colour[k], 1);
}

// The render mode that keeps no scene draws the model anew each frame from
// the output's window: the same picture as the engine's kept scene, no
// face left in the engine, and a solid added meanwhile shows at once. A
// scene kept from the other mode is emptied by the first direct frame or
// capture, and going back builds it again with the new solid.
TEST_F(RealtimeGl, DirectFramesKeepNoSceneAndMatchTheKeptOne) {
  InstallModelDrawOps();
  RecordingDrawServices services;
  // A coloured background: its channels must come out in their places.
  services.params = {{5779, 1}, {5031, 1}, {5217, 2}, {5101, 200}, {5102, 40}, {5103, 10}, {5731, 100}};
  AddHoledEll();
  // The view's depth range, again after each build (which measures the
  // drawing anew).
  const auto depthRange = [] {
    ANSBOXSTART(-1, -1, -1);
    ANSBOXPKT(7, 5, 4);
  };
  // 20 pixels a unit from (-1, -1).
  RecordingOutput out(kWidth, kHeight, Box(-1, -1, 7, 5));
  const auto keptFrame = [&] {
    depthRange();
    const Box& w = out.Window();
    const double lo[2] = {w.xmin, w.ymin}, hi[2] = {w.xmax, w.ymax};
    int32_t p0[2], p1[2];
    out.DeviceFromWorld(p0, lo);
    out.DeviceFromWorld(p1, hi);
    view.SetupView(w, p0[0], p0[1], p1[0], p1[1], 0);
    view.Render();
    return Context().readPixels();
  };
  const auto at = [](const std::vector<uint8_t>& px, double x, double y) {
    const size_t i = (static_cast<size_t>((y + 1) * 20) * kWidth + static_cast<size_t>((x + 1) * 20)) * 4;
    return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
  };
  ASSERT_EQ(view.BuildScene(), 1);
  const std::vector<uint8_t> kept = keptFrame();
  const std::array<int, 3> background{200, 40, 10};
  EXPECT_EQ(at(kept, 6.5, 4.5), background);
  EXPECT_NE(at(kept, 0.5, 0.5), background);

  services.params[5779] = 2;
  EXPECT_TRUE(view.DrawsDirectly());
  depthRange();
  view.RenderDirect(out);
  EXPECT_EQ(view.SceneState(), 0);
  EXPECT_EQ(EngineBridge::TriangleCount(), 0);
  EXPECT_EQ(view.directDrawing, 0);
  const int32_t perFrame = surface->triangles;
  EXPECT_GT(perFrame, 0);
  const std::vector<uint8_t> direct = Context().readPixels();
  EXPECT_LE(Differing(direct.data(), kept.data(), kWidth, kHeight, kWidth), 8);
  for (const auto& [x, y] : {std::pair{0.5, 0.5}, std::pair{1.5, 1.5}, std::pair{5.5, 1.5}, std::pair{6.5, 4.5}})
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(at(direct, x, y)[k], at(kept, x, y)[k], 3) << x << " " << y << " " << k;

  // A solid over 4.5..5.5 x 3..4 added without any scene update.
  const planbodies::Body block = planbodies::Prism({{4.5, 3}, {5.5, 3}, {5.5, 4}, {4.5, 4}}, 0, 2);
  int32_t solid = 0;
  VOLLNEU(planbodies::FaceList(block), solid);
  ADDOBJ(solid);
  view.RenderDirect(out);
  EXPECT_GT(surface->triangles, 2 * perFrame);
  EXPECT_EQ(EngineBridge::TriangleCount(), 0);
  const std::vector<uint8_t> grown = Context().readPixels();
  EXPECT_NE(at(grown, 5, 3.5), background);

  // Captured in this mode the model is drawn directly too, a scene left
  // from the other mode emptied first.
  services.params[5779] = 1;
  ASSERT_EQ(view.BuildScene(), 1);
  services.params[5779] = 2;
  MPic32 picture;
  ASSERT_EQ(picture.Create(kWidth, kHeight), 1);
  const int32_t before = surface->triangles;
  depthRange();
  view.SetupView(out.Window(), 0, 0, kWidth - 1, kHeight - 1, 0);
  view.SetupCamera(nullptr);
  view.RenderToPicture(picture, 0, 0, kWidth - 1, kHeight - 1, false);
  EXPECT_GT(surface->triangles, before);
  EXPECT_EQ(view.SceneState(), 0);
  EXPECT_EQ(EngineBridge::TriangleCount(), 0);

  // Back to the kept scene: it is built again, with the new solid.
  services.params[5779] = 1;
  EXPECT_FALSE(view.DrawsDirectly());
  ASSERT_EQ(view.BuildScene(), 1);
  EXPECT_GT(EngineBridge::TriangleCount(), 0);
  const std::vector<uint8_t> rebuilt = keptFrame();
  EXPECT_LE(Differing(rebuilt.data(), grown.data(), kWidth, kHeight, kWidth), 8);
  EXPECT_NEAR(at(rebuilt, 5, 3.5)[0], at(grown, 5, 3.5)[0], 3);
}

// Kept behind the model, a picture in its own pixel order (blue, green,
// red, alpha) shows its colours unchanged in the captured picture (red,
// green, blue, alpha), whether the engine renders the kept scene or the
// model is drawn directly, whole or in tiles: red stays red. The column
// that no tile reaches (101 pixels in tiles of 50) is turned the same way.
TEST_F(RealtimeGl, KeptBackgroundKeepsItsColours) {
  InstallModelDrawOps();
  RecordingDrawServices services;
  services.params = {{5031, 1}, {5217, 1}, {5731, 100}};
  AddHoledEll();
  struct Case {
    int mode, cw, ch, w, vw, vh;  // vw x vh: the viewport of the frame
  } cases[] = {{1, 160, 120, 100, 100, 80}, {1, 160, 120, 101, 60, 50}, {2, 160, 120, 100, 100, 80},
               {2, 60, 50, 100, 100, 80},   {2, 60, 50, 101, 100, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.w << " wide in " << c.cw << " x " << c.ch);
    services.params[5779] = c.mode;
    if (c.mode == 1) {
      ASSERT_EQ(view.BuildScene(), 1);
    }
    ANSBOXSTART(-1, -1, -1);
    ANSBOXPKT(7, 5.4, 4);
    surface->clientWidth = c.cw;
    surface->clientHeight = c.ch;
    view.SetupView(Box(-1, -1, 7, 5.4), 0, 0, c.vw - 1, c.vh - 1, 0);
    view.SetupCamera(nullptr);
    // Red left of column 50, blue right of it, in the picture's own order.
    MPic32 picture;
    ASSERT_EQ(picture.Create(c.w, 80), 1);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint8_t* q = picture.Bits() + (static_cast<size_t>(y) * c.w + x) * 4;
        const uint8_t bgra[2][4] = {{20, 30, 230, 255}, {230, 30, 20, 255}};
        std::copy_n(bgra[x < 50 ? 0 : 1], 4, q);
      }
    view.RenderToPicture(picture, 0, 0, c.w - 1, 79, true);
    const auto rgb = [&](int x, int y) {
      const uint8_t* q = picture.Bits() + (static_cast<size_t>(y) * c.w + x) * 4;
      return std::array<int, 3>{q[0], q[1], q[2]};
    };
    const std::array<int, 3> red{230, 30, 20}, blue{20, 30, 230};
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{30, 75}})
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb(x, y)[k], red[k], 2) << x << " " << y;
    for (const auto& [x, y] : {std::pair{95, 75}, std::pair{70, 74}, std::pair{c.w - 1, 40}})
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb(x, y)[k], blue[k], 2) << x << " " << y;
    // The model covers its background.
    EXPECT_NE(rgb(20, 20), red);
    view.ClearScene();
  }
}

// Textures of surface materials: texture files in a texture folder of the
// test's own, their bitmaps in a picture-cache folder of its own.

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(TextureFileConversion, LevelZeroBecomesA32BitBitmap) {
  const TempDir dir("amip");
  // 4 x 2 pixels of 24 bits: pixel i of the file is (i, i + 1, i + 2).
  std::vector<uint8_t> px;
  for (uint8_t i = 0; i < 8; ++i) px.insert(px.end(), {i, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2)});
  WriteAmip(dir / "a.map", 1, 4, 2, px);

  AMipKonvert plain;
  ASSERT_EQ(plain.ToBmp((dir / "a.map").string(), (dir / "a.bmp").string()), 1);
  const auto b = Bytes(dir / "a.bmp");
  ASSERT_EQ(b.size(), 86u);
  EXPECT_EQ(Le32(b, 2), 86u);
  EXPECT_EQ(Le32(b, 18), 4u);
  EXPECT_EQ(Le32(b, 22), 2u);
  EXPECT_EQ(b[28], 32);
  for (int i = 0; i < 8; ++i) {
    const std::vector<uint8_t> want = {static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1),
                                       static_cast<uint8_t>(i + 2), 255};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 54 + 4 * i, b.begin() + 58 + 4 * i), want) << i;
  }
  // The bridge's own bitmap reader takes it as a 32-bit picture.
  MPic32 picture;
  ASSERT_TRUE(picture.OpenBmp((dir / "a.bmp").string().c_str()));
  EXPECT_EQ(picture.BitCount(), 32);

  AMipKonvert framed;
  ASSERT_EQ(framed.ToBmpFramed((dir / "a.map").string(), (dir / "f.bmp").string(), 10, 20, 30), 1);
  const auto f = Bytes(dir / "f.bmp");
  ASSERT_EQ(f.size(), 54u + 6 * 4 * 4);
  EXPECT_EQ(Le32(f, 18), 6u);
  EXPECT_EQ(Le32(f, 22), 4u);
  const std::vector<uint8_t> frame = {30, 20, 10, 255};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const size_t at = 54 + (static_cast<size_t>(y) * 6 + x) * 4;
      const std::vector<uint8_t> got(f.begin() + static_cast<std::ptrdiff_t>(at),
                                     f.begin() + static_cast<std::ptrdiff_t>(at + 4));
      if (y == 0 || y == 3 || x == 0 || x == 5)
        EXPECT_EQ(got, frame) << x << "," << y;
      else
        EXPECT_EQ(got[0], (y - 1) * 4 + x - 1) << x << "," << y;
    }

  // No source, no target folder, a source cut short: nothing is left.
  EXPECT_EQ(AMipKonvert().ToBmp((dir / "none.map").string(), (dir / "n.bmp").string()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "n.bmp"));
  EXPECT_EQ(AMipKonvert().ToBmp((dir / "a.map").string(), (dir / "no" / "n.bmp").string()), 0);
  WriteAmip(dir / "short.map", 1, 4, 2, std::vector<uint8_t>(px.begin(), px.begin() + 15));
  EXPECT_EQ(AMipKonvert().ToBmp((dir / "short.map").string(), (dir / "s.bmp").string()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "s.bmp"));
}

class RealtimeTextures : public RealtimeGl {
 protected:
  void SetUp() override {
    RealtimeGl::SetUp();
    ASSERT_FALSE(texDir.Path().empty());
    ASSERT_FALSE(cacheDir.Path().empty());
    oldTex = GetPfad(kTextureSlot);
    oldCache = GetPfad(48);
    SetPfad(kTextureSlot, texDir.Path().string());
    SetPfad(48, cacheDir.Path().string());
  }
  void TearDown() override {
    SetPfad(kTextureSlot, oldTex);
    SetPfad(48, oldCache);
    RealtimeGl::TearDown();
  }
  // A material whose texture map names the picture name.MAP of the texture
  // folder, tiles of tile x tile.
  static int32_t MaterialWithMap(const std::u16string& name, double tile) {
    TexturMap map;
    map.name = name;
    map.width = map.height = tile;
    map.arrangement = 1;
    AoPar::FlMat m;
    m.texture = map.Store();
    return m.Store();
  }
  std::string Tex(const std::string& name) const { return (texDir / name).string(); }
  static void WriteSet(const std::filesystem::path& path, const std::string& body) {
    std::ofstream(path) << "[global]\n" << body;
  }

  TempDir texDir{"tex"};
  TempDir cacheDir{"tmpdib"};
  std::string oldTex, oldCache;
};

// A wall face 2 x 1 standing in y = 0 with a texture of four texels, tiles
// of 1 x 1: seen from the front, each quarter of a tile shows one texel in
// its own colour, and the next tile repeats them.
TEST_F(RealtimeTextures, TexturedWallShowsItsTexels) {
  // Blue, green, red, white (bytes blue, green, red).
  WriteAmip(texDir / "Karo.MAP", 1, 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  const int32_t material = MaterialWithMap(u"Karo", 1.0);
  const double c[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
  int32_t p[4];
  for (int i = 0; i < 4; ++i) p[i] = sectiontest::Pt(c[i][0], c[i][1], c[i][2]);
  std::vector<int32_t> figures;
  for (int i = 0; i < 4; ++i) figures.push_back(sectiontest::Line(p[i], p[(i + 1) % 4], 1));
  const int32_t face = sectiontest::Face(1, figures);
  const double normal[3] = {0, -1, 0};
  const double n[9] = {0, -1, 0, 0, -1, 0, 0, -1, 0};

  view.SetMaterial(1, 1, 1, 0, 0);
  view.SetSurfaceMaterial(material, GETATT(face, 11), normal);
  ASSERT_NE(view.TextureRecord(), nullptr);
  EXPECT_TRUE(view.TextureRecord()->name.empty());
  EXPECT_EQ(view.TextureRecord()->detailPicture, (cacheDir / "$Karo.BMP").string());
  view.DrawTriangle(1, c[0], c[1], c[2], n, n + 3, n + 6);
  view.DrawTriangle(1, c[0], c[2], c[3], n, n + 3, n + 6);

  // 50 pixels a unit, the wall's centre (1, 0.5) in the middle.
  const double scale = 0.02;
  EngineBridge::SetViewport(0, 0, kWidth, kHeight);
  EngineBridge::SetBackgroundColour(0, 0, 0, 1);
  EngineBridge::SetOrthogonalProjection(-kWidth / 2.0 * scale, kWidth / 2.0 * scale, -kHeight / 2.0 * scale,
                                        kHeight / 2.0 * scale, 0.1, 1000);
  EngineBridge::SetCamera(1, -10, 0.5, 1, 0, 0.5, 0, 0, 1);
  const auto rgba = Frame();
  // The colour a pixel shows, by the channels near the brightest one.
  auto colourAt = [&](double x, double z) {
    const int px = static_cast<int>(kWidth / 2 + (x - 1) / scale), py = static_cast<int>(kHeight / 2 + (z - 0.5) / scale);
    const uint8_t* q = &rgba[(static_cast<size_t>(py) * kWidth + px) * 4];
    const int top = std::max({q[0], q[1], q[2]});
    if (top < 40) return std::string("dark");
    std::string s;
    for (int i = 0; i < 3; ++i) s += q[i] * 10 > top * 6 ? "rgb"[i] : '-';
    return s;
  };
  std::vector<std::string> seen;
  for (double x : {0.25, 0.75})
    for (double z : {0.25, 0.75}) {
      seen.push_back(colourAt(x, z));
      EXPECT_EQ(colourAt(x + 1, z), seen.back()) << x << "," << z;
    }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"--b", "-g-", "r--", "rgb"}));
}

// Which file a texture map resolves to, with a texture-set file beside it
// or not, and what the record of the view gets from it.
TEST_F(RealtimeTextures, TextureSetFilesDecideThePictureAndTheRecord) {
  WriteAmip(texDir / "Stein.MAP", 1, 2, 2, std::vector<uint8_t>(12, 128));
  WriteAmip(texDir / "grob.map", 2, 4, 4, std::vector<uint8_t>(64, 200));
  const std::string mapPath = Tex("Stein.MAP"), iniPath = Tex("Stein.ini");
  struct Case {
    const char* set;  // null: no settings file
    std::string result;
  } cases[] = {
      {nullptr, mapPath},
      {"detail=grob.map\n", iniPath},
      {"bump=grob.map\n", iniPath},
      {"localAmbient=0.3\n", iniPath},
      {"localAmbient=0\n", mapPath},
  };
  TexturMap map;
  map.name = u"Stein";
  const double normal[3] = {0, 0, 1};
  for (const Case& c : cases) {
    std::filesystem::remove(iniPath);
    if (c.set) WriteSet(iniPath, c.set);
    double m[16];
    const std::string* result = ResolveMapPicture(map, 0, normal, m);
    ASSERT_NE(result, nullptr) << (c.set ? c.set : "none");
    EXPECT_EQ(*result, c.result) << (c.set ? c.set : "none");
  }
  // A set whose detail picture cannot be read leaves the face untextured.
  WriteSet(iniPath, "detail=fehlt.map\n");
  double m[16];
  EXPECT_EQ(ResolveMapPicture(map, 0, normal, m), nullptr);

  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  WriteSet(iniPath, "detail=grob.map\nbaseScale=2.5\nRGB=200 100\nlocalAmbient=0.25\n");
  view.SetMapTexture(iniPath, identity, 1);
  const Ogl_Texture* t = view.TextureRecord();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, iniPath);
  EXPECT_EQ(t->detailPicture, (cacheDir / "$grob.BMP").string());
  EXPECT_TRUE(std::filesystem::exists(t->detailPicture));
  EXPECT_TRUE(t->basePicture.empty());
  EXPECT_DOUBLE_EQ(t->baseScale, 2.5);
  EXPECT_DOUBLE_EQ(t->bumpiness, 1.0);
  EXPECT_FLOAT_EQ(t->localAmbient, 0.25f);
  // Two numbers of "RGB" are no colour.
  EXPECT_EQ(std::vector<float>(t->colour, t->colour + 3), std::vector<float>(3, 1.0f));
  WriteSet(iniPath, "detail=grob.map\nRGB=51 102 255\n");
  view.SetMapTexture(iniPath, identity, 1);
  EXPECT_FLOAT_EQ(view.TextureRecord()->colour[1], 0.4f);

  // A map drawn in the material colour names its bitmap by the tint.
  view.SetMaterial(1, 1, 1, 0, 0);
  view.SetMapTexture(mapPath, identity, 0);
  EXPECT_EQ(view.TextureRecord()->detailPicture, (cacheDir / "$Stein_255_255_255.BMP").string());
}

// A bitmap is made once a scene for each picture and tint.
TEST_F(RealtimeTextures, PicturesAreConvertedOncePerScene) {
  std::filesystem::create_directory(texDir / "Holz");
  WriteAmip(texDir / "Holz" / "Eiche.map", 1, 2, 2, std::vector<uint8_t>(12, 90));
  const std::filesystem::path bitmap = cacheDir / "$Holz$Eiche.BMP";
  std::string path = Tex("Holz/Eiche.map");
  view.MakeTextureBmp(path, -1, -1, -1);
  EXPECT_EQ(path, bitmap.string());
  ASSERT_TRUE(std::filesystem::exists(bitmap));
  std::filesystem::remove(bitmap);
  path = Tex("Holz/Eiche.map");
  view.MakeTextureBmp(path, -1, -1, -1);
  EXPECT_FALSE(std::filesystem::exists(bitmap));
  view.ClearScene();
  path = Tex("Holz/Eiche.map");
  view.MakeTextureBmp(path, -1, -1, -1);
  EXPECT_TRUE(std::filesystem::exists(bitmap));

  // A picture outside the texture folder keeps its whole path in the name.
  const TempDir other("other");
  WriteAmip(other / "Eiche.map", 1, 2, 2, std::vector<uint8_t>(12, 90));
  path = (other / "Eiche.map").string();
  view.MakeTextureBmp(path, 128, 64, 255);
  std::string expected = (other / "Eiche").string();
  std::replace(expected.begin(), expected.end(), '/', '$');
  EXPECT_EQ(path, (cacheDir / (expected + "_128_64_255.BMP")).string());
}

// A material's bump picture: a record of its own with the view's colour,
// or added to a plain texture map; a material with neither drops the record.
TEST_F(RealtimeTextures, BumpPicturesAndUntexturedMaterials) {
  std::ofstream(texDir / "Rauh.bmp") << "bump";
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  view.SetMaterial(0.2, 0.4, 0.6, 0, 0);
  view.SetPictureTexture(Tex("Rauh.bmp"), identity, 0.5, 2);
  const Ogl_Texture* t = view.TextureRecord();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "51_102_153_Rauh_2.000_0.500");
  EXPECT_DOUBLE_EQ(t->bumpiness, 2.0);
  EXPECT_DOUBLE_EQ(t->bumpScale, 0.005);
  EXPECT_EQ(t->bumpPicture, (cacheDir / "Rauh.BMP").string());
  EXPECT_EQ(Bytes(cacheDir / "Rauh.BMP").size(), 4u);

  WriteAmip(texDir / "Stein.MAP", 1, 2, 2, std::vector<uint8_t>(12, 128));
  view.SetMapTexture(Tex("Stein.MAP"), identity, 1);
  view.SetPictureTexture(Tex("Rauh.bmp"), identity, 0.5, 2);
  EXPECT_EQ(view.TextureRecord()->name, "$Stein_Rauh_2.000_0.500");

  const double normal[3] = {0, 0, 1};
  view.SetSurfaceMaterial(MaterialWithMap(u"Stein", 1.0), 0, normal);
  ASSERT_NE(view.TextureRecord(), nullptr);
  view.SetSurfaceMaterial(0, 0, normal);
  EXPECT_EQ(view.TextureRecord(), nullptr);
}

}  // namespace

namespace {

// A walk past the sample house filmed through the real-time view: three
// frames, each the view's own film frame of its camera, the camera moving
// between them.
TEST_F(RealtimeGl, SampleHouseFilmIsTheViewsFramesOfThePath) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  InstallModelDrawOps();
  RecordingDrawServices services;
  services.params = {{5217, 1}, {5757, 100}, {5779, 1}};
  SectionSettings settings(-1000, 1000);
  RealtimeView* previous = SetCurrentRealtimeView(&view);
  Ogl_Film measure(nullptr, 1, 1);
  measure.ComputeExtent(GETOBJLIS());
  const double* e = measure.extent;
  const double cx = (e[0] + e[1]) / 2, cy = (e[2] + e[3]) / 2, span = std::max(e[1] - e[0], e[3] - e[2]);
  const FilmPfad path = StraightWalkTowards(cx, cy, span);
  // Two frame spacings along the path: three frames.
  SetParInt(5143, 64);
  SetParInt(5144, 40);
  SetParInt(5589, 2);
  SetParInt(5592, 2);
  SetParInt(5593, 1);
  SetParInt(5785, 1);
  FindParameter(5590)->SetDouble(span);
  TempFile folder("film_gl", "");
  std::filesystem::create_directories(folder.Path());
  const std::string previousFolder = GetPfad(46);
  SetPfad(46, folder.Path().string());
  FindParameter(5597)->SetText("haus");
  QuietFilmHost host;
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  SetPfad(46, previousFolder);

  avi::Reader reader;
  ASSERT_EQ(reader.Open(folder.Path() / "haus.AVI"), avi::Reader::kOk);
  ASSERT_EQ(reader.Frames(), 3u);
  std::vector<std::vector<uint8_t>> frames(3);
  for (uint32_t k = 0; k < 3; ++k) ASSERT_TRUE(reader.ReadFrame(k, frames[k], 1 << 20));
  EXPECT_NE(frames[0], frames[2]);
  // The last frame is the view's own frame of the last camera.
  std::vector<uint8_t> own(64 * 40 * 4, 0);
  Ogl_Film film(own.data(), 64, 40);
  const double eye[3] = {cx, cy - 1.5 * span, 1.7}, target[3] = {cx, cy, 1.7}, up[3] = {0, 0, 1};
  film.RenderFrame(eye, target, up, 1.0, 0.5);
  int differing = 0, lit = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const uint8_t* p = own.data() + (static_cast<std::size_t>(y) * 64 + x) * 4;
      const uint8_t* q = frames[2].data() + static_cast<std::size_t>(y) * avi::RowBytes(64, 24) + x * 3;
      differing += std::abs(p[0] - q[2]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[0]) > 6;
      lit += p[0] != 128 || p[1] != 128 || p[2] != 128;
    }
  EXPECT_GT(lit, 100);
  EXPECT_LE(differing, 8);
  SetCurrentRealtimeView(previous);
  reader.Close();
  std::filesystem::remove_all(folder.Path());
}

}  // namespace
