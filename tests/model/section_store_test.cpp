#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "LayerSectionBytes.h"
#include "ModelState.h"
#include "model/AnsiPar.h"
#include "model/SectionFile.h"
#include "model/SectionStore.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"

namespace {

// The journal's section steps as the program's journal services answer them.
class SectionUndo : public UndoServices {
 public:
  void ViewDefRemove(int32_t section) override { SCHNITTAUS(section); }
  void ViewDefRestore(int32_t section) override { SCHNITTEIN(section); }
  void ViewDefFree(int32_t section) override { SCHNITTLOES(section); }
};

std::vector<std::u16string> Names() {
  std::vector<std::u16string> out;
  std::u16string name;
  for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;) out.push_back(name);
  return out;
}

std::vector<int32_t> Numbers() {
  std::vector<int32_t> out;
  int32_t cursor = GetSectionList();
  for (int32_t h = 0; LISNEXT(cursor, h) != 0;) {
    ASchnitt s;
    s.Load(h);
    out.push_back(s.number);
  }
  return out;
}

class Sections : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetModelState();
    for (int v = 1; v <= kViewCodes; ++v) CBEFEHL.viewFlags[v] = -1;
    SetCurrentAnsiPar(AnsiPar{});
  }
  void TearDown() override {
    SetUndoServices(nullptr);
    StoreTest::TearDown();
  }
  static int32_t Add(const char16_t* name) {
    const int32_t h = CreateSectionFromView(name);
    InsertSection(h);
    return h;
  }
  static int8_t Slot(int32_t number) { return CBEFEHL.viewFlags[number]; }
};

TEST_F(Sections, InsertKeepsNamesSortedWithoutCaseAndAfterEqualNames) {
  Add(u"b");
  const int32_t upper = Add(u"A");
  const int32_t lower = Add(u"a");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A", u"a", u"b"}));
  int32_t h = 0;
  GetSectionHandle(0, h);
  EXPECT_EQ(h, upper);
  GetSectionHandle(1, h);
  EXPECT_EQ(h, lower);
  EXPECT_EQ(GetSectionHandle(3, h), 0);
  EXPECT_EQ(h, 0);
  // Numbers come from the free view slots, the last one is current.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{7, 8, 6}));
  EXPECT_EQ(GetCurSectionNo(), 8);
  EXPECT_EQ(CurrentSectionIndex(), 1);
  std::u16string name;
  GetCurrentSectionName(name);
  EXPECT_EQ(name, u"a");
}

TEST_F(Sections, RenameMovesTheSectionAndAMissingNameChangesNothing) {
  Add(u"b");
  Add(u"Z");
  RenameSection(u"z", u"a");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b"}));
  RenameSection(u"nix", u"c");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b"}));
  int32_t h = 0;
  FindSection(u"A", h);
  EXPECT_NE(h, 0);
  FindSection(u"Z", h);
  EXPECT_EQ(h, 0);
}

TEST_F(Sections, LongNamesComeBackWithTwelveCharacters) {
  Add(u"Schnitt-Nord-Sued");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Schnitt-Nord"}));
}

// A long name whose twelfth character is a blank comes back without it, and
// is found, renamed and told taken by the name as it came back or as typed.
TEST_F(Sections, ANameCutAtABlankIsFoundByItsKeptName) {
  Add(u"Erdgeschoss ab");
  Add(u"Keller");
  ASSERT_EQ(Names(), (std::vector<std::u16string>{u"Erdgeschoss", u"Keller"}));
  const struct {
    std::u16string name;
    int32_t except;
    bool taken;
  } cases[] = {
      {u"erdgeschoss", -1, true}, {u"Erdgeschoss ab", -1, true}, {u"ERDGESCHOSS  ", 1, true},
      {u"Erdgeschoss", 0, false}, {u"Erdgeschos", -1, false},    {u"keller", 0, true},
      {u"Keller", 1, false},      {u"Kellerraum", -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SectionNameTaken(c.name, c.except), c.taken)
        << std::string(c.name.begin(), c.name.end()) << " except " << c.except;
  int32_t h = 0;
  FindSection(u"Erdgeschoss xy", h);
  EXPECT_NE(h, 0);
  RenameSection(u"Erdgeschoss", u"Dach");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Dach", u"Keller"}));
}

TEST_F(Sections, DeleteHidesAndUndoShowsAgainWithoutReusingTheNumber) {
  SectionUndo undo;
  SetUndoServices(&undo);
  Add(u"A");
  Add(u"B");
  ASSERT_EQ(Numbers(), (std::vector<int32_t>{6, 7}));
  DeleteSection(u"a");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"B"}));
  EXPECT_EQ(Slot(6), -3);
  // The hidden section's number is not handed out again.
  Add(u"C");
  EXPECT_EQ(Numbers().back(), 8);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(Slot(6), 0);
}

// ----------------------------------------------------------- drawing file

constexpr int32_t kTrailer = 4711;

struct FileSection {
  std::u16string name;
  int32_t number;
};

