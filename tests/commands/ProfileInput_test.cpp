// The profile input: a path drawn in the view, swept by the current profile
// type's section on F1; steps taken back whole; a missing profile file
// leaves the path for another try; undo takes the element away.
#include "commands/ProfileInputCommands.h"
#include "commands/ProfileTypeCommands.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>

#include "app/PathTable.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VisFilter1.h"
#include "commands/VisFilterKinds.h"
#include "commands/VisitorSnap.h"
#include "kernel/attributes.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/undo_journal.h"
#include "model/AoProfil.h"
#include "model/ObjRef.h"
#include "store/KernelText.h"
#include "support/TempFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kProfile = 1206;

class ProfileInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    UNDOINIT();
    RegisterTableCommands(view.Manager(), {kProfile});
    dir_ = tmp_.Path();
    ASSERT_FALSE(dir_.empty());
    fs::create_directories(dir_ / "Gesims");
    oldFolder_ = GetPfad(kProfileFolderSlot);
    SetPfad(kProfileFolderSlot, dir_.string());
    FindParameter(5574)->SetText("Gesims");
    FindParameter(5567)->SetText("Traufe");
    SetParI(5568, 2);
    SetParI(5072, 1);
    SetParI(5571, 1);
  }
  void TearDown() override {
    SetPfad(kProfileFolderSlot, oldFolder_);
    InputTest::TearDown();
  }
  void WriteSection() {
    const std::vector<ProfileSectionEntry> square = {
        {-1, -0.5, -0.5}, {-2, 0.5, -0.5}, {-3, 0.5, 0.5}, {-4, -0.5, 0.5}, {1, -0.5, -0.5}, {0, 0, 0}};
    ASSERT_EQ(WriteProfileSectionFile(dir_ / "Gesims" / "Traufe.PR3", {-0.5, -0.5, 0.5, 0.5}, square), 0);
  }
  static std::vector<int32_t> Profiles() {
    std::vector<int32_t> found;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETTYP(obj) == 20) found.push_back(obj);
    return found;
  }
  // The profiles still in the drawing.
  static std::vector<int32_t> Active() {
    std::vector<int32_t> found;
    for (int32_t obj : Profiles())
      if (ReadObj(obj).act > 0) found.push_back(obj);
    return found;
  }
  // The profile command along the picked path, ended by F1.
  void DrawProfile(std::initializer_list<std::pair<double, double>> path) {
    Run(kProfile);
    for (const auto& [x, y] : path) Pick(x, y);
    Key(kCodeF1);
  }
  static bool IsActive(int32_t obj) { return ReadObj(obj).act > 0; }
  TempDir tmp_{"tirk_profile_cmd"};
  fs::path dir_;
  std::string oldFolder_;
};

TEST_F(ProfileInputTest, APathOfLinesBecomesAProfileOnF1) {
  WriteSection();
  Run(kProfile);
  EXPECT_EQ(ViewPrompt().rfind("Profil ", 0), 0u);
  Pick(0, 0);
  Pick(4, 0);
  Pick(4, 3);
  Key(kCodeF1);
  const std::vector<int32_t> profiles = Profiles();
  ASSERT_EQ(profiles.size(), 1u);
  const int32_t bodies = GETATT(profiles[0], 21);
  EXPECT_EQ(ListValues(bodies).size(), 2u);
  for (const int32_t list : ListValues(bodies)) {
    ASSERT_EQ(ListValues(list).size(), 1u);
    EXPECT_EQ(GETTYP(ListValues(list)[0]), 1);
  }
  // The path figures belong to the profile, not to the drawing.
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  // Undo takes it away, redo brings it back.
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_FALSE(IsActive(profiles[0]));
  REDOAUSF(result);
  EXPECT_TRUE(IsActive(profiles[0]));
}

