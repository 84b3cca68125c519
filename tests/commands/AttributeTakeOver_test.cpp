// Taking a picked element's attributes over into the current parameters:
// the visitor on its own (style dialogs, no position values) and the F12
// command that switches to the element's input command, which then starts
// with the element's layer, heights and material.
#include "commands/VisitorSetAttribs.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "InputTestEnv.h"
#include "commands/BemaStilCommands.h"
#include "commands/CommandTable.h"
#include "commands/ParamGroupCommands.h"
#include "commands/VisitorSnap.h"
#include "graphics/ScreenStartup.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "model/AoBemassung.h"
#include "model/AoMarker.h"
#include "model/AoWand.h"
#include "model/DimensionStyle.h"
#include "model/MatTable.h"
#include "model/ProfilModule.h"
#include "kernel/profile_file.h"
#include "kernel/profile_sweep.h"
#include "model/AoText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

class AttributeTakeOverTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    PickWindow();
  }
  void TearDown() override {
    ResetTakeOver();
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  // A box solid of the kind on layer 3 from z0 to z1.
  static int32_t Body(ElementKind kind, int32_t type, int32_t material, double z0, double z1, double x = 0) {
    const sectiontest::BoxFaces box = sectiontest::BuildBox(x, 0, z0, 2, 2, z1 - z0, 1);
    BodyFields f = sectiontest::BodyOnBox(box, material);
    f.layer = 3;
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, Records().putBody(kind, f));
    return obj;
  }
  // A straight wall along x on the layer, 4 long, of the thickness, from z
  // 0 to 2.5: its left face at y = thickness, its right face at y = 0.
  static int32_t Wall(int32_t layer, double thickness) {
    const auto line = [](double x0, double y0, double z0, double x1, double y1, double z1) {
      return LISPUSH(0, sectiontest::Line(sectiontest::Pt(x0, y0, z0), sectiontest::Pt(x1, y1, z1), 1));
    };
    WallFields f;
    f.layer = layer;
    f.material = 2;
    f.edges[Ao::Wand::BottomLeft] = line(0, thickness, 0, 4, thickness, 0);
    f.edges[Ao::Wand::BottomRight] = line(0, 0, 0, 4, 0, 0);
    f.edges[Ao::Wand::TopLeft] = line(0, thickness, 2.5, 4, thickness, 2.5);
    return Records().putWall(f);
  }
  static int32_t IntArray(std::initializer_list<int32_t> values) {
    int32_t handle = 0;
    MEMPUTI(handle, values.begin(), static_cast<int32_t>(values.size()));
    return handle;
  }
  static void PutFloat(int32_t* words, int offset, float v) { std::memcpy(reinterpret_cast<char*>(words) + offset, &v, 4); }
  static void PutByte(int32_t* words, int offset, int8_t v) { std::memcpy(reinterpret_cast<char*>(words) + offset, &v, 1); }
  static void PutHalf(int32_t* words, int offset, int16_t v) { std::memcpy(reinterpret_cast<char*>(words) + offset, &v, 2); }
  // A dimension chain on layer 2 from (x0, y0, z) along the direction.
  static int32_t Chain(double x0, double y0, double z, double dx, double dy, const int32_t* style) {
    const int32_t own = IntArray({PktMemNew(x0, y0, z), PktMemNew(x0 + 1, y0, z), PktMemNew(x0, y0 + 1, z),
                                  PktMemNew(x0 + dx, y0 + dy, z)});
    int32_t styleHandle = 0;
    MEMPUTI(styleHandle, style, BemPar::kWords);
    int32_t handle = 0, obj = 0;
    PUTMK(handle, 2, 0, 0, styleHandle, own, 0, 0, 0);
    NEWOBJ(obj, 2, 11, 1, handle);
    return obj;
  }
  static double ParD(int32_t id) { return FindParameter(id)->GetDouble(); }
};

