// The bill of quantities: placed library symbols and blocks grouped, their
// columns chosen and the list file written.
#include "model/attributes/BillOfQuantities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "support/KeptBoxes.h"
#include "model/AoVBlock.h"
#include "model/ModelObjectEnv.h"
#include "platform/codepage.h"
#include "store/KernelText.h"
#include "support/TempFile.h"
#include "tests/support/FileSizeLimit.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

int32_t Handle(std::u16string_view text) {
  int32_t h = 0;
  if (!text.empty()) MemPutWString(h, text);
  return h;
}

int32_t ListOf(std::initializer_list<int32_t> values) {
  int32_t list = 0;
  for (auto it = std::rbegin(values); it != std::rend(values); ++it) list = LISPUSH(list, *it);
  return list;
}

std::vector<std::vector<int32_t>> Groups(int32_t groups) {
  std::vector<std::vector<int32_t>> all;
  for (int32_t c = groups, g = 0; LISNEXT(c, g) != 0;) {
    all.emplace_back();
    for (int32_t d = g, o = 0; LISNEXT(d, o) != 0;) all.back().push_back(o);
  }
  return all;
}

int32_t Type(std::u16string_view name) { return PUTBAT(0, Handle(name), 0, 0, 0); }
int32_t Attr(std::u16string_view name, std::u16string_view value) {
  return PUTBAT(1, Handle(name), Handle(name), Handle(value), 0);
}

int32_t Block(int32_t attributes, int32_t members = 0) {
  int32_t obj = 0;
  PUTVBLK(obj, members, attributes, 0, 0, 0);
  return obj;
}

int32_t Placed(std::u16string_view library, std::u16string_view name, int32_t attached = 0) {
  Ao::BibSym s;
  s.name = Handle(library);
  s.description = Handle(name);
  const int32_t symbol = s.Insert();
  int32_t corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = PktMemNew(i & 1, (i >> 1) & 1, i >> 2);
  int32_t obj = 0;
  PUTBIBQUAD(obj, 0, 1, 1, symbol, corners, attached);
  return obj;
}

std::vector<StkGroupColumns> g_offered;
bool ChooseAll(std::vector<StkGroupColumns>& groups) {
  g_offered = groups;
  // The second group is left out.
  if (groups.size() > 1) groups[1].columns.clear();
  return true;
}
bool Cancel(std::vector<StkGroupColumns>&) { return false; }

class BillTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    previous = SetStkColumnChooser(&ChooseAll);
    dir = tmp.Path();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    SetStkColumnChooser(previous);
    ModelObjectTest::TearDown();
  }
  std::string Read(const std::string& name) const {
    return FileBytes(dir / name);
  }
  std::u16string Path(const std::string& name) const {
    return tirk::platform::Utf8ToUtf16((dir / name).string());
  }
  StkColumnChooser previous = nullptr;
  TempDir tmp{"stk"};
  fs::path dir;
};

TEST_F(BillTest, GroupsFollowTheirTypeNamesThenPlainBlocksThenSymbols) {
  const int32_t window1 = Block(ListOf({Type(u"Fenster"), Attr(u"Breite", u"1,01")}));
  const int32_t door = Block(ListOf({Type(u"Tuer"), Attr(u"Breite", u"0,9")}));
  const int32_t window2 = Block(ListOf({Type(u"Fenster"), Attr(u"Breite", u"1,2")}));
  const int32_t untyped = Block(ListOf({Attr(u"Farbe", u"rot")}));
  const int32_t plain = Block(0);
  const int32_t lowerCase = Block(ListOf({Type(u"fenster")}));
  const int32_t symbol = Placed(u"MOEBEL", u"Tisch");
  int32_t line = 0;
  const int32_t ends[2] = {PktMemNew(0, 0, 0), PktMemNew(1, 0, 0)};
  PUTLIN(line, 1, 1, ends);
  int32_t groups = 0;
  StkBuildGroups(ListOf({window1, door, symbol, window2, untyped, plain, lowerCase, line}), groups);
  const std::vector<std::vector<int32_t>> expected = {
      {window2, window1}, {door}, {untyped}, {lowerCase}, {plain}, {symbol}};
  EXPECT_EQ(Groups(groups), expected);
  StkFreeGroups(groups);
  EXPECT_EQ(groups, 0);
}

