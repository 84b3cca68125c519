// The control plan's number labels: written in the picture plane beside
// their point at the size of parameters 5082 and 5083 in the current
// colour, offered as a snap point to the snapping visitor, nothing for a
// point number below 1. The material names of surfaces: at the centre of
// their edges as the display switches choose them.
#include "graphics/ElementLabels.h"

#include "RecordingOutput.h"
#include "app/Settings.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ScreenStartup.h"
#include "graphics/TextStyle.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorGraf.h"
#include "kernel/element_list.h"
#include "model/AoLine.h"
#include "model/MatTable.h"
#include "model/ModelState.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "support/RegisteredDocument.h"
#include "support/PunktNear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LabelRecorder : public VisitorGraf {
 public:
  explicit LabelRecorder(int32_t kind) { visitorKind = kind; }
  int32_t SetTextStyle(const GrafTextAttr& style) override {
    styles.push_back(style);
    return VisitorGraf::SetTextStyle(style);
  }
  void TextOut(Punkt3D frame[6], const char16_t* text, const int32_t*) override {
    texts.emplace_back(text);
    frames.emplace_back(frame, frame + 6);
  }
  void LineOut(const Punkt3D&, const Punkt3D&, int32_t a, int32_t b) override { lines.push_back({a, b}); }
  std::vector<GrafTextAttr> styles;
  std::vector<std::u16string> texts;
  std::vector<std::vector<Punkt3D>> frames;
  std::vector<std::pair<int32_t, int32_t>> lines;  // the point numbers of the ends
};

using ElementLabelsTest = RegisteredDocumentOn<StoreTest>;

constexpr double kExact = 1e-12;

TEST_F(ElementLabelsTest, NumberWrittenBesideItsPoint) {
  FindParameter(5082)->SetDouble(4.0);  // height 0.2
  FindParameter(5083)->SetDouble(0.5);  // cells 0.1 wide
  FindParameter(5008)->SetInt(6);
  LabelRecorder v(1);
  DrawPointNumberLabel(v, PktMemNew(10, 5, 2), 12);
  ASSERT_EQ(v.texts.size(), 1u);
  EXPECT_EQ(v.texts[0], u"12");
  ASSERT_EQ(v.styles.size(), 1u);
  EXPECT_EQ(v.styles[0].colour, 6);
  EXPECT_EQ(v.styles[0].font, 1);
  EXPECT_EQ(v.styles[0].align, 65);
  const std::vector<Punkt3D>& f = v.frames[0];
  ExpectPunkt(f[0], 10, 5, 2, kExact);
  ExpectPunkt(f[1], 10.2, 5, 2, kExact);
  ExpectPunkt(f[2], 10.2, 5.2, 2, kExact);
  ExpectPunkt(f[3], 10, 5.2, 2, kExact);
  ExpectPunkt(f[4], 10, 5, 2, kExact);
  ExpectPunkt(f[5], 10.1, 5, 2, kExact);

  // No width: the box has none and the direction point is its corner.
  FindParameter(5083)->SetDouble(0.0);
  DrawPointNumberLabel(v, PktMemNew(1, 1, 0), 7);
  ASSERT_EQ(v.frames.size(), 2u);
  ExpectPunkt(v.frames[1][1], 1, 1, 0, kExact);
  ExpectPunkt(v.frames[1][5], 1, 1, 0, kExact);
  EXPECT_TRUE(v.lines.empty());
}

TEST_F(ElementLabelsTest, SnapPointAndNothingWithoutAPoint) {
  LabelRecorder snap(3);
  const int32_t point = PktMemNew(3, 4, 0);
  DrawPointNumberLabel(snap, point, 5);
  ASSERT_EQ(snap.lines.size(), 1u);
  EXPECT_EQ(snap.lines[0], std::make_pair(point, point)) << "a line of no length at the point";
  EXPECT_TRUE(snap.texts.empty());
  for (int32_t kind : {1, 3}) {
    LabelRecorder v(kind);
    DrawPointNumberLabel(v, 0, 5);
    EXPECT_TRUE(v.texts.empty() && v.lines.empty() && v.styles.empty()) << kind;
  }
}

