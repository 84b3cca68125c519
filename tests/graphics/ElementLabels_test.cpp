// The control plan's number labels: written in the picture plane beside
// their point at the size of parameters 5082 and 5083 in the current
// colour, offered as a snap point to the snapping visitor, nothing for a
// point number below 1.
#include "graphics/ElementLabels.h"

#include "graphics/TextStyle.h"
#include "graphics/VisitorGraf.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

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

class ElementLabelsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
    StoreTest::TearDown();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
};

void ExpectAt(const Punkt3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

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
  ExpectAt(f[0], 10, 5, 2);
  ExpectAt(f[1], 10.2, 5, 2);
  ExpectAt(f[2], 10.2, 5.2, 2);
  ExpectAt(f[3], 10, 5.2, 2);
  ExpectAt(f[4], 10, 5, 2);
  ExpectAt(f[5], 10.1, 5, 2);

  // No width: the box has none and the direction point is its corner.
  FindParameter(5083)->SetDouble(0.0);
  DrawPointNumberLabel(v, PktMemNew(1, 1, 0), 7);
  ASSERT_EQ(v.frames.size(), 2u);
  ExpectAt(v.frames[1][1], 1, 1, 0);
  ExpectAt(v.frames[1][5], 1, 1, 0);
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

}  // namespace
