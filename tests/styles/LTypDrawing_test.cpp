#include "tests/styles/LTypDrawingFixture.h"

#include "io/Zng3d.h"
#include "kernel/list_walkers.h"
#include "graphics/VisitorDump.h"
#include "model/AoBibSym.h"
#include "model/library/LibraryBackEnds.h"
#include "store/CadFile.h"
#include "store/KernelText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Line types in drawing files: the block of patterns (sub-record 23), the
// numbers elements are written under and mapped back from, and whole
// drawings written, read and written again.

namespace {

TEST_F(LTypDrawingTest, ADrawingWithLineTypesIsWrittenAndReadBackByteForByte) {
  LTypTable& t = GetLTypTable();
  ASSERT_EQ(t.Add(Named(u"Kante", {0.5, 0.1, 0.1, 0.1})), 32);
  ASSERT_EQ(t.Add(WithSymbol(u"Grenze")), 33);
  ASSERT_EQ(t.Add(Named(u"Unbenutzt", {0.2, 0.2})), 34);
  ASSERT_EQ(t.Add(Named(u"5", {0.9, 0.3})), 4);  // fixed slot 5 redefined
  for (int32_t type : {33, 34, 5, 2, 1}) AddLine(type, type);
  const std::filesystem::path first = File("a.3d"), second = File("b.3d");
  ASSERT_TRUE(SaveDrawingFile(first));
  const std::string bytes = Slurp(first);
  // The block names its patterns as UTF-16 texts.
  for (const std::string name : {"Kante", "Grenze", "Unbenutzt"}) {
    std::string wide;
    for (char ch : name) wide += std::string{ch, '\0'};
    EXPECT_NE(bytes.find(wide), std::string::npos) << name;
  }

  // A program that knows none of them: the drawing brings them.
  ResetDrawingDocument();
  t.InitBuiltins();
  ASSERT_TRUE(OpenDrawingFile(first));
  EXPECT_EQ(t.count, 35);
  EXPECT_EQ(t.Find(u"grenze"), 33);
  EXPECT_EQ(t.At(33)->continuous, 0);
  EXPECT_DOUBLE_EQ(t.At(4)->period, 1.2);
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{1, 2, 5, 33, 34}));
  ASSERT_TRUE(SaveDrawingFile(second));
  EXPECT_EQ(Slurp(second), bytes);

  // A program whose table holds other patterns first: the file's numbers
  // map to where its patterns are now.
  ResetDrawingDocument();
  t.InitBuiltins();
  t.Add(Named(u"Vorher", {0.4, 0.1}));
  t.Add(Named(u"GRENZE", {0.8, 0.1}));
  ASSERT_TRUE(OpenDrawingFile(first));
  EXPECT_EQ(t.Find(u"Grenze"), 33);
  EXPECT_EQ(t.At(33)->continuous, 0);  // replaced by the file's pattern
  EXPECT_EQ(t.Find(u"Kante"), 34);
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{1, 2, 5, 34, 35}));
}

TEST_F(LTypDrawingTest, APartOfADrawingCarriesOnlyTheUsedPatterns) {
  LTypTable& t = GetLTypTable();
  for (int i = 33; i <= 39; ++i) t.Add(Named((u"M" + std::u16string(1, char16_t(u'0' + i % 10))).c_str(), {0.5, 0.1}));
  const int32_t used = AddLine(1, 37);
  const std::filesystem::path file = File("block.3d");
  const double box[6] = {0, 0, 0, 5, 5, 0};
  {
    CadFile f(file, "wb");
    Zng3d z(&f);
    ASSERT_EQ(z.WriteBlock(List({used}), box, box), 0);
  }
  // Read into a fresh program: one pattern comes, and the line gets it.
  ResetDrawingDocument();
  t.InitBuiltins();
  ASSERT_TRUE(OpenDrawingFile(file));
  ASSERT_EQ(t.count, 33);
  EXPECT_EQ(t.At(32)->Name(), u"M7");
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{33}));
}