// The bodies take layer, material and the height range of their outline
// into the bar each kind's input shows; a wall's thickness is shown without
// its layer's factor.
TEST_F(AttributeTakeOverTest, BodiesGiveTheirLayerMaterialAndHeightRange) {
  struct Case {
    ElementKind kind;
    int32_t type, lowParam, highParam;
  };
  for (const Case& c : {Case{ElementKind::Voll, 1, 5012, 5013}, Case{ElementKind::Dach, 2, 5488, 5489}}) {
    SetParI(5007, 1);
    SetParI(5016, 0);
    const int32_t brick = MatTable::FindOrAdd(u"ZIEGEL");
    VisitorSetAttribs visitor(1, nullptr);
    visitor.VisitObject(Body(c.kind, c.type, brick, 2.5, 7.8), 0);
    EXPECT_EQ(ParI(5007), 3) << c.type;
    EXPECT_EQ(FindParameter(5016)->GetText(0), "ZIEGEL") << c.type;
    EXPECT_NEAR(ParD(c.lowParam), 2.5, 1e-9) << c.type;
    EXPECT_NEAR(ParD(c.highParam), 7.8, 1e-9) << c.type;
  }
  layers.SetFactor(2, 2.0);
  VisitorSetAttribs visitor(1, nullptr);
  visitor.VisitObject(Wall(2, 0.30), 0);
  EXPECT_EQ(ParI(5007), 2);
  EXPECT_NEAR(ParD(5062), 0.15, 1e-9);
  EXPECT_NEAR(ParD(5012), 0.0, 1e-9);
  EXPECT_NEAR(ParD(5013), 2.5, 1e-9);
}

