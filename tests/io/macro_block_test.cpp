#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "kernel/block_forming.h"
#include "kernel/copy_move.h"
#include "kernel/undo_journal.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "model/AoAtm.h"
#include "model/AoVBlock.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// A block that a macro run made keeps the run's record (number, name,
// points, values, texts). No macro runs here: the test makes the record as
// the run-time would, and the program writes the drawing. Such a drawing
// opens, is written back byte for byte, and the record follows the block
// through copy, move and mirror. With TIRK_WRITE_CORPUS=1 the drawing is
// kept as a seed of the reader's fuzzer.

namespace {

class MacroBlock : public DrawingFileTest {
 protected:
  static int32_t Text(const std::u16string& s) {
    int32_t h = 0;
    MemPutWString(h, s);
    return h;
  }

  // A free block of two lines whose macro record holds two points of its own.
  static int32_t MacroMadeBlock() {
    const int32_t members = List({NewLine(NewPoint(0, 0, 0), NewPoint(2, 0, 0)), NewLine(NewPoint(2, 0, 0), NewPoint(2, 1, 0))});
    const int32_t points[2] = {NewPoint(1, 1, 0), NewPoint(3, 2, 0.5)};
    int32_t pointArray = 0, valueArray = 0;
    MEMPUTI(pointArray, points, 2);
    const int32_t values[3] = {7, -1, 4711};
    MEMPUTI(valueArray, values, 3);
    int32_t texts = LISPUSH(0, Text(u"zweiter"));
    texts = LISPUSH(texts, Text(u"Türbreite"));
    int32_t record = 0;
    PUTATM(record, 12, Text(u"TUER.M3E"), pointArray, valueArray, texts);
    int32_t block = 0;
    PUTVBLK(block, members, 0, record, 0, 0);
    ADDOBJ(block);
    return block;
  }

  static int32_t MacroOf(int32_t block) {
    int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
    GETVBLK(ReadObj(block).rec, members, attributes, macro, owner, value);
    return macro;
  }

  struct Xyz {
    double x, y, z;
  };
  static std::vector<Xyz> MacroPoints(int32_t block) {
    int32_t p[AoPar::Atm::kMaxEntries];
    const int32_t n = AtmPoints(MacroOf(block), p);
    std::vector<Xyz> out;
    for (int32_t i = 0; i < n; ++i) {
      Xyz q{};
      PktMemGet(p[i], q.x, q.y, q.z);
      out.push_back(q);
    }
    return out;
  }

  static void ExpectRecordKept(int32_t block) {
    const int32_t macro = MacroOf(block);
    ASSERT_GT(macro, 0);
    int32_t number = 0, name = 0, points = 0, values = 0, texts = 0;
    GETATM(macro, number, name, points, values, texts);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(MemGetString(name), u"TUER.M3E");
    int32_t v[AoPar::Atm::kMaxEntries], count = 0;
    MEMGETI(values, v, AoPar::Atm::kMaxEntries, count);
    EXPECT_EQ(std::vector<int32_t>(v, v + count), (std::vector<int32_t>{7, -1, 4711}));
    std::vector<std::u16string> t;
    for (int32_t cursor = texts, h = 0; LISNEXT(cursor, h) != 0;) t.push_back(MemGetString(h));
    EXPECT_EQ(t, (std::vector<std::u16string>{u"Türbreite", u"zweiter"}));
  }

  static int32_t OnlyBlock() {
    int32_t found = 0;
    for (const int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).cls == Ao::VBlock::kObjClass) found = obj;
    return found;
  }
};

TEST_F(MacroBlock, ADrawingWithAMacroMadeBlockOpensAndIsWrittenBackByteForByte) {
  MacroMadeBlock();
  TempFile first("macro_a"), second("macro_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const int32_t block = OnlyBlock();
  ASSERT_GT(block, 0);
  ExpectRecordKept(block);
  const std::vector<Xyz> p = MacroPoints(block);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].x, 3);
  EXPECT_EQ(p[1].z, 0.5);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(Slurp(first.Path()) == Slurp(second.Path()));

  const char* write = std::getenv("TIRK_WRITE_CORPUS");
  if (write && std::string(write) == "1")
    std::filesystem::copy_file(first.Path(), std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "seed-macro-block.3d",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(MacroBlock, TheKeptDrawingOpensWithItsRecord) {
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "seed-macro-block.3d"));
  const int32_t block = OnlyBlock();
  ASSERT_GT(block, 0);
  ExpectRecordKept(block);
}

