// Solids and voids entered by base and top: a prism, a pyramid, and voids
// cut into a solid and into a wall.
#include "commands/SolidInputCommands.h"

#include <cmath>
#include <map>
#include <memory>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/RoofInputCommands.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/face_work.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "model/MatTable.h"

namespace {

constexpr int32_t kSolid = 1201;
constexpr int32_t kVoid = 1202;

class SolidInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommandsAndEnd({1201, 1202, 1204, 1205, 1539});
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
    SetParI(5072, 1);
    // Picks reach 2 units around the cursor.
    SnapWindow(20);
  }
  static std::vector<int32_t> OfType(int32_t type) {
    std::vector<int32_t> found;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETTYP(obj) == type) found.push_back(obj);
    return found;
  }
  // The drawing's one solid, closed, of so many faces; 0 when there is none
  // or more.
  static int32_t ExpectOnlyClosedSolid(size_t faces) {
    const std::vector<int32_t> solids = OfType(1);
    EXPECT_EQ(solids.size(), 1u);
    if (solids.size() != 1) return 0;
    EXPECT_EQ(ListValues(GETATT(solids[0], 12)).size(), faces);
    EXPECT_TRUE(Closed(solids[0]));
    return solids[0];
  }
  static bool Closed(int32_t obj) {
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(GETATT(obj, 12)))
      for (int32_t fig : ListValues(facework::ReadArea(face).outline)) ++uses[fig];
    // Edges only: an apex is a point figure of its own.
    for (const auto& [fig, n] : uses)
      if (facework::ReadFig(fig).sub == 1 && n != 2) return false;
    return !uses.empty();
  }
};

TEST_F(SolidInputTest, ABaseOutlineMakesAPrismAtOnce) {
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Grundfläche ", 0), 0u);
  Rectangle(0, 0, 4, 3);
  ExpectOnlyClosedSolid(6u);
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Grundfläche ", 0), 0u);
}

TEST_F(SolidInputTest, BaseAndApexMakeAPyramid) {
  SetParI(kParSolidInputMode, 2);
  Run(kSolid);
  Rectangle(0, 0, 4, 4);
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Deckfläche ", 0), 0u);
  Pick(2, 2);
  Key(kCodeF1);
  ExpectOnlyClosedSolid(6u);
}

// Backspace at the start of the top step takes the base back.
TEST_F(SolidInputTest, BackspaceInTheTopStepTakesTheBaseBack) {
  SetParI(kParSolidInputMode, 2);
  Run(kSolid);
  Rectangle(0, 0, 4, 4);
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Deckfläche ", 0), 0u);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Grundfläche ", 0), 0u);
  EXPECT_TRUE(OfType(1).empty());
  Rectangle(0, 0, 4, 4);
  Pick(2, 2);
  Key(kCodeF1);
  ExpectOnlyClosedSolid(6u);
}

TEST_F(SolidInputTest, AVoidIsCutIntoASolidAndIntoAWall) {
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Rectangle(0, 0, 4, 4);
  const int32_t solid = OfType(1).at(0);
  // A wall elsewhere.
  const sectiontest::BoxFaces box = sectiontest::BuildBox(10, 0, 0, 6, 0.3, 2.5, 1);
  const int32_t wall = Records().putWall(sectiontest::WallOnBox(box, 1, {0, 1, 5, 3, 2, 4}));
  ADDOBJ(wall);

  SetPar(5012, 1.0);
  SetPar(5013, 2.0);
  Run(kVoid);
  EXPECT_EQ(ViewPrompt(), "Definiere Volles Element");
  Pick(50, 50);  // nothing there
  EXPECT_EQ(ViewPrompt(), "Definiere Volles Element");
  Pick(2, 0.5);
  EXPECT_EQ(ViewPrompt().rfind("Leeres Element Grundfläche ", 0), 0u);
  Rectangle(1, 1, 3, 3);
  std::vector<int32_t> voids = OfType(4);
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(GETATT(voids[0], 8), solid);
  EXPECT_EQ(ListValues(GETATT(solid, 6)), voids);
  EXPECT_TRUE(Closed(voids[0]));

  // Backspace at the start of the base step goes back to the host pick.
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definiere Volles Element");
  Pick(13, 0.1);
  Rectangle(12, -0.1, 13, 0.4);
  voids = OfType(4);
  ASSERT_EQ(voids.size(), 2u);
  EXPECT_EQ(GETATT(voids[1], 8), wall);
  EXPECT_EQ(ListValues(GETATT(wall, 6)), std::vector<int32_t>{voids[1]});
}