TEST_F(ProfileInputTest, BackspaceTakesTheLastStepBack) {
  WriteSection();
  Run(kProfile);
  Pick(0, 0);
  Pick(4, 0);
  Pick(9, 9);
  // The path as the back-ends leave it after each step.
  EXPECT_EQ(ListValues(CALLG.wallInput.WFIGLISSAV).size(), 2u);
  Key(kCodeBackspace);
  EXPECT_EQ(ListValues(CALLG.wallInput.WFIGLISSAV).size(), 1u);
  Pick(4, 3);
  Key(kCodeF1);
  ASSERT_EQ(Profiles().size(), 1u);
  EXPECT_EQ(ListValues(GETATT(Profiles()[0], 21)).size(), 2u);
}

TEST_F(ProfileInputTest, AMissingProfileFileKeepsThePath) {
  Run(kProfile);
  Pick(0, 0);
  Pick(4, 0);
  Key(kCodeF1);
  EXPECT_TRUE(Profiles().empty());
  EXPECT_EQ(params.messages, std::vector<int32_t>{kProfFileMissing});
  WriteSection();
  Key(kCodeF1);
  EXPECT_EQ(Profiles().size(), 1u);
}


}  // namespace

namespace {

TEST_F(ProfileInputTest, DissolvingAPickedProfileLeavesItsBodiesAndUndoBringsItBack) {
  WriteSection();
  SnapWindow(20);
  DrawProfile({{0, 0}, {4, 0}, {4, 3}});
  const std::vector<int32_t> profiles = Profiles();
  ASSERT_EQ(profiles.size(), 1u);
  SetBarInt(5568, 7);
  EXPECT_EQ(ViewPrompt(), "Profil(e) lösen: Markieren = <ESC>, Lösen = <F1>");
  Pick(2, 0.5);
  Key(kCodeF1);
  EXPECT_FALSE(IsActive(profiles[0]));
  int solids = 0;
  for (int32_t obj : ListValues(GETOBJLIS())) solids += GETTYP(obj) == 1 && IsActive(obj);
  EXPECT_EQ(solids, 2);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_TRUE(IsActive(profiles[0]));
}

// The plain filter with the faces of profiles' generated bodies left out.
class NoProfileFaces : public VisFilter1::Normal {
 public:
  using VisFilter1::Normal::Normal;
  int32_t AcceptPart(int32_t partKind) override { return partKind == 21 ? 0 : 1; }
};

// The snapped point of a snap run with the filter over the drawing, or
// nothing.
// Without a filter (void) the run has none.
template <class Filter>
std::optional<std::pair<double, double>> SnapDrawing(double x, double y) {
  VisitorSnap visitor;
  std::optional<std::conditional_t<std::is_void_v<Filter>, VisFilter1::Normal, Filter>> filter;
  if constexpr (!std::is_void_v<Filter>) filter.emplace(&visitor);
  visitor.SnapAtTol(x, y, Box(-5, -5, 15, 15), 0.2);
  visitor.ResetPath();
  visitor.VisitList(GETOBJLIS(), 0);
  if (visitor.foundFlag != 1) return std::nullopt;
  double sx = 0, sy = 0;
  visitor.snapInfo.GetPoint(&sx, &sy, nullptr);
  return std::make_pair(sx, sy);
}

TEST_F(ProfileInputTest, TheSnapOffersTheBodyFacesOnlyWhereTheFilterTakesThem) {
  WriteSection();
  SnapWindow(20);
  DrawProfile({{0, 0}, {4, 0}});
  ASSERT_EQ(Profiles().size(), 1u);
  // Near the long edge of the body, half a unit beside the path.
  const auto plain = SnapDrawing<VisFilter1::Normal>(2, 0.4);
  ASSERT_TRUE(plain.has_value());
  EXPECT_NEAR(plain->first, 2, 1e-9);
  EXPECT_NEAR(plain->second, 0.5, 1e-9);
  EXPECT_FALSE(SnapDrawing<NoProfileFaces>(2, 0.4).has_value());
  EXPECT_FALSE(SnapDrawing<VisFilter1::ProfilPunkt>(2, 0.4).has_value());
  EXPECT_FALSE(SnapDrawing<void>(2, 0.4).has_value());
  EXPECT_TRUE(SnapDrawing<void>(2, 0.1).has_value());
  // The path itself is still offered.
  const auto path = SnapDrawing<NoProfileFaces>(2, 0.1);
  ASSERT_TRUE(path.has_value());
  EXPECT_NEAR(path->second, 0, 1e-9);
}

}  // namespace

