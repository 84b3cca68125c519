#include "commands/Cmd_TRAF_SCHN.h"

#include <gtest/gtest.h>

#include "InputTestEnv.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "kernel/section_list.h"
#include "kernel/views.h"
#include "commands/ThreePointPlane.h"
#include "geom/Punkt3D.h"
#include "model/AoLine.h"
#include "model/SectionDefinition.h"
#include "model/SectionStore.h"
#include "kernel/element_list.h"
#include "store/PktMem.h"

namespace {

class SectionCommand : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    for (int v = 1; v <= kViewCodes; ++v) CBEFEHL.viewFlags[v] = -1;
    const double window[4] = {0, 0, 100, 80};
    std::memcpy(CALLG.view.windows[0], window, sizeof window);
    RegisterTableCommands(view.Manager(), {1213});
    Run(1213);
  }
  static std::vector<std::u16string> Names() {
    std::vector<std::u16string> out;
    std::u16string name;
    for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;) out.push_back(name);
    return out;
  }
  // A section along the x axis with its rear boundary 3 away, generated.
  void Define() {
    KernelIdentity(CALLG.view.worldToView);
    KernelIdentity(CALLG.view.viewToWorld);
    CALLG.view.kind = 0;
    Pick(0, 0);
    EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 2. Punkt");
    Pick(10, 0);
    EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Hintere Grenze <ESC>, generieren <F1>");
    Pick(4, -6);
    Pick(4, -3);  // only the last rear boundary counts
    Key(kCodeF1);
  }
};

TEST_F(SectionCommand, ALineAndARearBoundaryDefineAndStoreTheSection) {
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
  Define();
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_DOUBLE_EQ(CALLG.view.lowerLimit, -3);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"SCHNITT"}));
  EXPECT_EQ(GetCurSectionNo(), 6);
  // The default name is replaced without a question.
  Define();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"SCHNITT"}));
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(CBEFEHL.viewFlags[6], -3);
}

TEST_F(SectionCommand, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
  FindParameter(5163)->SetText("  Nord ");
  Define();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord"}));
  // The recorder answers OK, not Yes: the definition stays pending.
  Define();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Schnitt existiert bereits!\nÜberschreiben ?");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord"}));
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Hintere Grenze <ESC>, generieren <F1>");
  // Yes replaces it: F1 again, the definition still pending.
  {
    const KeptBoxes yes;
    Key(kCodeF1);
  }
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord"}));
  EXPECT_EQ(GetCurSectionNo(), 7) << "the new section took the next number";
}

TEST_F(SectionCommand, CoincidentLinePointsKeepTheState) {
  Pick(1, 1);
  Pick(1, 1);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 2. Punkt");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
}

// Three point elements of the model give the plane; its points lie at view
// depth 0 of the section made from it.
class ThreePointSection : public SectionCommand {
 protected:
  void SetUp() override {
    SectionCommand::SetUp();
    SnapWindow(20);
    KernelIdentity(CALLG.view.worldToView);
    KernelIdentity(CALLG.view.viewToWorld);
    CALLG.view.kind = 0;
    SetBarInt(5320, 2);
  }
  // A stored point at the end of a short line, so that the point snap finds it.
  static void PointElement(double x, double y, double z) {
    const int32_t points[2] = {PktMemNew(x, y, z), PktMemNew(x + 0.01, y - 50, z)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, points);
    ADDOBJ(obj);
  }
  static double Depth(double x, double y, double z) {
    double vx = 0, vy = 0, vz = 0;
    TRAFPKT(CALLG.view.worldToView, x, y, z, vx, vy, vz);
    return vz;
  }
};

TEST_F(ThreePointSection, PointsInOnePlanLineGiveAVerticalPlane) {
  const double p[3][3] = {{0, 0, 0}, {10, 0, 0}, {5, 0, 3}};
  for (const auto& q : p) PointElement(q[0], q[1], q[2]);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Anfangspunkt");
  Pick(0, 0.2);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Richtungs-Punkt 1");
  Pick(10, 0.2);
  Pick(5, 0.2);
  EXPECT_EQ(ViewPrompt(), "Schnitt generieren: <F1>");
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Anfangspunkt");
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"SCHNITT"}));
  EXPECT_NEAR(Depth(7, 0, 2), 0.0, 1e-9);
  EXPECT_NEAR(Depth(-3, 0, 9), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(Depth(4, 1, 1)), 1.0, 1e-9);
}

// The plane back-end alone, on points given to it: a plane rising 1 in 8.
TEST_F(ThreePointSection, ATiltedPlaneIsTheSectionPlane) {
  for (const Punkt3D& q : {Punkt3D(0, 0, 0), Punkt3D(10, 0, 0), Punkt3D(0, 8, 1)})
    CALLG.auxGeo[6] = LISPUSH(CALLG.auxGeo[6], PktMemNew(q.x, q.y, q.z));
  int32_t error = 1;
  ANSI3PEBENE(error);
  ASSERT_EQ(error, 0);
  EXPECT_NEAR(FindParameter(5446)->GetDouble(), std::atan2(1.0, 8.0), 1e-9);
  SCHNENDE();
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_NEAR(Depth(5, 4, 0.5), 0.0, 1e-9);
  EXPECT_NEAR(Depth(-2, 16, 2), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(Depth(4, 8 - 1 / std::sqrt(65.0), 1 + 8 / std::sqrt(65.0))), 1.0, 1e-9);
}

TEST_F(ThreePointSection, PicksWithoutAPointOrOnOneVerticalAreRefused) {
  const std::string noPoint = "Fehler 25:\nKein Punkt gefunden !";
  Pick(40, 40);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Anfangspunkt");
  EXPECT_EQ(boxes.texts, std::vector<std::string>{noPoint});
  // A point picked is marked, and the mark is what the next pick at its
  // place finds: a mark is no point element, so the pick is refused.
  PointElement(1, 1, 0);
  PointElement(1, 1, 4);
  Pick(1, 1);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Richtungs-Punkt 1");
  boxes.texts.clear();
  Pick(1, 1);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{noPoint});
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Richtungs-Punkt 1");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Anfangspunkt");
  Key(kCodeF1);
  EXPECT_EQ(CALLG.view.kind, 0) << "F1 before the plane does nothing";
}

// Three points above each other span no plane: the third is taken back.
TEST_F(ThreePointSection, ThreePointsAboveEachOtherAreRefused) {
  for (const double z : {0.0, 4.0, 7.0})
    CALLG.auxGeo[6] = LISPUSH(CALLG.auxGeo[6], PktMemNew(1, 1, z));
  int32_t error = 0;
  ANSI3PEBENE(error);
  EXPECT_EQ(error, 26);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Fehler 26:\nPunkte liegen auf einer Senkrechten !"});
  int32_t points = 0;
  for (int32_t cursor = CALLG.auxGeo[6], n = 0; LISNEXT(cursor, n) != 0;) ++points;
  EXPECT_EQ(points, 2);
  EXPECT_EQ(CALLG.view.kind, 0);
}

}  // namespace