// Defines the library symbol "MOEBEL" / name of the given members (a list),
// boxed 0 .. 5 with its base at the origin; its number.
int32_t DefineSymbol(const char16_t* name, int32_t members) {
  Ao::BibSym symbol;
  symbol.lower = PktMemNew(0, 0, 0);
  symbol.upper = PktMemNew(5, 5, 0);
  symbol.base = PktMemNew(0, 0, 0);
  MemPutWString(symbol.name, u"MOEBEL");
  MemPutWString(symbol.description, name);
  symbol.members = members;
  return symbol.Insert();
}

// A pattern that only the lines of a library symbol definition use goes
// into the drawing as used, so that it comes back with the definition: a
// placed one's in the drawing and in a copy of the placement, and one that
// is only loaded (the drawing keeps every loaded definition).
TEST_F(LTypDrawingTest, APatternUsedInsideASymbolDefinitionTravelsWithIt) {
  LTypTable& t = GetLTypTable();
  for (int i = 33; i <= 35; ++i) t.Add(Named((u"S" + std::u16string(1, char16_t(u'0' + i % 10))).c_str(), {0.5, 0.1}));
  const int32_t placedDefinition = DefineSymbol(u"Regal", List({Line(1, 34)}));
  DefineSymbol(u"Schrank", List({Line(1, 35)}));
  int32_t first = 0, seventh = 0, placed = 0;
  BIBQNEU(1, 1, 1, placedDefinition, 0, 5, 0, 5, 0, 0, nullptr, 0, first, seventh, placed);
  ADDOBJ(placed);
  // The line types of the definitions' members, in the order they are loaded.
  const auto definitionLineTypes = [] {
    struct Recorder : VisitorDump {
      void VisitLTypRef(Ao::OTyp*, int16_t& lineType) override { types.push_back(lineType); }
      std::vector<int32_t> types;
    } recorder;
    for (const int32_t members : BibSymListsSince(0)) recorder.Run(members, 0);
    std::sort(recorder.types.begin(), recorder.types.end());
    return recorder.types;
  };
  ASSERT_EQ(definitionLineTypes(), (std::vector<int32_t>{34, 35}));

  const std::filesystem::path whole = File("whole.3d"), block = File("copy.3d");
  ASSERT_TRUE(SaveDrawingFile(whole));
  const double box[6] = {0, 0, 0, 5, 5, 0};
  {
    CadFile f(block, "wb");
    Zng3d z(&f);
    ASSERT_EQ(z.WriteBlock(List({placed}), box, box), 0);
  }
  // Read into a program that knows none of the patterns.
  for (const std::filesystem::path& file : {whole, block}) {
    SCOPED_TRACE(file.filename().string());
    ResetDrawingDocument();
    t.InitBuiltins();
    ASSERT_TRUE(OpenDrawingFile(file));
    std::vector<int32_t> expected{t.Find(u"S4") + 1};
    if (file == whole) expected.push_back(t.Find(u"S5") + 1);
    EXPECT_GT(expected.back(), 32);
    EXPECT_EQ(definitionLineTypes(), expected);
  }
}