namespace {

TEST_F(ProfileInputTest, MarkedPolygonsBecomeTheProfileFileAroundTheChosenReferencePoint) {
  SnapWindow(20);
  std::vector<int32_t> corners;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {12, 10}, {12, 13}, {10, 13}})
    corners.push_back(PktMemNew(x, y, 0));
  int32_t figures = 0;
  for (size_t i = 4; i > 0; --i) {
    const int32_t ends[2] = {corners[i - 1], corners[i % 4]};
    PKTREF(ends[0]);
    PKTREF(ends[1]);
    figures = LISPUSH(figures, Records().putLine(1, 1, ends));
  }
  ADDOBJ(Records().putPoly(1, figures, 0));
  SetParI(5568, 1);
  Run(kProfile);
  EXPECT_EQ(ViewPrompt(), "Profil erstellen: Markieren = <ESC>, Definition Ende = <F1>");
  Key(kCodeF1);  // nothing marked: nothing happens
  EXPECT_EQ(ViewPrompt(), "Profil erstellen: Markieren = <ESC>, Definition Ende = <F1>");
  Pick(11, 10);
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Anfangspunkt <ESC>, Einfügen <F1>");
  Pick(10, 10);  // the reference point moves to the corner
  Key(kCodeF1);
  EXPECT_TRUE(boxes.texts.empty());
  std::vector<ProfileSectionEntry> entries;
  ASSERT_EQ(ReadProfileSectionFile(dir_ / "Gesims" / "Traufe.PR3", entries), 0);
  double maxX = 0, maxY = 0;
  for (const ProfileSectionEntry& e : entries) {
    maxX = std::max(maxX, e.x);
    maxY = std::max(maxY, e.y);
  }
  EXPECT_DOUBLE_EQ(maxX, 2.0);
  EXPECT_DOUBLE_EQ(maxY, 3.0);
  EXPECT_EQ(ViewPrompt(), "Profil erstellen: Markieren = <ESC>, Definition Ende = <F1>");
}

}  // namespace

namespace {

TEST_F(ProfileInputTest, DeletedPathPointsGiveAProfileAlongTheOthersOrNoneAtAll) {
  WriteSection();
  SnapWindow(20);
  DrawProfile({{0, 0}, {4, 0}, {4, 3}, {8, 3}});
  const int32_t old = Profiles().at(0);
  SetBarInt(5568, 4);
  EXPECT_EQ(ViewPrompt(), "Profil: Punkt(e) löschen: Ende = <F1>");
  Pick(4.1, 0.1);
  Pick(4.0, 0.0);  // the same vertex again: not taken twice
  Key(kCodeF1);
  EXPECT_FALSE(IsActive(old));
  const std::vector<int32_t> active = Active();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(ListValues(GETATT(active[0], 11)).size(), 2u);
  EXPECT_EQ(ListValues(GETATT(active[0], 21)).size(), 2u);
  // Two of the three vertices left: the profile goes, and undo brings it back.
  Pick(4.0, 3.0);
  Pick(8.0, 3.0);
  Key(kCodeF1);
  EXPECT_FALSE(IsActive(active[0]));
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_TRUE(IsActive(active[0]));
}

}  // namespace

