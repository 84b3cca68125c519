#include "graphics/ScreenStartup.h"

#include "graphics/CadFont.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/TempFolders.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/debug_file.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "model/AoWand.h"
#include "model/ModelStartup.h"
#include "store/IdxMem.h"
#include "tests/support/WordElementRecords.h"

#include <array>
#include <cstring>
#include <set>

namespace {

// The program's start-up of the kernel and the model in a folder tree of its
// own, with or without the menu file the kernel checks.
class ScreenStartupTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ClearPendingError();
    previousRecords_ = SetElementRecords(nullptr);
    for (int slot = 0; slot < kSlots; ++slot) previousFolders_[slot] = GetPfad(slot);
  }
  void TearDown() override {
    EndScreenKernel();
    W10Close(true);
    SetElementRecords(previousRecords_);
    // The start-up pointed the folder table into this test's folder tree,
    // which goes with the test.
    for (int slot = 0; slot < kSlots; ++slot) SetPfad(slot, previousFolders_[slot]);
    KernelTest::TearDown();
  }
  void WriteMenu(int32_t version) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &version, 4);
    TempFolders::Write(folders_.Program() + "/TIRK3D.MEN", bytes);
  }

  TempFolders folders_;
  const ElementRecords* previousRecords_ = nullptr;
  static constexpr int kSlots = 60;
  std::array<std::string, kSlots> previousFolders_;
};

TEST_F(ScreenStartupTest, BringsUpKernelAndModelOnceAndShutsDown) {
  WriteMenu(2400);
  ASSERT_EQ(StartScreenKernel(), 0);
  const std::string debugFile = W10Path();
  EXPECT_TRUE(W10IsOpen());
  // The kernel's modules and the model's routines of one kind side by side,
  // and the model's records behind the kernel's table.
  const KindRoutines& wall = RegisteredKindRoutines(ElementKind::Wand);
  EXPECT_NE(wall.sich, nullptr);
  EXPECT_NE(wall.delRec, nullptr);
  const ElementRecords* records = &Records();
  WallFields f;
  f.material = 9;
  const int32_t obj = Records().putWall(f);
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(GETWANDATT(record, 6), 0);
  EXPECT_EQ(GETWANDATT(record, 4), 9);

  // Again: the same table and routines, the kernel not started twice.
  ASSERT_EQ(StartScreenKernel(), 0);
  InitModelKinds();
  EXPECT_EQ(&Records(), records);
  EXPECT_EQ(RegisteredKindRoutines(ElementKind::Wand).sich, wall.sich);
  EXPECT_EQ(IdxMemCount(), obj);

  EndScreenKernel();
  EXPECT_FALSE(W10IsOpen());
  EXPECT_FALSE(std::filesystem::exists(debugFile));
}

// The records and kind routines the program runs on after its start-up are
// all its own: no entry is empty, and none is one of the word-store fill-ins
// the kernel's tests run on.
using Entry = void (*)();
template <class Table>
std::vector<Entry> Entries(const Table& table) {
  static_assert(sizeof(Table) % sizeof(Entry) == 0);
  std::vector<Entry> entries(sizeof(Table) / sizeof(Entry));
  std::memcpy(entries.data(), &table, sizeof(Table));
  return entries;
}

TEST_F(ScreenStartupTest, AfterStartUpNoRecordOrKindRoutineIsAFillIn) {
  std::set<Entry> fillIns;
  for (Entry e : Entries(WordElementRecords())) fillIns.insert(e);
  // The layer fields the word store writes with the kernel's own routines.
  fillIns.erase(reinterpret_cast<Entry>(&WriteLayerNumber));
  fillIns.erase(reinterpret_cast<Entry>(&ReadLayerNumber));
  ClearKindRoutines();
  RegisterWordRecordKinds();
  for (int k = 0; k < kElementKinds; ++k)
    for (Entry e : Entries(RegisteredKindRoutines(static_cast<ElementKind>(k))))
      if (e) fillIns.insert(e);
  ClearKindRoutines();

  WriteMenu(2400);
  ASSERT_EQ(StartScreenKernel(), 0);
  const std::vector<Entry> records = Entries(Records());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_NE(records[i], nullptr) << "record entry " << i;
    EXPECT_EQ(fillIns.count(records[i]), 0u) << "record entry " << i;
  }
  for (int k = 0; k < kElementKinds; ++k) {
    const std::vector<Entry> routines = Entries(RegisteredKindRoutines(static_cast<ElementKind>(k)));
    for (size_t i = 0; i < routines.size(); ++i)
      EXPECT_EQ(fillIns.count(routines[i]), 0u) << KindName(static_cast<ElementKind>(k)) << " routine " << i;
  }
}

TEST_F(ScreenStartupTest, MissingMenuFileStopsWithItsMessageAndStartsLater) {
  EXPECT_EQ(StartScreenKernel(), 10227);
  EXPECT_EQ(GetPendingMessage().id, 10227);
  EXPECT_FALSE(W10IsOpen());
  WriteMenu(2400);
  EXPECT_EQ(StartScreenKernel(), 0);
}

TEST_F(ScreenStartupTest, FontsLoadFromTheProgramFolderOrStopWithTheirMessage) {
  WriteMenu(2400);
  ASSERT_EQ(StartScreenKernel(), 0);
  EXPECT_EQ(StartScreenFonts(), kCadFontErrRead);
  EXPECT_EQ(GetPendingMessage().id, 10227);
  EXPECT_EQ(GetPendingMessage().value, kCadFontErrRead);
  EXPECT_NE(GetPendingMessage().text.find("Vovu2d.fnt"), std::string::npos);
  EXPECT_EQ(CadFont::GetCount(), 0);
  ClearPendingError();

  std::filesystem::copy_file(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt", folders_.Program() + "/Vovu2d.fnt");
  ASSERT_EQ(StartScreenFonts(), 0);
  EXPECT_GE(CadFont::GetCount(), 9);
  EXPECT_EQ(GetPendingMessage().id, 0);
  EndScreenFonts();
  EXPECT_EQ(CadFont::GetCount(), 0);
}

}  // namespace