// The layered void: the host first, then its layers, the first as the
// base; F1 on an empty step closes it into the host, which stays for the
// next void. Backspace before the first layer lets the host go.
TEST_F(SolidInputTest, ALayeredVoidTakesItsHostThenItsLayers) {
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Rectangle(0, 0, 4, 4);
  const int32_t solid = OfType(1).at(0);
  SetParI(kParSolidInputMode, 3);
  Run(kVoid);
  EXPECT_EQ(ViewPrompt(), "Definiere Volles Element");
  Pick(2, 0.5);
  EXPECT_EQ(ViewPrompt().rfind("Leeres Element Grundfläche ", 0), 0u);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definiere Volles Element");
  Pick(2, 0.5);
  SetPar(5028, 1.0);
  Rectangle(1, 1, 3, 3);
  EXPECT_EQ(ViewPrompt().rfind("Leeres Element Deckfläche ", 0), 0u);
  SetPar(5028, 2.0);
  Rectangle(1, 1, 3, 3);
  Key(kCodeF1);
  const std::vector<int32_t> voids = OfType(4);
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(GETATT(voids[0], 8), solid);
  EXPECT_EQ(ListValues(GETATT(solid, 6)), voids);
  EXPECT_TRUE(Closed(voids[0]));
  // The host stays for the next void.
  EXPECT_EQ(ViewPrompt().rfind("Leeres Element Grundfläche ", 0), 0u);
}

// The program's kernel services read the material field of the bar: the
// solid takes the material named there, by its number in the material table.
TEST_F(SolidInputTest, ASolidTakesTheMaterialNamedInItsBar) {
  ScreenKernelServices program;
  SetKernelServices(&program);
  MATINIT();
  FindParameter(kParMaterial)->SetText("Beton");
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Rectangle(0, 0, 4, 3);
  FindParameter(kParMaterial)->SetText("Ziegel");
  Rectangle(5, 0, 9, 3);
  SetKernelServices(&params);
  const std::vector<int32_t> solids = OfType(1);
  ASSERT_EQ(solids.size(), 2u);
  const MatEntry* first = GetMatEntry(GETATT(solids[0], 4));
  const MatEntry* second = GetMatEntry(GETATT(solids[1], 4));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::u16string(first->name), u"BETON");
  EXPECT_EQ(std::u16string(second->name), u"ZIEGEL");
}

}  // namespace

namespace {

constexpr int32_t kFree = 1539;

TEST_F(SolidInputTest, ASolidLoftedBetweenSections) {
  SetParI(kParSolidInputMode, 1);
  SetParI(5015, 1);
  Run(kFree);
  EXPECT_EQ(ParI(kParSolidInputMode), 3);
  SetPar(5028, 0.0);
  Rectangle(0, 0, 4, 4);
  SetPar(5028, 2.0);
  Rectangle(0, 0, 4, 4);
  SetPar(5028, 4.0);
  Rectangle(1, 1, 3, 3);
  Key(kCodeF1);  // nothing pending: the body closes
  // Base, top and four side faces per joint.
  ExpectOnlyClosedSolid(10u);
  Run(1388);
  EXPECT_EQ(ParI(kParSolidInputMode), 1);
}

TEST_F(SolidInputTest, SectionsOfDifferentCountsAreJoinedByTriangles) {
  SetParI(5015, 1);
  Run(kFree);
  SetPar(5028, 0.0);
  Rectangle(0, 0, 4, 4);
  SetPar(5028, 3.0);
  Pick(0, 0);
  Pick(4, 0);
  Pick(2, 3);
  Key(kCodeF1);
  EXPECT_EQ(params.messages, std::vector<int32_t>{51});
  Key(kCodeF1);
  // Base, top and seven triangles.
  ExpectOnlyClosedSolid(9u);
}

TEST_F(SolidInputTest, UndoOfTheSecondSectionKeepsTheFirst) {
  SetParI(5015, 1);
  Run(kFree);
  Rectangle(0, 0, 4, 4);
  SetPar(5028, 2.0);
  Rectangle(0, 0, 4, 4);
  Key(kCodeBackspace);
  SetPar(5028, 3.0);
  Rectangle(0, 0, 4, 4);
  Key(kCodeF1);
  const int32_t solid = ExpectOnlyClosedSolid(6u);
  ASSERT_GT(solid, 0);
  double top = -1;
  for (int32_t face : ListValues(GETATT(solid, 12)))
    for (int32_t fig : ListValues(facework::ReadArea(face).outline))
      top = std::max(top, facework::At(facework::ReadFig(fig).First()).z);
  EXPECT_DOUBLE_EQ(top, 3.0);
}

}  // namespace