// The block of a file of the version, field by field.
std::string Block(int version, const std::vector<FileSection>& sections, int32_t current, int32_t extras = 2,
                  int32_t paramFlag = 1) {
  Bytes b;
  for (const FileSection& s : sections) {
    b.I32(static_cast<int32_t>(s.name.size()));
    if (version >= 2000)
      b.Units(s.name);
    else
      b.Chars(std::string(s.name.begin(), s.name.end()));
    b.I32(3).I32(2).I32(1);  // slot, projection (oblique), window
    for (int i = 0; i < 40; ++i) b.F64(i < 4 ? i : (i % 4 < 2 ? 1.0 : 0.0));
    for (int i = 0; i < 32; ++i) b.F64(i % 5 == 0 ? 1.0 : 0.0);
    b.F64(-5).F64(0).I32(s.number);
    if (version > 2202) {
      b.I32(extras);
      for (int i = 0; i < extras; ++i) b.F64(1.5 + i);
    }
    b.I32(paramFlag).I32(3);
    if (version >= 2000)
      b.Units(u"a.b");
    else
      b.Chars("a.b");
    b.F64(1).F64(2).F64(3).F64(4).I32(0).I32(1).I32(9);
  }
  b.I32(0).I32(current);
  if (version < 2000) b.I32(2).Chars("xy").I32(77);
  b.I32(kTrailer);
  return b.Data();
}

class SectionFile : public Sections {
 protected:
  void ReadBlock(const std::string& bytes, int version) {
    TempFile file("sections");
    file.Put(bytes);
    auto f = Open3d(file, "rb", version);
    ReadSections(*f);
    EXPECT_EQ(f->ReadInt(), kTrailer);
  }
  std::string Written(int version = 2203) {
    TempFile file("sections");
    {
      auto f = Open3d(file, "wb", version);
      WriteSections(*f);
    }
    return file.Get();
  }
};

TEST_F(SectionFile, NoSectionsIsTheEndMarkAndTheCurrentNumber) {
  SETSCHNITTAKT(9);
  EXPECT_EQ(Written(), Bytes().I32(0).I32(9).Data());
}

TEST_F(SectionFile, ReadsEveryVersionLayoutInAscendingOrder) {
  for (int version : {1999, 2202, 2203}) {
    SCOPED_TRACE(version);
    SCHNITTINIT();
    for (int v = 1; v <= kViewCodes; ++v) CBEFEHL.viewFlags[v] = -1;
    ReadBlock(Block(version, {{u"Z", 9}, {u"M  ", 6}}, 9), version);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"M", u"Z"}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{6, 9}));
    EXPECT_EQ(Slot(9), 0);
    EXPECT_EQ(GetCurSectionNo(), 9);
    int32_t h = 0;
    GetSectionHandle(0, h);
    ASchnitt s;
    s.Load(h);
    EXPECT_EQ(s.projection, 2);
    EXPECT_DOUBLE_EQ(s.depthMin, -5);
    const AnsiPar p = AnsiPar::Load(s.viewParams);
    EXPECT_EQ(p.path, u"a.b");
    EXPECT_EQ(p.ints[2], 9);
  }
}

TEST_F(SectionFile, OldSectionsWithoutNumberGetTheLowestFreeOnes) {
  CBEFEHL.viewFlags[6] = 0;
  ReadBlock(Block(2203, {{u"B", 0}, {u"A", 0}}, 0), 2203);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{7, 8}));
}

TEST_F(SectionFile, WriteAndReadRoundTripByteForByte) {
  ReadBlock(Block(2203, {{u"Zwei", 8}, {u"Eins", 7}}, 7), 2203);
  const std::string first = Written();
  // The writer lists the sections in descending name order, the extra
  // values as an empty count.
  EXPECT_EQ(first + Bytes().I32(kTrailer).Data(), Block(2203, {{u"Zwei", 8}, {u"Eins", 7}}, 7, 0));
  SCHNITTINIT();
  TempFile file("again");
  file.Put(first + Bytes().I32(kTrailer).Data());
  {
    auto f = Open3d(file, "rb", 2203);
    ReadSections(*f);
  }
  EXPECT_EQ(Written(), first);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Eins", u"Zwei"}));
}

TEST_F(SectionFile, DamagedBlocksAreRefusedAndAddNothing) {
  Add(u"Da");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"name longer than the file", Bytes().I32(1000000).Data()},
      {"number of a standard view", Block(2203, {{u"N", 3}}, 7)},
      {"number beyond the slots", Block(2203, {{u"N", 101}}, 7)},
      {"view-parameter flag", Block(2203, {{u"N", 7}}, 7, 0, 5)},
      {"extra count", Block(2203, {{u"N", 7}}, 7, -1)},
      {"cut short", Block(2203, {{u"N", 7}}, 7).substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile file("damaged");
    file.Put(c.bytes);
    auto f = Open3d(file, "rb", 2203);
    try {
      ReadSections(*f);
      ADD_FAILURE() << "read";
    } catch (const BinFile::Error&) {
    }
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Da"}));
    EXPECT_EQ(GetCurSectionNo(), 6);
  }
}

}  // namespace