namespace {

TEST_F(ProfileInputTest, InsertedPathPointsGoInOrderOfTheirDistanceFromTheSegmentsStart) {
  WriteSection();
  SnapWindow(20);
  DrawProfile({{0, 0}, {4, 0}, {4, 3}});
  const int32_t old = Profiles().at(0);
  SetBarInt(5568, 3);
  EXPECT_EQ(ViewPrompt(), "Profil: Punkt(e) einfügen: Ende = <F1>");
  Pick(2.0, 0.2);
  Pick(1.0, -0.2);
  Pick(4.0, 0.0);  // a vertex: no new point
  Key(kCodeF1);
  const std::vector<int32_t> active = Active();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0], old);
  std::vector<double> xs;
  for (const int32_t figure : ListValues(GETATT(active[0], 11))) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    Records().getFig(figure, sub, pen, lineType, pts, 5);
    double x = 0, y = 0, z = 0;
    PKTGET(pts[1], x, y, z);
    xs.push_back(x);
  }
  EXPECT_EQ(xs, (std::vector<double>{1.0, 2.0, 4.0, 4.0}));
  EXPECT_EQ(ListValues(GETATT(active[0], 21)).size(), 4u);
}

}  // namespace

namespace {

// "Neu": the picked profile rebuilt with the section of the type and name
// now chosen, and named after them.
TEST_F(ProfileInputTest, RebuildingAPickedProfileTakesTheChosenSectionAndName) {
  WriteSection();
  const std::vector<ProfileSectionEntry> wide = {
      {-1, -1.5, -0.5}, {-2, 1.5, -0.5}, {-3, 1.5, 0.5}, {-4, -1.5, 0.5}, {1, -1.5, -0.5}, {0, 0, 0}};
  ASSERT_EQ(WriteProfileSectionFile(dir_ / "Gesims" / "Breit.PR3", {-1.5, -0.5, 1.5, 0.5}, wide), 0);
  SnapWindow(20);
  DrawProfile({{0, 0}, {4, 0}, {4, 3}});
  ASSERT_EQ(Profiles().size(), 1u);
  SetBarInt(5568, 6);
  EXPECT_EQ(ViewPrompt(), "Profil Neu: Markieren = <ESC>, Neu = <F1>");
  // The name chosen in the profile dialog, opened from the bar meanwhile.
  struct : ProfileTypeDialogHost {
    int32_t Run(int32_t templateId) override {
      EXPECT_EQ(templateId, 1612);
      FindParameter(5567)->SetText("Breit");
      return 1;
    }
  } host;
  ProfileTypeDialogHost* previous = SetProfileTypeDialogHost(&host);
  RegisterTableCommands(view.Manager(), {1612});
  Run(1612);
  SetProfileTypeDialogHost(previous);
  EXPECT_EQ(ViewPrompt(), "Profil Neu: Markieren = <ESC>, Neu = <F1>");
  Pick(2, 0.5);
  Key(kCodeF1);
  std::vector<int32_t> active;
  for (int32_t obj : Profiles())
    if (ReadObj(obj).act > 0) active.push_back(obj);
  ASSERT_EQ(active.size(), 1u);
  ObjRef r(active[0], 0);
  const Ao::Profil p(&r);
  EXPECT_EQ(MemGetString(p.nameText), u"Breit");
}

}  // namespace

namespace {

// "Übernehmen" in the profile dialog: the command waits for a profile, takes
// its type, name and scales over and shows the dialog again.
TEST_F(ProfileInputTest, TakingOverAPickedProfileRefillsTheDialog) {
  WriteSection();
  SnapWindow(20);
  SetPar(5558, 2.5);
  DrawProfile({{0, 0}, {4, 0}});
  ASSERT_EQ(Profiles().size(), 1u);
  struct : ProfileTypeDialogHost {
    int32_t Run(int32_t) override {
      shown.push_back(FindParameter(5567)->GetText(0) + " " + std::to_string(FindParameter(5558)->GetDouble()));
      return shown.size() == 1 ? 4033 : 1;
    }
    std::vector<std::string> shown;
  } host;
  FindParameter(5567)->SetText("Anders");
  SetPar(5558, 1.0);
  ProfileTypeDialogHost* previous = SetProfileTypeDialogHost(&host);
  RegisterTableCommands(view.Manager(), {1612});
  Run(1612);
  EXPECT_EQ(ViewPrompt(), "Definiere Profil zur Übernahme");
  Pick(20, 20);  // nothing there: still waiting
  EXPECT_EQ(host.shown.size(), 1u);
  Pick(2, 0);
  SetProfileTypeDialogHost(previous);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0], "Anders 1.000000");
  EXPECT_EQ(host.shown[1], "Traufe 2.500000");
}

}  // namespace