TEST_F(MacroBlock, TheRecordFollowsTheBlockThroughCopyMoveAndMirror) {
  const int32_t block = MacroMadeBlock();
  // A copy 10 to the right: a record of its own, its points moved.
  int32_t list = LISPUSH(0, block), copies = 0, error = 0;
  double bx = 0, by = 0;
  KOPIEREN(list, copies, bx, by, 10, 0, 0, 1, 1, 0, error);
  ASSERT_EQ(error, 0);
  int32_t copy = 0;
  for (const int32_t obj : ListValues(copies))
    if (ReadObj(obj).cls == Ao::VBlock::kObjClass) copy = obj;
  ASSERT_GT(copy, 0);
  ExpectRecordKept(copy);
  EXPECT_NE(MacroOf(copy), MacroOf(block));
  std::vector<Xyz> p = MacroPoints(copy);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[0].x, 11, 1e-12);
  EXPECT_NEAR(p[1].x, 13, 1e-12);
  EXPECT_NEAR(MacroPoints(block)[0].x, 1, 1e-12) << "the source keeps its points";

  // Moved up by 5: the block's own record points move with it.
  list = LISPUSH(0, block);
  int32_t journal = 0;
  VERSCHIEBEN(list, journal, 0, 0, 0, 5, 0, 1, 1, 0, error);
  ASSERT_EQ(error, 0);
  p = MacroPoints(block);
  EXPECT_NEAR(p[0].y, 6, 1e-12);
  EXPECT_NEAR(p[1].y, 7, 1e-12);
  ExpectRecordKept(block);

  // Mirrored at the y axis (mirror kind 2 negates x).
  list = LISPUSH(0, block);
  journal = 0;
  VERSCHIEBEN(list, journal, 0, 0, 0, 0, 0, 1, 1, 2, error);
  ASSERT_EQ(error, 0);
  p = MacroPoints(block);
  EXPECT_NEAR(p[0].x, -1, 1e-12);
  EXPECT_NEAR(p[1].x, -3, 1e-12);
  EXPECT_NEAR(p[1].z, 0.5, 1e-12);
}

// Dissolving the block takes a use from its record's points; taking the
// step back gives it again.
TEST_F(MacroBlock, DissolvingTheBlockTakesItsRecordsPointsAlong) {
  const int32_t block = MacroMadeBlock();
  int32_t p[AoPar::Atm::kMaxEntries];
  ASSERT_EQ(AtmPoints(MacroOf(block), p), 2);
  const auto uses = [&] {
    int32_t use = 0, tag = 0;
    PKTGETUSE(p[0], use, tag);
    return use;
  };
  const int32_t before = uses();
  UNDOINIT();
  int32_t list = LISPUSH(0, block);
  PUTMARKLIS(list, 4);
  VERBLOES(list);
  EXPECT_EQ(uses(), before - 1);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(uses(), before);
}

// A visit that enters a block with a macro record tags the record's points
// under a new stamp and sets the kernel's block depth; leaving takes both
// back. A block without a record leaves the counter alone.
TEST_F(MacroBlock, EnteringABlockTagsItsMacroPointsAndLeavingUntagsThem) {
  const int32_t block = MacroMadeBlock();
  int32_t p[AoPar::Atm::kMaxEntries];
  ASSERT_EQ(AtmPoints(MacroOf(block), p), 2);
  const int32_t loose = NewPoint(9, 9, 9);
  Ao::ByObject<Ao::VBlock> b(block);
  int32_t counter = 0;
  b.object.TagMacroPoints(counter, 1);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(GETVBLKTIEFE(), 1);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(PktMemGetTag(p[k], nullptr, 1), 1) << k;
  EXPECT_NE(PktMemGetTag(loose, nullptr, 1), 1);
  b.object.TagMacroPoints(counter, 0);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(GETVBLKTIEFE(), 0);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(PktMemGetTag(p[k], nullptr, 1), 0) << k;

  int32_t plain = 0;
  PUTVBLK(plain, List({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))}), 0, 0, 0, 0);
  Ao::ByObject<Ao::VBlock> q(plain);
  counter = 3;
  q.object.TagMacroPoints(counter, 1);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(GETVBLKTIEFE(), 0);
}

TEST_F(MacroBlock, DamagedRecordsAreRefused) {
  MacroMadeBlock();
  TempFile good("macro_good");
  ASSERT_TRUE(SaveDrawingFile(good.Path()));
  const std::string bytes = Slurp(good.Path());
  // The record's point count, found after its tag, number and name.
  Bytes marker;
  marker.I32(AoPar::Atm::kFileTag).I32(12).I32(8).Units(u"TUER.M3E").I32(2);
  const size_t at = bytes.find(marker.Data());
  ASSERT_NE(at, std::string::npos);
  const size_t count = at + marker.Data().size() - 4;
  for (const int32_t bad : {513, -1}) {
    std::string damaged = bytes;
    const Bytes b = Bytes().I32(bad);
    damaged.replace(count, 4, b.Data());
    TempFile file("macro_bad");
    file.Put(damaged);
    ResetDrawingDocument();
    EXPECT_FALSE(OpenDrawingFile(file.Path())) << bad;
  }
}

}  // namespace