namespace {

TEST_F(SolidInputTest, ALayerOfMoreThanTwoHundredSegmentsIsRefused) {
  SetParI(5015, 1);
  Run(kFree);
  for (int32_t n : {201, 200}) {
    params.messages.clear();
    for (int32_t i = 0; i < n; ++i) {
      const double a = 2 * 3.14159265358979 * i / n;
      Pick(10 * std::cos(a), 10 * std::sin(a));
    }
    Key(kCodeF1);
    if (n == 201) {
      EXPECT_EQ(params.messages, std::vector<int32_t>{52});
      EXPECT_EQ(ListValues(CALLG.wallInput.auxLists[1]).size(), 0u);
    } else {
      EXPECT_TRUE(params.messages.empty());
      EXPECT_EQ(ListValues(CALLG.wallInput.auxLists[1]).size(), 1u);
    }
  }
}

}  // namespace

namespace {

TEST_F(SolidInputTest, TheModeChoosesTheFirstStepOrTheLayerClass) {
  CmdEnv env;
  ASSERT_EQ(view.Manager().Lookup(kSolid, &env), 1);
  auto* multi = dynamic_cast<Cmd_EING_VOLL*>(env.command);
  ASSERT_NE(multi, nullptr);
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Command* first = multi->ActiveSub();
  EXPECT_NE(dynamic_cast<Cmd_EING_VOLL_1*>(first), nullptr);
  SetBarInt(kParSolidInputMode, 2);
  EXPECT_EQ(multi->ActiveSub(), first);
  SetBarInt(kParSolidInputMode, 3);
  EXPECT_NE(dynamic_cast<Cmd_EING_VOLL_2*>(multi->ActiveSub()), nullptr);
  // Changing the mode in the top step completes the body entered so far.
  SetBarInt(kParSolidInputMode, 2);
  Rectangle(0, 0, 2, 2);
  SetBarInt(kParSolidInputMode, 1);
  EXPECT_EQ(OfType(1).size(), 1u);
}

}  // namespace

#include "model/FigureKernel.h"
#include "store/PktMem.h"

namespace {

// Lines from corner to corner round the polygon, as a list in that order;
// backwards, each line runs from the next corner to its own.
int32_t Ring(const std::vector<facework::Xyz>& corners, int32_t pen, bool backwards = false) {
  std::vector<int32_t> points;
  for (const facework::Xyz& c : corners) {
    int32_t n = 0;
    PKTNEU(c.x, c.y, c.z, n);
    points.push_back(n);
  }
  int32_t list = 0;
  for (size_t i = points.size(); i-- > 0;) {
    const int32_t here = points[i], next = points[(i + 1) % points.size()];
    list = LISPUSH(list, backwards ? facework::NewLine(pen, 1, next, here) : facework::NewLine(pen, 1, here, next));
  }
  for (int32_t n : points) PKTLOES(n);
  return list;
}

TEST_F(SolidInputTest, ALayerSharesTheEdgeThatRepeatsOneOfThePreviousLayer) {
  // The floor square, then an upright square standing on its first edge.
  const int32_t floor = Ring({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 1);
  const std::vector<int32_t> floorFigures = ListValues(floor);
  int32_t upright = Ring({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}, 1);
  const std::vector<int32_t> before = ListValues(upright);
  Cmd_EING_VOLL_2::MergeLayer(floor, upright);
  const std::vector<int32_t> after = ListValues(upright);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], floorFigures[0]);
  EXPECT_EQ(IFGVER(floorFigures[0]), 2);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(after[i], before[i]);
  // The neighbours now end on the shared edge's points.
  const facework::Fig shared = facework::ReadFig(after[0]);
  EXPECT_EQ(facework::ReadFig(after[1]).First(), shared.Last());
  EXPECT_EQ(facework::ReadFig(after[3]).Last(), shared.First());

  // The same edge in another pen is an edge of its own.
  int32_t otherPen = Ring({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}, 2);
  const std::vector<int32_t> own = ListValues(otherPen);
  Cmd_EING_VOLL_2::MergeLayer(floor, otherPen);
  EXPECT_EQ(ListValues(otherPen), own);
  EXPECT_EQ(IFGVER(floorFigures[0]), 2);
}

}  // namespace

