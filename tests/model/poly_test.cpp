#include "model/AoPoly.h"
#include "model/ModelObjectEnv.h"
#include "kernel/element_file.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <filesystem>

namespace {

class PolyTest : public ModelObjectTest {};

TEST_F(PolyTest, RecordKeepsItsFieldsAndGetPolyAnswersExtra) {
  int32_t obj = 0;
  PUTPOLY(obj, -3, 55, 4, 1234);
  int32_t cls, type, act, record;
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(type, 5);
  uint8_t bytes[32];
  EXPECT_EQ(MemGetBytes(record, bytes, 32), Ao::Poly::kRecordSize);
  int32_t layer, list, view, extra;
  EXPECT_EQ(GETPOLY(record, layer, list, view, extra), 1234);
  EXPECT_EQ(layer, -3);
  EXPECT_EQ(list, 55);
  EXPECT_EQ(view, 4);
  EXPECT_EQ(GETATT(obj, 5), 4);
  EXPECT_EQ(GETATT(obj, 11), 55);
  EXPECT_EQ(GETATT(obj, 2), -1);
}

TEST_F(PolyTest, SettingACodeItDoesNotHaveLeavesTheRecordByteForByte) {
  int32_t obj = 0;
  PUTPOLY(obj, 1, 9, 2, 0);
  const int32_t record = Record(obj);
  uint8_t before[20], after[20];
  MemGetBytes(record, before, 20);
  for (int32_t code : {11, 2, 12, 99}) {
    SETPOLYPAR(record, code, 77);
    MemGetBytes(record, after, 20);
    EXPECT_EQ(std::memcmp(before, after, 20), 0) << code;
  }
  SETPOLYPAR(record, 5, 0x10003);  // low 16 bits
  EXPECT_EQ(GETPOLYPAR(record, 5), 3);
}

TEST_F(PolyTest, DeleteReleasesTheFiguresAndClearsTheHandle) {
  const int32_t a = NewPoint(0, 0, 0), b = NewPoint(1, 0, 0);
  int32_t r0, u0, r, u;
  Counts(a, r0, u0);
  const int32_t line = NewLine(a, b);
  int32_t obj = 0;
  PUTPOLY(obj, 0, List({line}), 0, 0);
  int32_t record = Record(obj);
  DELPOLY(record);
  EXPECT_EQ(record, 0);
  Counts(a, r, u);
  EXPECT_EQ(r, r0);
  EXPECT_EQ(u, u0);
}

TEST_F(PolyTest, LayerNotDrawnIsNotTestedAgainstTheClipBox) {
  Ao::Poly poly;
  poly.layer = 4;
  poly.figureList = 17;
  VisitorGraf g;
  Log().layersDrawn = 0;
  poly.Draw(g);
  EXPECT_TRUE(Log().blockTests.empty());
  Log().layersDrawn = 1;
  Log().inView = 0;
  poly.Draw(g);
  EXPECT_EQ(Log().blockTests.size(), 1u);
  EXPECT_TRUE(Log().visitedLists.empty());
  Log().inView = 1;
  poly.Draw(g);
  EXPECT_EQ(Log().visitedLists, std::vector<int32_t>{17});
}

struct SkipCase {
  int version;
  std::vector<int32_t> words;  // after the element code
};

TEST_F(PolyTest, SkipReadsExtraOnlyAboveVersion1400) {
  const SkipCase cases[] = {
      {1400, {5, 1, 2, 0, 999}},
      {1401, {5, 1, 2, 7, 0, 999}},
      // A shared line referred to by its number: code 21, old number 0.
      {1401, {6, 1, 2, 7, 21, -1, 0, 999}},
  };
  const TempFile tempFile("poly_skip", ".bin");
  const auto& path = tempFile.Path();
  for (const SkipCase& c : cases) {
    {
      CadFile out(path, "wb");
      for (int32_t w : c.words) out.WriteInt(w);
    }
    CadFile in(path, "rb");
    in.SetFormat(1, c.version);
    CELEM.recordCounter = 0;
    Ao::Poly().Skip(in);
    EXPECT_EQ(in.ReadInt(), 999) << c.version;
  }
}

TEST_F(PolyTest, SkipOfAnUnknownFigureCodeRaisesTheFileError) {
  const TempFile tempFile("poly_skip_bad", ".bin");
  const auto& path = tempFile.Path();
  {
    CadFile out(path, "wb");
    for (int32_t w : {1, 1, 1, 1, 4711, 0}) out.WriteInt(w);
  }
  CadFile in(path, "rb");
  in.SetFormat(1, 2203);
  try {
    Ao::Poly().Skip(in);
    ADD_FAILURE() << "no error";
  } catch (const BinFile::Error& e) {
    EXPECT_EQ(e.code, BinFile::kDamaged);
    EXPECT_EQ(e.value, 4711 + 22000);
  }
}

TEST_F(PolyTest, DamagedFigureListsEndInTheFileErrorNotACrash) {
  const TempFile tempFile("poly_skip_deep", ".bin");
  const auto& path = tempFile.Path();
  const std::vector<std::vector<int32_t>> files = {
      {1, 1, 1, 1, 21},  // cut off inside a figure record
      {1, 1, 1},         // cut off before the list
  };
  std::vector<int32_t> deep;
  // Polygons nested in polygons, each closed properly, but far deeper than
  // any drawing: refused before the stack suffers.
  for (int i = 0; i < 200; ++i)
    for (int32_t w : {1, 1, 1, 1, 20}) deep.push_back(w);
  for (int i = 0; i < 202; ++i) deep.push_back(0);
  for (const auto& words : {files[0], files[1], deep}) {
    {
      CadFile out(path, "wb");
      for (int32_t w : words) out.WriteInt(w);
    }
    CadFile in(path, "rb");
    in.SetFormat(1, 2203);
    CELEM.recordCounter = 0;
    EXPECT_THROW(Ao::Poly().Skip(in), BinFile::Error) << words.size();
  }
}

}  // namespace
