#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDump.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/Zng3d.h"
#include "kernel/KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoLine.h"
#include "store/CadFile.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Line types in drawing files: the block of patterns (sub-record 23), the
// numbers elements are written under and mapped back from, and whole
// drawings written, read and written again.

namespace {

class LTypDrawingTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The model's kinds with the program's drawing, writing and dump walks.
    InitScreenKinds();
    InstallLineTypeTable();
    GetDrawingParameters().Reset();
    ResetDrawingDocument();
    GetLTypTable().InitBuiltins();
    folder = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    ResetDrawingDocument();
    GetDrawingParameters().Reset();
    GetLTypTable().InitBuiltins();
    std::filesystem::remove_all(folder);
    KernelTest::TearDown();
  }
  std::filesystem::path File(const char* name) const { return folder / name; }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static LinienMuster Named(const char16_t* name, std::initializer_list<double> lengths) {
    LinienMuster p;
    p.SetName(name);
    for (double l : lengths) {
      auto& e = p.elements[p.elementCount];
      e.kind = p.elementCount % 2 == 0 ? 1 : 0;
      e.value = l;
      ++p.elementCount;
    }
    p.Finish();
    return p;
  }
  // A pattern with a filled circle between its dashes.
  static LinienMuster WithSymbol(const char16_t* name) {
    LinienMuster p = Named(name, {0.6, 0.12, 0.12});
    LMProgramReset(nullptr, 0);
    LMProgramPutByte(11);
    const double c[2] = {0, 0}, r = 0.05;
    LMProgramPutCircle(c, &r);
    LMProgramPutByte(0);
    LMProgramPutByte(0);
    LMSymbolRef symbol(new GraphikOutput::LMSymbol(LMProgramGetSize()));
    LMProgramCopyTo(symbol->Program());
    p.elements[3] = p.elements[2];
    p.elements[2] = {};
    p.elements[2].kind = 3;
    p.elements[2].symbol = symbol;
    p.elementCount = 4;
    p.Finish();
    return p;
  }
  static int32_t Line(double y, int32_t lineType) {
    const int32_t points[2] = {PktMemNew(0, y, 0), PktMemNew(5, y, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, lineType, points);
    return obj;
  }
  // A line of the line type appended to the drawing.
  static int32_t AddLine(double y, int32_t lineType) {
    const int32_t obj = Line(y, lineType);
    ADDOBJ(obj);
    return obj;
  }
  // The line types the drawing's objects report, walls' edges included.
  static std::vector<int32_t> LineTypesOfLines() {
    struct Recorder : VisitorDump {
      void VisitLTypRef(Ao::OTyp*, int16_t& lineType) override { types.push_back(lineType); }
      std::vector<int32_t> types;
    } recorder;
    recorder.Run(GETOBJLIS(), 0);
    std::sort(recorder.types.begin(), recorder.types.end());
    return recorder.types;
  }
  static int32_t List(std::initializer_list<int32_t> values) {
    int32_t list = 0;
    for (auto it = std::rbegin(values); it != std::rend(values); ++it) list = LISPUSH(list, *it);
    return list;
  }
  std::filesystem::path folder;
};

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