// The direction of a chain: along x "Lage" 1 (the angle is left), along y
// 2, else 3 with the angle; drawn backwards it lies the same way.
TEST_F(AttributeTakeOverTest, ChainDirectionGivesLageAndAngle) {
  int32_t style[BemPar::kBuffer] = {};
  struct Case {
    double dx, dy;
    int32_t lage;
    double angle;  // the expected 5327
  };
  for (const Case& c : {Case{5, 0, 1, 0.7}, Case{-5, 0, 1, 0.7}, Case{0, 3, 2, 0.7},
                        Case{2, 2, 3, std::numbers::pi / 4}, Case{-2, -2, 3, std::numbers::pi / 4}}) {
    SetPar(5327, 0.7);
    SetParI(5322, 0);
    VisitorSetAttribs visitor(1, nullptr);
    visitor.VisitObject(Chain(1, 1, 1.25, c.dx, c.dy, style), 0);
    EXPECT_EQ(ParI(5322), c.lage) << c.dx << "," << c.dy;
    EXPECT_NEAR(ParD(5327), c.angle, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(ParD(5332), 1.25, 1e-9);
    EXPECT_EQ(ParI(5007), 2);
  }
}

// The chain's style record reaches the chain dialog's parameters, lengths
// at the dialog's scale; without the layer flag nothing of the position is
// taken.
TEST_F(AttributeTakeOverTest, ChainStyleRecordAtTheDialogsScale) {
  int32_t style[BemPar::kBuffer] = {};
  PutByte(style, 3, 2);     // decimals
  PutByte(style, 6, 4);     // tick type
  PutHalf(style, 42, 5);    // text colour
  PutHalf(style, 44, 7);    // font
  PutFloat(style, 52, 0.25f);   // text height
  PutFloat(style, 48, 0.5f);    // width
  PutFloat(style, 56, 1.0f);    // slant tan 45°
  PutFloat(style, 68, 0.031f);  // tick size
  PutFloat(style, 96, 0.5f);    // projection angle, as stored
  PutByte(style, 80, 0);        // text parallel: stored 0, shown 1
  SetPar(5339, 100.0);          // 1:100, s = 0.01
  SetParI(5007, 1);
  SetParI(5322, 2);
  FindParameter(5336)->SetText("Norm");
  VisitorSetAttribs visitor(0, nullptr);
  visitor.VisitObject(Chain(0, 0, 0, 5, 0, style), 0);
  EXPECT_EQ(ParI(5356), 2);
  EXPECT_EQ(ParI(5347), 4);
  EXPECT_EQ(ParI(5369), 5);
  EXPECT_EQ(ParI(5363), 7);
  EXPECT_DOUBLE_EQ(ParD(5365), 25.0);
  EXPECT_DOUBLE_EQ(ParD(5368), 2.0);
  EXPECT_DOUBLE_EQ(ParD(5367), 45.0);
  EXPECT_DOUBLE_EQ(ParD(5348), 3.0);
  EXPECT_NEAR(ParD(5325), 0.5, 1e-7);
  EXPECT_EQ(ParI(5354), 1);
  EXPECT_EQ(FindParameter(5336)->GetText(0), "-");
  EXPECT_EQ(ParI(5007), 1) << "no layer without the flag";
  EXPECT_EQ(ParI(5322), 2) << "no direction without the flag";
  // A height too small to show at the scale rounds to 0 (which the height
  // field refuses), and the expansion is 1, not a division by 0.
  PutFloat(style, 52, 0.0025f);
  visitor.VisitObject(Chain(0, 0, 0, 5, 0, style), 0);
  EXPECT_DOUBLE_EQ(ParD(5368), 1.0);
}

// The height-mark style dialog takes the style of a picked height mark
// (lengths at its own scale 5394) and refuses a dimension of another kind.
TEST_F(AttributeTakeOverTest, TheHeightMarkDialogTakesOnlyAHeightMarksStyle) {
  int32_t words[BemParHK::kWords] = {};
  PutHalf(words, 34, 9);       // font
  PutFloat(words, 12, 0.3f);   // text height
  PutFloat(words, 40, 0.05f);  // mark width
  PutHalf(words, 58, 1);       // underline: stored 1, shown 2
  int32_t style = 0, own = IntArray({PktMemNew(0, 0, 0)}), handle = 0, mark = 0;
  MEMPUTI(style, words, BemParHK::kWords);
  PUTHK(handle, 1, 0, style, own, 0, 0, 0, 0, 0);
  NEWOBJ(mark, 2, 12, 1, handle);
  SetPar(5394, 100.0);
  SetParI(5377, 1);
  int32_t chainStyle[BemPar::kBuffer] = {};
  Cmd_DLG_HK_STIL dialog(1624);
  EXPECT_EQ(dialog.TakeOver(Chain(0, 0, 0, 5, 0, chainStyle)), 0);
  EXPECT_EQ(ParI(5377), 1);
  EXPECT_EQ(dialog.TakeOver(mark), 1);
  EXPECT_EQ(ParI(5377), 9);
  EXPECT_DOUBLE_EQ(ParD(5378), 30.0);
  EXPECT_DOUBLE_EQ(ParD(5382), 5.0);
  EXPECT_EQ(ParI(5794), 2);
  EXPECT_EQ(FindParameter(5337)->GetText(0), "-");
}

// A profile gives the profile dialog the values it was made with.
TEST_F(AttributeTakeOverTest, AProfileGivesItsShapeValuesTypeAndName) {
  const std::vector<std::pair<int32_t, int32_t>> ints = {{5563, 4}, {5564, 2}, {5565, 5}, {5566, 3}, {5571, 1}};
  const std::vector<std::pair<int32_t, double>> reals = {{5557, 0.25}, {5560, 0.5}, {5558, 1.5}, {5561, 2.0}};
  for (const auto& [id, v] : ints) SetParI(id, v);
  for (const auto& [id, v] : reals) SetPar(id, v);
  FindParameter(kProfileTypeParam)->SetText("Gesims");
  FindParameter(kProfileNameParam)->SetText("Traufe Nord");
  // A square section swept along one line, as the profile input makes it.
  ProfileWork& work = ProfileWorkBlock();
  work = ProfileWork{};
  work.section = {{-1, -0.5, -0.5}, {-2, 0.5, -0.5}, {-3, 0.5, 0.5}, {-4, -0.5, 0.5}, {1, -0.5, -0.5}, {0, 0, 0}};
  const int32_t ends[2] = {PktMemNew(0, 0, 0), PktMemNew(4, 0, 0)};
  int32_t record = 0, profile = 0;
  PROFNEU(LISPUSH(0, Records().putLine(1, 1, ends)), record);
  ASSERT_GT(record, 0);
  NEWOBJ(profile, 2, 20, 1, record);
  for (const auto& [id, v] : ints) SetParI(id, 1);
  for (const auto& [id, v] : reals) SetPar(id, 1.0);
  FindParameter(kProfileTypeParam)->SetText("-");
  FindParameter(kProfileNameParam)->SetText("-");
  VisitorSetAttribs visitor(1, nullptr);
  visitor.VisitObject(profile, 0);
  for (const auto& [id, v] : ints) EXPECT_EQ(ParI(id), v) << id;
  for (const auto& [id, v] : reals) EXPECT_DOUBLE_EQ(ParD(id), v) << id;
  EXPECT_EQ(FindParameter(kProfileTypeParam)->GetText(0), "Gesims");
  EXPECT_EQ(FindParameter(kProfileNameParam)->GetText(0), "Traufe Nord");
  // Rotations and X scales differ from end to end, X from Y: both ties off.
  EXPECT_EQ(ParI(5569), 1);
  EXPECT_EQ(ParI(5570), 1);
  // Ends alike and Y within 1e-6 of X: both ties on.
  for (const auto& [id, v] : std::vector<std::pair<int32_t, double>>{
           {5557, 0.3}, {5560, 0.3}, {5558, 1.0}, {5561, 1.0}, {5559, 1.0000001}, {5562, 1.0000001}})
    SetPar(id, v);
  int32_t alike = 0, second = 0;
  const int32_t ends2[2] = {PktMemNew(0, 1, 0), PktMemNew(4, 1, 0)};
  PROFNEU(LISPUSH(0, Records().putLine(1, 1, ends2)), alike);
  ASSERT_GT(alike, 0);
  NEWOBJ(second, 2, 20, 1, alike);
  SetParI(5569, 1);
  SetParI(5570, 1);
  visitor.VisitObject(second, 0);
  EXPECT_EQ(ParI(5569), 2);
  EXPECT_EQ(ParI(5570), 2);
}

// A text gives its elevation; its angle only while both reference points
// lie at one height in the view.
TEST_F(AttributeTakeOverTest, TextAngleOnlyFromALevelBaseLine) {
  struct Case {
    double z2;
    double angle;
  };
  for (const Case& c : {Case{1.0, std::numbers::pi / 4}, Case{1.5, 0.3}}) {
    SetPar(5176, 0.3);
    int32_t points[6];
    const double xy[6][2] = {{0, 0}, {2, 2}, {1, 3}, {-1, 1}, {0, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i) points[i] = PktMemNew(xy[i][0], xy[i][1], i == 1 ? c.z2 : 1.0);
    int32_t text = 0;
    PUTTEXTOBJ(text, 3, 1, 1, 0, 0.0, points, 6, 0, 0, 0, 0);
    VisitorSetAttribs visitor(1, nullptr);
    visitor.VisitObject(text, 0);
    EXPECT_NEAR(ParD(5185), 1.0, 1e-9);
    EXPECT_NEAR(ParD(5176), c.angle, 1e-9) << c.z2;
    EXPECT_EQ(ParI(5314), 3);
  }
}

// A marker gives nothing without the layer flag; a wall chain or block
// without snap information gives nothing either.
TEST_F(AttributeTakeOverTest, MarkerAndContainersWithoutWhatTheyNeedChangeNothing) {
  SetParI(5007, 1);
  SetParI(5008, 1);
  int32_t marker = 0;
  PUTMARKER(marker, 3, 0, 6, 1, PktMemNew(0, 0, 2), 1.0);
  VisitorSetAttribs plain(0, nullptr);
  plain.VisitObject(marker, 0);
  EXPECT_EQ(ParI(5007), 1);
  EXPECT_EQ(ParI(5008), 1);
  VisitorSetAttribs withLayer(1, nullptr);
  withLayer.VisitObject(marker, 0);
  EXPECT_EQ(ParI(5007), 3);
  EXPECT_EQ(ParI(5008), 6);
  EXPECT_NEAR(ParD(5029), 2.0, 1e-9);
}

class TakeOverMenuCommand : public AttributeTakeOverTest {
 protected:
  void SetUp() override {
    AttributeTakeOverTest::SetUp();
    RegisterTableCommandsAndEnd({1201, 1990});
    solid = Body(ElementKind::Voll, 1, MatTable::FindOrAdd(u"ZIEGEL"), 1.0, 3.5);
    ADDOBJ(solid);
    SetParI(5007, 1);
    SetParI(5016, 0);
    SetPar(5012, 0.0);
    SetPar(5013, 2.0);
    Run(1388);
  }
  int32_t solid = 0;
};

// F12, a pick on the solid: the solid input starts with the solid's layer,
// material and heights, in either of its modes (bars 1201 and 1401).
TEST_F(TakeOverMenuCommand, PickingASolidStartsTheSolidInputWithItsAttributes) {
  for (int32_t mode : {1, 3}) {
    SetParI(5519, mode);
    SetParI(5007, 1);
    SetParI(5016, 0);
    SetPar(5012, 0.0);
    Run(1388);
    Run(1990);
    EXPECT_EQ(ViewPrompt(), "Definiere Element zur Übernahme");
    Pick(1, 0);
    EXPECT_EQ(view.Manager().Current().id, 1201) << mode;
    EXPECT_EQ(PendingTakeOverBar(), -1) << "the input consumed it";
    EXPECT_EQ(ParI(5007), 3) << mode;
    EXPECT_EQ(FindParameter(5016)->GetText(0), "ZIEGEL") << mode;
    EXPECT_NEAR(ParD(5012), 1.0, 1e-9) << mode;
    EXPECT_NEAR(ParD(5013), 3.5, 1e-9) << mode;
  }
}

// A miss ends the take-over and the interrupted command is current again;
// so do F1 and Backspace.
TEST_F(TakeOverMenuCommand, AMissOrAKeyRestartsThePreviousCommand) {
  Run(1990);
  Pick(10, 10);
  EXPECT_EQ(view.Manager().Current().id, 1388);
  EXPECT_EQ(PendingTakeOverBar(), -1);
  EXPECT_EQ(ParI(5007), 1);
  for (int32_t key : {kCodeF1, kCodeBackspace}) {
    Run(1990);
    Key(key);
    EXPECT_EQ(view.Manager().Current().id, 1388) << key;
  }
}

// A bar left pending is taken only by an input with that very bar, and a
// drawing made new or opened in between clears it.
TEST_F(TakeOverMenuCommand, OnlyThePendingBarTakesItAndANewDrawingClearsIt) {
  SetParI(5519, 3);
  Run(1990);
  Pick(1, 0);
  ASSERT_EQ(ParI(5007), 3);
  SetParI(5007, 1);
  EXPECT_EQ(ApplyTakeOver(1401), 0) << "consumed once";
  // Left pending by a switch whose input never started.
  Cmd_PG_Menu menu;
  menu.SwitchToInputCommand(view, solid);
  EXPECT_EQ(PendingTakeOverBar(), 1401);
  EXPECT_EQ(ApplyTakeOver(1201), 0);
  EXPECT_EQ(ParI(5007), 1);
  ResetTakeOver();
  EXPECT_EQ(ApplyTakeOver(1401), 0);
  EXPECT_EQ(ParI(5007), 1);
}

// While the render menu is shown a pick takes nothing.
TEST_F(TakeOverMenuCommand, TheRenderMenuRefusesThePick) {
  struct RenderView : GraphikInput {
    int32_t MainFrameLeftGroup() override { return 4; }
  } render;
  render.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
  RegisterTableCommands(render.Manager(), {1201, 1990});
  render.Manager().Execute(render, 1388, 0);
  render.Manager().Execute(render, 1990, 0);
  render.Manager().InputPoint(render, 1, 0, 0);
  EXPECT_EQ(render.Manager().Current().id, 1388);
  EXPECT_EQ(PendingTakeOverBar(), -1);
  EXPECT_EQ(ParI(5007), 1);
}

}  // namespace