TEST_F(ElementLabelsTest, BoxCornersFollowTheAlignment) {
  struct Case {
    int32_t align;
    double x0, y0;
  } cases[] = {{65, 0, 0}, {66, -1.5, 0}, {68, -3, 0}, {72, 0, -2}, {80, 0, -1}, {36, -3, 0}};
  for (const Case& c : cases) {
    TextStyle style;
    style.align = c.align;
    style.SetAxes({1, 0}, {0, 2}, 0.0);
    Vektor2 corners[4];
    TextBoxCorners(style, u"abc", corners);
    EXPECT_DOUBLE_EQ(corners[0].x, c.x0) << c.align;
    EXPECT_DOUBLE_EQ(corners[0].y, c.y0) << c.align;
    EXPECT_DOUBLE_EQ(corners[2].x - corners[0].x, 3) << c.align;
    EXPECT_DOUBLE_EQ(corners[2].y - corners[0].y, 2) << c.align;
  }
}

// The texts drawn on the output, with the style and colour they had.
class TextOutput : public RecordingOutput {
 public:
  TextOutput() : RecordingOutput(200, 200, Box(0, 0, 160, 120)) {}
  void DrawText(double x, double y, int length, const char16_t* text) override {
    drawn.push_back({x, y, std::u16string(text, static_cast<std::size_t>(length)), GetTextStyle(),
                     m_current.lineColour});
  }
  struct Drawn {
    double x, y;
    std::u16string text;
    TextStyle style;
    int32_t colour;
  };
  std::vector<Drawn> drawn;
};

class MaterialNameTest : public ElementLabelsTest {
 protected:
  void SetUp() override {
    ElementLabelsTest::SetUp();
    ResetModelState();
    InitScreenKinds();
    MatTable::Reset();
    material = MatTable::FindOrAdd(u"Beton");
    saved = g_curOutput;
    g_curOutput = &out;
    visitor.SetOutput(&out);
  }
  void TearDown() override {
    g_curOutput = saved;
    SETOBJLIS(0);
    ElementLabelsTest::TearDown();
  }
  // The edges of the rectangle (x0, y0)-(x1, y1).
  static int32_t Edges(double x0, double y0, double x1, double y1) {
    const int32_t p[4] = {PktMemNew(x0, y0, 0), PktMemNew(x1, y0, 0), PktMemNew(x1, y1, 0), PktMemNew(x0, y1, 0)};
    int32_t list = 0;
    for (int i = 0; i < 4; ++i) {
      int32_t obj = 0;
      const int32_t ends[2] = {p[i], p[(i + 1) % 4]};
      PUTLIN(obj, 1, 1, ends);
      list = LISPUSH(list, obj);
    }
    return list;
  }
  static void Set(int32_t id, int32_t value) { FindParameter(id)->SetInt(value); }
  TextOutput out;
  VisitorDraw visitor{nullptr};
  GraphikOutput* saved = nullptr;
  int32_t material = 0;
};