// A pattern that only a definition placed inside loaded definitions uses,
// two levels down and reached from both above, travels with the drawing
// as well.
TEST_F(LTypDrawingTest, APatternUsedOnlyInANestedDefinitionTravelsWithTheDrawing) {
  LTypTable& t = GetLTypTable();
  t.Add(Named(u"TIEF", {0.5, 0.1}));
  const auto place = [](int32_t definition) {
    int32_t first = 0, seventh = 0, placed = 0;
    BIBQNEU(1, 1, 1, definition, 0, 5, 0, 5, 0, 0, nullptr, 0, first, seventh, placed);
    return placed;
  };
  const int32_t inner = DefineSymbol(u"Fach", List({Line(1, t.Find(u"TIEF") + 1)}));
  const int32_t middle = DefineSymbol(u"Schublade", List({place(inner), place(inner)}));
  DefineSymbol(u"Kommode", List({place(middle), place(middle), Line(1, 1)}));
  const std::filesystem::path whole = File("nested.3d");
  ASSERT_TRUE(SaveDrawingFile(whole));
  ResetDrawingDocument();
  t.InitBuiltins();
  ASSERT_LT(t.Find(u"TIEF"), 0);
  ASSERT_TRUE(OpenDrawingFile(whole));
  EXPECT_GE(t.Find(u"TIEF"), 0);
  EXPECT_EQ(LENLIS(GetBiblistHead()), 3);
}

TEST_F(LTypDrawingTest, TheBlockNumbersPatternsAndMapsThemBack) {
  LTypTable& t = GetLTypTable();
  for (int i = 33; i <= 41; ++i) t.Add(Named((u"N" + std::u16string(1, char16_t(u'A' + i - 33))).c_str(), {0.5, 0.1}));
  // Only table entry 40 (number 41) is used: written in mode 0 as 33.
  LTypTableReset();
  LTYPUSED(41);
  int32_t mode = 0;
  LTYPNUMBER(mode);
  EXPECT_EQ(LTYPMAP(41), 33);
  const std::filesystem::path file = File("mode0.bin");
  {
    auto f = std::make_unique<CadFile>(file, "wb");
    CadFile* p = f.get();
    int32_t error = 0;
    LTYPWRITE(p, error, mode);
    EXPECT_EQ(error, 0);
    // Mode 2 writes nothing when no pattern beyond the fixed slots is used.
    LTypTableReset();
    mode = 2;
    const int64_t before = p->Tell();
    LTYPWRITE(p, error, mode);
    EXPECT_EQ(p->Tell(), before);
  }
  // Read while "NI" sits at number 45 under another case: replaced, and
  // the file's 33 maps to 45; a merge keeps the table's pattern.
  t.InitBuiltins();
  for (int i = 33; i <= 44; ++i) t.Add(Named((u"X" + std::u16string(1, char16_t(u'A' + i - 33))).c_str(), {0.5, 0.1}));
  ASSERT_EQ(t.Add(Named(u"ni", {0.9, 0.9})), 44);
  for (const bool merge : {true, false}) {
    auto f = std::make_unique<CadFile>(file, "rb");
    ASSERT_EQ(f->ReadInt(), 23);
    int32_t error = -1;
    if (merge)
      LTypTableMerge(f.get(), 23, error);
    else
      LTypTableRead(f.get(), 23, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(LTYPMAP(33), 45) << merge;
    EXPECT_DOUBLE_EQ(t.At(44)->period, merge ? 1.8 : 0.6) << merge;
    EXPECT_EQ(t.count, 45);
  }
}

TEST_F(LTypDrawingTest, DamagedBlocksEndTheReadWithTheirError) {
  const std::filesystem::path file = File("bad.bin");
  auto read = [&](auto write) {
    {
      CadFile f(file, "wb");
      write(f);
    }
    auto f = std::make_unique<CadFile>(file, "rb");
    int32_t error = -1;
    LTypTableRead(f.get(), 23, error);
    return error;
  };
  EXPECT_EQ(read([](CadFile& f) { f.WriteInt(4); }), 2);
  EXPECT_EQ(read([](CadFile& f) {
              f.WriteInt(3);
              f.WriteInt(33);
            }),
            1);  // ends in a record
  EXPECT_EQ(read([](CadFile& f) {
              f.WriteInt(3);
              f.WriteInt(33);
              f.WriteByte(1);
              f.WriteString(u"Zuviel");
              f.WriteShort(21);
            }),
            1);
  EXPECT_EQ(GetLTypTable().count, 32);
}

}  // namespace