TEST_F(BillTest, TheListHoldsTheChosenColumnsAndARowPerElement) {
  const int32_t chair = Placed(u"Tür Links", u"A 1", ListOf({Attr(u"Hersteller", u"Holz & Co")}));
  const int32_t w1 = Block(ListOf({Type(u"Fenster"), Attr(u"Breite", u"1,01"), Attr(u"Leer", u"")}),
                           ListOf({Block(ListOf({Attr(u"Innen", u"nie")})), chair}));
  const int32_t w2 = Block(ListOf({Type(u"Fenster"), Attr(u"BREITE", u"1,2"), Attr(u"Glas", u"doppelt")}));
  const int32_t plain = Block(0);
  const int32_t table = Placed(u"MOEBEL", u"Tisch");
  int32_t groups = 0;
  StkBuildGroups(ListOf({w1, w2, plain, table}), groups);
  int32_t result = -1;
  StkWriteList(Path("liste.txt"), groups, result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(g_offered.size(), 3u);
  EXPECT_EQ(g_offered[0].group, u"Fenster");
  // Empty values give no column; names compare without case; the nested
  // block is not entered, the symbol inside the block is.
  const std::vector<std::u16string> columns = {u"Hersteller", u"Glas", u"BREITE", u"TYP"};
  EXPECT_EQ(g_offered[0].columns, columns);
  EXPECT_EQ(g_offered[1].group, u"Verbund");
  EXPECT_EQ(g_offered[2].group, u"Bib-Symbol");
  EXPECT_EQ(Read("liste.txt"),
            "Fenster; Hersteller; Glas; BREITE; TYP\r\n"
            "#1; ; doppelt; 1,2; Fenster\r\n"
            "#1; ; ; 1,01; Fenster\r\n"
            "#1; Holz & Co; ; ; T\xFCr_Links_A_1\r\n"
            "Bib-Symbol; TYP\r\n"
            "#1; MOEBEL_Tisch\r\n");
  // A cancelled choice writes nothing and keeps the previous list.
  SetStkColumnChooser(&Cancel);
  StkWriteList(Path("liste.txt"), groups, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Read("liste.txt").substr(0, 8), "Fenster;");
  StkFreeGroups(groups);
}

TEST_F(BillTest, AFolderThatCannotBeWrittenGivesItsMessage) {
  int32_t groups = 0;
  StkBuildGroups(ListOf({Placed(u"A", u"B")}), groups);
  int32_t result = -1;
  StkWriteList(Path("fehlt/liste.txt"), groups, result);
  EXPECT_EQ(result, 1);
  // A read-only list, for the superuser too, stays as it was.
  { std::ofstream(dir / "liste.txt") << "alte Liste"; }
  fs::permissions(dir / "liste.txt", fs::perms::owner_read);
  result = -1;
  StkWriteList(Path("liste.txt"), groups, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Read("liste.txt"), "alte Liste");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  StkFreeGroups(groups);
}

// A list cut short by a full disk (here the file-size limit, which fails a
// write as a full disk does) is told as a failed write, not as a file that
// did not open, and the earlier list stays as it was.
TEST_F(BillTest, AListCutShortIsToldAndKeepsTheEarlierList) {
  // Enough windows for a list of some kilobytes.
  int32_t blocks = 0;
  for (int i = 0; i < 400; ++i)
    blocks = LISPUSH(blocks, Block(ListOf({Type(u"Fenster"), Attr(u"Breite", u"1,0" + std::u16string(1, u'0' + i % 10))})));
  int32_t groups = 0;
  StkBuildGroups(blocks, groups);
  { std::ofstream(dir / "liste.txt") << "alte Liste"; }
  KeptBoxes boxes;
  FileSizeLimit limit(1024);
  ASSERT_TRUE(limit.Set());
  int32_t result = -1;
  StkWriteList(Path("liste.txt"), groups, result);
  limit.Lift();
  EXPECT_EQ(result, 1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben auf Datei " + (dir / "liste.txt").string()), std::string::npos)
      << boxes.texts[0];
  EXPECT_EQ(boxes.texts[0].find("[0]"), std::string::npos) << boxes.texts[0];
  EXPECT_EQ(Read("liste.txt"), "alte Liste");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  StkFreeGroups(groups);
}

// The written list goes to the report generator in the program's folder:
// one of version 1 is called with the window and the list, one of another
// version is not, and a missing one is passed over without a message (the
// list was written: no error box follows it).
TEST_F(BillTest, TheWrittenListIsHandedToTheReportGeneratorOfVersionOne) {
  const std::string savedProgram = GetPfad(kPfadProgram);
  int window = 0;
  SetStkReportWindow(&window);
  int32_t groups = 0;
  StkBuildGroups(ListOf({Placed(u"MOEBEL", u"Tisch")}), groups);
  int32_t result = -1;
  SetPfad(kPfadProgram, TIRK_FAKE_REPORT_DIR "1");
  StkWriteList(Path("liste.txt"), groups, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Read("liste.txt.bericht"), "Fenster\n" + Read("liste.txt"));
  fs::remove(dir / "liste.txt.bericht");

  SetPfad(kPfadProgram, TIRK_FAKE_REPORT_DIR "2");
  StkWriteList(Path("liste.txt"), groups, result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(dir / "liste.txt.bericht")) << "another major version is not called";

  SetPfad(kPfadProgram, dir.string());
  ClearPendingError();
  EXPECT_FALSE(StkCallReportGenerator(Path("liste.txt")));
  EXPECT_EQ(GetPendingErrorId(), 0);
  {
    KeptBoxes boxes;
    StkWriteList(Path("liste.txt"), groups, result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  }
  SetStkReportWindow(nullptr);
  SetPfad(kPfadProgram, savedProgram);
  StkFreeGroups(groups);
}

TEST(StkJoinTypeName, EveryBlankBecomesAnUnderscore) {
  std::u16string text = u"Tür Links";
  StkJoinTypeName(text, u"A 1");
  EXPECT_EQ(text, u"Tür_Links_A_1");
  std::u16string alone = u"X";
  StkJoinTypeName(alone, nullptr);
  EXPECT_EQ(alone, u"X_");
}

}  // namespace