TEST_F(MaterialNameTest, WrittenAtTheCentreOfTheEdgesAsTheSwitchesChoose) {
  const int32_t edges = Edges(10, 20, 50, 60);
  struct Case {
    int32_t all, same;
    const char* chosen;
    bool shown;
  } cases[] = {
      {1, 1, "BETON", false},  // both switches off
      {2, 1, "", true},        // "Alle"
      {1, 2, "beton", true},   // "Gleiche:" in another case
      {1, 2, "Ziegel", false},
      {2, 2, "Ziegel", true},
  };
  for (const Case& c : cases) {
    Set(5654, c.all);
    Set(5655, c.same);
    FindParameter(5656)->SetText(c.chosen);
    out.drawn.clear();
    DrawMaterialName(visitor, material, edges);
    ASSERT_EQ(out.drawn.size(), c.shown ? 1u : 0u) << c.all << " " << c.same << " " << c.chosen;
    if (!c.shown) continue;
    const TextOutput::Drawn& d = out.drawn[0];
    EXPECT_EQ(d.text, u"BETON");
    EXPECT_DOUBLE_EQ(d.x, 30);
    EXPECT_DOUBLE_EQ(d.y, 40);
    EXPECT_EQ(d.style.align, 65);
    // An eightieth of the window (made as high as wide by the square device).
    const double h = (out.Window().ymax - out.Window().ymin) / 80;
    EXPECT_DOUBLE_EQ(h, 2.0);
    EXPECT_DOUBLE_EQ(d.style.yAxis.y, h);
    EXPECT_DOUBLE_EQ(d.style.xAxis.x, 0.7 * h);
    EXPECT_EQ(d.colour, 7);
  }
  // The colour follows the draw mode; the output's own style comes back.
  Set(5654, 2);
  for (const auto& [mode, colour] : {std::pair{0, 0}, std::pair{2, IniReadMarkierFarbe()}, std::pair{4, 7}}) {
    out.drawn.clear();
    visitor.SetDrawMode(mode);
    DrawMaterialName(visitor, material, edges);
    ASSERT_EQ(out.drawn.size(), 1u) << mode;
    EXPECT_EQ(out.drawn[0].colour, colour) << mode;
  }
  EXPECT_EQ(out.GetTextStyle().yAxis.y, TextStyle().yAxis.y);
}

// The display switches of library symbols: their names by "Alle" and
// "Gleiche:" with the chosen name, their members by "mit Bibliotheken".
TEST_F(MaterialNameTest, TheLibrarySwitchesChooseTheNamesAndMembersShown) {
  const struct {
    int32_t all, same;
    const char* chosen;
    bool shown;
  } cases[] = {{1, 1, "TUER/Drehtür", false}, {2, 1, "", true}, {1, 2, "tuer/drehtür", true},
               {1, 2, "Fenster/Flügel", false}, {2, 2, "Fenster/Flügel", true}};
  for (const auto& c : cases) {
    Set(5657, c.all);
    Set(5658, c.same);
    FindParameter(5659)->SetText(c.chosen);
    EXPECT_EQ(ShowLibraryName(u"Tuer/Drehtür") != 0, c.shown) << c.all << " " << c.same << " " << c.chosen;
  }
  Set(5059, 1);
  EXPECT_EQ(ShowLibraryMembers(), 0);
  Set(5059, 2);
  EXPECT_EQ(ShowLibraryMembers(), 1);
}

TEST_F(MaterialNameTest, NothingWithoutAMaterialAVisibleCentreOrADrawingVisitor) {
  Set(5654, 2);
  const int32_t edges = Edges(10, 20, 50, 60);
  DrawMaterialName(visitor, 0, edges);
  DrawMaterialName(visitor, material + 1, edges);  // not in the table
  DrawMaterialName(visitor, material, Edges(170, 20, 190, 60));  // centre outside the window
  visitor.materialNamesOff = 1;
  DrawMaterialName(visitor, material, edges);
  visitor.materialNamesOff = 0;
  LabelRecorder snapping(3);
  DrawMaterialName(snapping, material, edges);
  EXPECT_TRUE(out.drawn.empty());
  // Several lists: the centre of all of them.
  const int32_t lists[2] = {edges, Edges(60, 70, 90, 100)};
  DrawMaterialNameOfLists(visitor, material, lists, 2);
  ASSERT_EQ(out.drawn.size(), 1u);
  EXPECT_DOUBLE_EQ(out.drawn[0].x, 50);
  EXPECT_DOUBLE_EQ(out.drawn[0].y, 60);
}

}  // namespace