#include "commands/VoidArcFitting.h"

namespace {

// A four-point arc about (0, 0) from angle a0 to a1 (degrees); new points.
int32_t Arc(double radius, double a0, double a1, double z) {
  int32_t pts[4];
  for (int i = 0; i < 4; ++i) {
    const double a = (a0 + (a1 - a0) * i / 3) * 3.14159265358979323846 / 180;
    PKTNEU(radius * std::cos(a), radius * std::sin(a), z, pts[i]);
  }
  return Records().putFig(10, 1, 1, pts, 4);
}

TEST_F(SolidInputTest, VoidArcsOnTheHostsArcBecomeChordsEndingOnIt) {
  // The host: a solid whose first face is a quarter disc of radius 5.
  const int32_t hostArc = Arc(5, 0, 90, 0);
  const facework::Fig h = facework::ReadFig(hostArc);
  int32_t centre = 0;
  PKTNEU(0, 0, 0, centre);
  const int32_t hostFace = facework::NewArea(
      1, {hostArc, facework::NewLine(1, 1, h.Last(), centre), facework::NewLine(1, 1, centre, h.First())}, 0);
  BodyFields body;
  body.faces = LISPUSH(0, hostFace);
  int32_t solid = 0;
  NEWOBJ(solid, 2, 1, 1, Records().putBody(ElementKind::Voll, body));

  // On the host's arc; on a smaller circle; on the host's circle but beyond its arc.
  const int32_t onArc = Arc(5, 20, 50, 1), inside = Arc(4, 50, 20, 1), beyond = Arc(5, 100, 130, 1);
  const facework::Fig before = facework::ReadFig(onArc);
  const facework::Xyz start = facework::At(before.First()), end = facework::At(before.Last());
  const int32_t voidFace = facework::NewArea(1, {onArc, inside, beyond}, 0);
  const int32_t areas = LISPUSH(0, voidFace);

  // A host that is neither a solid nor a wall changes nothing.
  FitVoidArcsToHost(areas, voidFace);
  EXPECT_EQ(GETTYP(onArc), 10);

  FitVoidArcsToHost(areas, solid);
  EXPECT_EQ(GETTYP(onArc), 1);
  EXPECT_EQ(GETTYP(inside), 10);
  EXPECT_EQ(GETTYP(beyond), 10);
  const facework::Fig chord = facework::ReadFig(onArc);
  ASSERT_EQ(chord.count, 2);
  for (const auto& [point, was] : {std::pair{chord.First(), start}, std::pair{chord.Last(), end}}) {
    const facework::Xyz p = facework::At(point);
    EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 1e-9);
    EXPECT_NEAR(p.x, was.x, 1e-9);
    EXPECT_NEAR(p.y, was.y, 1e-9);
    EXPECT_NEAR(p.z, 1.0, 1e-9);
  }
}

}  // namespace

#include "kernel/body_input.h"
#include "params/ParamIds.h"

namespace {

// A section as the layered input hands it on: the walk goes from each
// figure's end to its start, the first figure ending at the first corner.
int32_t Section(const std::vector<facework::Xyz>& corners) { return Ring(corners, 1, true); }

// The solid lofted between two sections.
int32_t Loft(int32_t& first, int32_t& second) {
  int32_t attributes = 0, faces = 0;
  SCHNITTNEU(first, attributes, faces);
  SCHNITTNEU(second, attributes, faces);
  VOLLFLLIS(faces);
  int32_t solid = 0;
  VOLLERZEUG(0, faces, solid);
  return solid;
}

bool NoEdgeOfNoLength(int32_t solid) {
  for (int32_t face : ListValues(GETATT(solid, 12)))
    for (int32_t fig : ListValues(facework::ReadArea(face).outline)) {
      const facework::Fig f = facework::ReadFig(fig);
      if (facework::SamePoint(f.First(), f.Last())) return false;
    }
  return true;
}

TEST_F(SolidInputTest, SectionsThatMeetAtCornersCloseTheBodyThere) {
  // A triangle on the floor and, upright on its first edge, a dart whose
  // notch runs from the same two corners: a pyramid whose front face is the
  // dart and the notch.
  int32_t floor = Section({{0, 0, 0}, {4, 0, 0}, {2, 4, 0}});
  int32_t dart = Section({{0, 0, 0}, {2, 0, 1}, {4, 0, 0}, {2, 0, 3}});
  const int32_t solid = Loft(floor, dart);
  EXPECT_EQ(params.messages, std::vector<int32_t>{51});
  ASSERT_GT(solid, 0);
  // Floor, dart, the notch and two triangles to the apex.
  EXPECT_EQ(ListValues(GETATT(solid, 12)).size(), 5u);
  EXPECT_TRUE(Closed(solid));
  EXPECT_TRUE(NoEdgeOfNoLength(solid));
}

}  // namespace