#include <fstream>

#include "kernel/SectionTestKit.h"
#include "model/ProfilEdit.h"
#include "store/StoreTestEnv.h"

namespace {

// A new end closure through the command's states: the profile picked near
// its end, the cut line's two points, F1; undo gives the drawing back byte
// for byte, redo the cut profile.
class ProfileEndTest : public ProfileInputTest, public SectionFileEnv {
 protected:
  ProfileEndTest() : SectionFileEnv(storetest::SwapFolder() / "profile_end.3d") {}
  void SetUp() override {
    ProfileInputTest::SetUp();
    ProfileInputTest::WriteSection();
    SnapWindow(20);
    DrawProfile({{0, 0}, {4, 0}, {4, 3}});
    ASSERT_EQ(Active().size(), 1u);
    SetBarInt(5568, 5);
  }
  void TearDown() override {
    RemoveSectionFile();
    ProfileInputTest::TearDown();
  }
  std::vector<char> Snapshot() {
    int32_t active = 0;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).act > 0) active = LISPUSH(active, obj);
    REVLIS(active);
    EXPECT_EQ(SectionFileEnv::WriteSection(active), 0);
    DELLIS(active);
    return Bytes();
  }
  void Choose(int32_t form) {
    SetBarInt(5575, form);
  }
};

TEST_F(ProfileEndTest, ACutAlongALineAtTheEndIsOneUndoStep) {
  const int32_t old = Active()[0];
  const std::vector<char> before = Snapshot();
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: Profil definieren");
  Choose(2);
  Pick(4, 2.8);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß-Linie erster Punkt");
  Pick(3, 1.5);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß-Linie zweiter Punkt");
  Pick(5, 2.5);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: <F1>");
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: Profil definieren");
  ASSERT_EQ(Active().size(), 1u);
  const int32_t cut = Active()[0];
  ASSERT_NE(cut, old);
  double x = 0, y = 0, z = 0;
  PKTGET(PathVertices(GETATT(cut, 11)).back(), x, y, z);
  EXPECT_NEAR(x, 4.0, 1e-9);
  EXPECT_NEAR(y, 2.0, 1e-9);
  // The temporary cut line is gone: only the profiles are in the drawing.
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 2u);
  const std::vector<char> after = Snapshot();
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(Active(), std::vector<int32_t>{old});
  EXPECT_EQ(Snapshot(), before);
  REDOAUSF(result);
  EXPECT_EQ(Active(), std::vector<int32_t>{cut});
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(ProfileEndTest, TheClosingFormAndBackspaceStepThroughTheStates) {
  const int32_t old = Active()[0];
  Choose(1);
  Pick(0.2, 0.1);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: <F1>");
  Choose(2);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß-Linie erster Punkt");
  Pick(1, -1);
  Choose(1);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: <F1>");
  Choose(2);
  Pick(1, -1);
  Pick(0.5, 1);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: <F1>");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß-Linie erster Punkt");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Profil: Abschluß neu: Profil definieren");
  // F1 without a profile does nothing; a parallel cut line is refused.
  Key(kCodeF1);
  EXPECT_EQ(Active(), std::vector<int32_t>{old});
  Pick(0.2, 0.1);
  Pick(0, 1);
  Pick(4, 1);
  Key(kCodeF1);
  EXPECT_EQ(params.messages, std::vector<int32_t>{10016});
  EXPECT_EQ(Active(), std::vector<int32_t>{old});
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
}

}  // namespace