namespace {

TEST_F(SolidInputTest, TheHostIsTheSolidUnderTheCursorNotANearerPolygon) {
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Rectangle(0, 0, 4, 4);
  const int32_t solid = OfType(1).at(0);
  // Below the solid's lower edge, and nearer to the pick, a polygon.
  Run(1205);
  Pick(0, -0.4);
  Pick(4, -0.4);
  Key(kCodeF1);
  ASSERT_EQ(OfType(5).size(), 1u);
  Run(kVoid);
  CmdEnv env;
  ASSERT_EQ(view.Manager().Lookup(kVoid, &env), 1);
  auto* input = dynamic_cast<Cmd_EING_LEER_1*>(dynamic_cast<Cmd_EING_LEER*>(env.command)->ActiveSub());
  ASSERT_NE(input, nullptr);
  Pick(2, -0.5);
  EXPECT_EQ(input->Host(), solid);
  EXPECT_EQ(ListValues(CALLG.markerLists[4]), std::vector<int32_t>{solid});
}

}  // namespace

namespace {

TEST_F(SolidInputTest, LayersSharingAnEdgeCloseTheBodyWithoutFacesOfNoArea) {
  // The floor, then an upright rectangle on its first edge: a wedge.
  int32_t floor = Section({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  int32_t upright = Section({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
  Cmd_EING_VOLL_2::MergeLayer(floor, upright);
  ASSERT_EQ(LISVAL(upright), LISVAL(floor));
  const int32_t solid = Loft(floor, upright);
  ASSERT_GT(solid, 0);
  // Floor, upright, two triangles at the sides and the slope.
  EXPECT_EQ(ListValues(GETATT(solid, 12)).size(), 5u);
  EXPECT_TRUE(Closed(solid));
  EXPECT_TRUE(NoEdgeOfNoLength(solid));
}

// The surface colour, transparency and reflection of the "Flächenfarbe"
// dialog go onto every face of a new solid, void and free solid; with the
// neutral values the faces keep no material.
TEST_F(SolidInputTest, NewBodiesTakeTheCurrentSurfaceColour) {
  const auto facesOf = [](int32_t obj) { return ListValues(GETATT(obj, 12)); };
  const auto expectSurface = [&](int32_t obj, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(facesOf(obj).empty());
    for (int32_t face : facesOf(obj)) {
      const int32_t handle = GETATT(face, 20);
      ASSERT_GT(handle, 0);
      const AoPar::FlMat m(handle);
      EXPECT_EQ(m.red, 200);
      EXPECT_EQ(m.green, 100);
      EXPECT_EQ(m.blue, 50);
      EXPECT_EQ(m.transparency, 30);
      EXPECT_EQ(m.reflection, 40);
    }
  };
  SetParI(kParSolidInputMode, 1);
  Run(kSolid);
  Rectangle(20, 0, 24, 4);
  const int32_t plain = OfType(1).at(0);
  for (int32_t face : facesOf(plain)) EXPECT_EQ(GETATT(face, 20), 0);

  SetParI(5104, 200);
  SetParI(5105, 100);
  SetParI(5106, 50);
  SetParI(5126, 30);
  SetParI(5710, 40);
  Rectangle(0, 0, 4, 4);
  const int32_t solid = OfType(1).at(1);
  expectSurface(solid, "solid");
  SetPar(5012, 1.0);
  SetPar(5013, 2.0);
  Run(kVoid);
  Pick(2, 0.5);
  Rectangle(1, 1, 3, 3);
  expectSurface(OfType(4).at(0), "void");
  SetPar(5012, 0.0);
  SetParI(kParSolidInputMode, 1);
  SetParI(5015, 1);
  Run(kFree);
  SetPar(5028, 0.0);
  Rectangle(10, 0, 14, 4);
  SetPar(5028, 2.0);
  Rectangle(10, 0, 14, 4);
  Key(kCodeF1);
  expectSurface(OfType(1).at(2), "free solid");
}

}  // namespace
