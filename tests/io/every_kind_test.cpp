#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "io/DrawingCodes.h"
#include "io/DrawingTestEnv.h"
#include "io/KeptRecordBytes.h"
#include "io/NamedViews.h"
#include "kernel/mesh_building.h"
#include "kernel/line_types.h"
#include "kernel/style_tables.h"
#include "kernel/undo_journal.h"
#include "kernel/view_background.h"
#include "model/ALayerBuendel.h"
#include "model/AoBat.h"
#include "model/AoBemassung.h"
#include "model/AoDach.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoWand3.h"
#include "model/DimensionTestRecords.h"
#include "model/FigureKernel.h"
#include "model/ProfileFixture.h"
#include "model/RoomAreaEnv.h"
#include "store/MemMem.h"
#include "store/ZngDescriptor.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Text.h"

// A drawing that holds every section of the format and every element record
// code: read and saved without changes, it is written back byte for byte.
// Its files are the seeds of the drawing reader's fuzzer: with
// TIRK_WRITE_CORPUS=1 in the environment they are written into the kept
// corpus (tests/data/io) as well.

namespace {

class EveryKind : public DrawingFileTest {
 protected:
  // The line types and styles of the table sections in the program's
  // tables, as the drawing reader's fuzzer has them.
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    InstallStyleTables();
  }
  void TearDown() override {
    SetStyleTableServices(nullptr);
    SetLineTypeServices(nullptr);
    SetUndoServices(nullptr);
    DrawingFileTest::TearDown();
  }
  // A new drawing as the program starts one: the test's kernel services
  // record the resets of the styles and line types without making them.
  void NewDrawing() {
    ResetDrawingDocument();
    for (int32_t tag = 2; tag <= 5; ++tag) StyleTables().ResetStyleList(tag);
    GetLTypTable().InitBuiltins();
  }
  static int32_t Own(int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(NewPoint(i, 2 * i, 0.5));
    return Ints(v);
  }
  static int32_t Add(int32_t cls, int32_t type, int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, cls, type, 1, record);
    ADDOBJ(obj);
    return obj;
  }
  static int32_t TextLine(const std::u16string& text, double x, double y) {
    Ao::Text t;
    t.pen = 3;
    t.font = 2;
    const double w = static_cast<double>(text.size());
    const double corners[6][2] = {{x, y}, {x + w, y}, {x + w, y + 2}, {x, y + 2}, {x, y}, {x + 1, y}};
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
    t.StoreChars(text);
    return t.CreateObject();
  }

  // The kinds the program makes itself, on top of the kept ones read first.
  void AddEverythingElse() {
    BuildHouse();
    for (const char16_t* name : {u"GRUNDRISS EG", u"ANSICHT SUED"}) {
      ZngDescriptor d;
      d.name = name;
      d.viewKind = 5;
      d.representation = 3;
      d.Store();
      InsertZngDescriptor(d.handle);
    }
    g_LayerBundles.AddShownBundle();
    LayerBuendel* bundle = g_LayerBundles.AddNew();
    bundle->name = u"Tragwerk";
    bundle->Resize(2);
    bundle->SetLayer(0, 1);
    bundle->SetLayer(1, 2);
    // The named view shows the foreground group of the kept object.
    CurrentViewBackground().number = 5;
    SaveNamedView(u"BLICK");
    const int32_t layer = AddLayer(u"9", u"Rest");
    // Texts: a block of two lines and a 3D text of one.
    int32_t block = 0, single = 0;
    PUTTXTB(block, layer, List({TextLine(u"Wohnen", 1, 2), TextLine(u"28 m²", 1, 0)}), 5);
    ADDOBJ(block);
    PUTETXT(single, layer, List({TextLine(u"Küche", 10, 2)}), 0);
    ADDOBJ(single);
    // A room with a deduction and a label.
    roomareas::AddRoom(layer, roomareas::Outline({{0, 0}, {6, 0}, {6, 5}, {0, 5}}),
                       {roomareas::Outline({{1, 1}, {2, 1}, {2, 2}, {1, 2}})}, {{0, TextLine(u"Raum 1", 2, 3)}},
                       {7});
    // Markers and every dimension kind measuring their points.
    std::vector<int32_t> m;
    for (int i = 0; i < 4; ++i) {
      const int32_t p = NewPoint(3.0 * i, 1.0, 0);
      int32_t obj = 0;
      PUTMARKER(obj, layer, 0, 2, 1, p, 1.0);
      ADDOBJ(obj);
      m.push_back(p);
    }
    int32_t r = 0;
    PUTMK(r, 3, 5, List({NewLine(NewPoint(0, -1, 0), NewPoint(6, -1, 0))}), Style(31), Own(4), Reals({0, 3, 6}),
          Ints({m[0], m[1], m[2]}), Ints({0, DimensionText(0.5, u"m"), 0}));
    Add(2, 11, r);
    PUTHK(r, 4, 0, Style(19), Own(4), Reals({0, 1.5}), Ints({m[1], m[3]}), Ints({DimensionText(0, u"+"), 0}),
          Reals({0, 0.25}), Ints({1, 2}));
    Add(2, 12, r);
    PUTWK(r, -6, 5, Style(15), Own(5), Ints({m[0], m[1], m[2], m[3]}), DimensionText(0.25, u"°"));
    Add(2, 13, r);
    std::vector<int32_t> arcOwn = {NewPoint(0, 0, 0.5), NewPoint(1, 2, 0.5), NewPoint(2, 4, 0.5), m[2], m[3]};
    PUTBK(r, 2, 0, List({NewLine(NewPoint(1, 1, 0), NewPoint(2, 2, 0))}), Style(31), Ints(arcOwn),
          Reals({0, 1.25}), Ints({m[2], m[3]}), Ints({0, 0}));
    Add(2, 14, r);
    PUTFK(r, 1, 5, Style(31), Own(4), Ints({m[1], m[2]}), 0);
    Add(2, 15, r);
    // Bodies the house has not: a face element, a mesh.
    const int32_t faces = BoxFaces(20, 0, 0, 1, 1, 1);
    PUTEFL(r, layer, 0, FLCHFIGLIS(faces), faces, 0, 0);
    Add(2, 7, r);
    services_.intParams = {{7, layer}};
    int32_t meshFaces = BoxFaces(30, 0, 0, 2, 2, 1), other = 0, mesh = 0;
    NETZNEU(meshFaces, other, mesh);
    ADDOBJ(mesh);
    // A profile along a corner.
    ADDOBJ(profiletest::MakeProfile(profiletest::Section({profiletest::Rect(-0.5, -0.5, 0.5, 0.5)}),
                                    profiletest::Path({{0, 10, 0}, {4, 10, 0}, {4, 13, 0}})));
    // Blocks: a plain one and one with its parameter record.
    int32_t free = 0;
    PUTVBLK(free, List({NewLine(NewPoint(40, 0, 0), NewPoint(41, 0, 0))}), 0, 0, 0, 0);
    ADDOBJ(free);
    // A point figure on its own, kept as a polygon of that point.
    const int32_t at[4] = {NewPoint(50, 0, 0), 0, 0, 0};
    int32_t point = 0;
    PUTFIG(2, 3, 1, at, 0, point);
    ADDOBJ(point);
    // A list of names for the bill of quantities.
    ADDOBJ(PUTBAT(0, 0, 0, 0, 7));
    // A block holding a dimension, which goes in a record of its own.
    PUTFK(r, 1, 5, Style(31), Own(4), Ints({m[0], m[3]}), 0);
    int32_t dimension = 0, measured = 0;
    NEWOBJ(dimension, 2, 15, 1, r);
    PUTVBLK(measured, List({NewLine(NewPoint(42, 0, 0), NewPoint(43, 0, 0)), dimension}), 0, 0, 0, 0);
    ADDOBJ(measured);
  }

};

TEST_F(EveryKind, DrawingOfEverySectionAndCodeIsWrittenBackByteForByte) {
  TempFile kept("every_kept"), first("every_a"), second("every_b");
  kept.Put(Header(2203).Data() + KeptRecordBytes().Sections());
  ASSERT_TRUE(OpenDrawingFile(kept.Path()));
  AddEverythingElse();
  ASSERT_TRUE(SaveDrawingFile(first.Path()));

  ResetDrawingDocument();
  std::set<int> sections;
  const DrawingFileResult read = OpenNotingSections(first.Path(), sections);
  ASSERT_TRUE(read) << read.code << " " << read.value;
  EXPECT_EQ(sections, (std::set<int>{-1, 1, 2, 3, 4, 7, 8, 9, 10, 14, 37, 38, 39, 58, 65}));
  const std::set<int32_t> codes = CodesInObjectTable();
  for (const KindDescriptor& d : KindDescriptors()) {
    for (int code : {d.fileCode, d.fileCodeLast}) {
      // Older wall bodies are made into walls when they are read: they have
      // a seed of their own.
      if (code > 0 && code != 30) {
        EXPECT_EQ(codes.count(code), 1u) << "code " << code << " (" << d.name << ")";
      }
    }
  }
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  const std::string a = Slurp(first.Path()), b = Slurp(second.Path());
  const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(a == b) << "first difference at " << (diff.first - a.begin()) << " of " << a.size() << " and "
                      << b.size();

  const char* write = std::getenv("TIRK_WRITE_CORPUS");
  if (write && std::string(write) == "1") {
    const std::filesystem::path corpus = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io";
    std::filesystem::copy_file(first.Path(), corpus / "seed-every-kind.3d",
                               std::filesystem::copy_options::overwrite_existing);
    // The legacy material names of older writers, which this one never writes.
    TempFile legacy("every_legacy");
    legacy.Put(Header(2203).I32(5).I32(1).I32(7).Chars(std::string("BETON\0\0\0\0\0\0\0\0\0", 14)).I32(0).I32(-1).Data());
    std::filesystem::copy_file(legacy.Path(), corpus / "seed-legacy-materials.3d",
                               std::filesystem::copy_options::overwrite_existing);
    // An older wall body.
    ResetDrawingDocument();
    int32_t r = 0;
    const int32_t wallFaces = BoxFaces(20, 5, 0, 4, 0.3, 2.5);
    PUTWAND3(r, 0, 0, FLCHFIGLIS(wallFaces), wallFaces, 0, 0);
    Add(2, 3, r);
    ASSERT_TRUE(SaveDrawingFile(corpus / "seed-wall-body.3d"));
    // A block holding a dimension, which goes in a record of its own.
    ResetDrawingDocument();
    std::vector<int32_t> m;
    for (int i = 0; i < 2; ++i) {
      const int32_t p = NewPoint(3.0 * i, 1.0, 0);
      int32_t obj = 0;
      PUTMARKER(obj, 0, 0, 2, 1, p, 1.0);
      ADDOBJ(obj);
      m.push_back(p);
    }
    PUTFK(r, 1, 5, Style(31), Own(4), Ints({m[0], m[1]}), 0);
    int32_t dimension = 0, measured = 0;
    NEWOBJ(dimension, 2, 15, 1, r);
    PUTVBLK(measured, List({NewLine(NewPoint(42, 0, 0), NewPoint(43, 0, 0)), dimension}), 0, 0, 0, 0);
    ADDOBJ(measured);
    ASSERT_TRUE(SaveDrawingFile(corpus / "seed-block-dimension.3d"));
  }
}

// Each seed of the reader's fuzzer that opens, saved without changes and
// read and saved again, is written the second time byte for byte as the
// first: whatever its sections and codes, nothing read is lost or changed
// on the way. (Seeds made elsewhere may differ from the first save in what
// the reading program adds: its line types, its view window, today's
// version.)
TEST_F(EveryKind, EverySeedThatOpensIsWrittenBackByteForByte) {
  TempFile first("seed_a"), second("seed_b");
  int seeds = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TIRK_TEST_DATA_DIR) / "io")) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name.rfind("seed-", 0) != 0) continue;
    SCOPED_TRACE(name);
    NewDrawing();
    // Seeds of damaged drawings end in read errors (drawing_corpus_test).
    if (!OpenDrawingFile(e.path())) continue;
    ++seeds;
    ASSERT_TRUE(SaveDrawingFile(first.Path()));
    NewDrawing();
    ASSERT_TRUE(OpenDrawingFile(first.Path()));
    ASSERT_TRUE(SaveDrawingFile(second.Path()));
    const std::string a = Slurp(first.Path()), b = Slurp(second.Path());
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_TRUE(a == b) << "first difference at " << (diff.first - a.begin()) << " of " << a.size() << " and "
                        << b.size();
  }
  EXPECT_GT(seeds, 4);
}

}  // namespace

// A block whose dimensions the dimension writers all leave out (no style, a
// point no element of the file has, a chain of no length) writes no
// dimension record for them: read back and saved again, the drawing is
// written byte for byte as before. A written dimension among them comes
// back in the block.
TEST_F(EveryKind, ABlockWritesADimensionRecordOnlyForDimensionsItsWritersWrite) {
  enum Dimension { kNoStyle, kPointNotInFile, kNoLength, kWritten };
  const struct {
    const char* name;
    std::vector<Dimension> dimensions;
    std::size_t membersRead;
  } cases[] = {
      {"without a style", {kNoStyle}, 1},
      {"measuring a point not in the file", {kPointNotInFile}, 1},
      {"a chain of no length", {kNoLength, kNoStyle}, 1},
      {"one written among them", {kNoStyle, kWritten, kNoLength}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewDrawing();
    int32_t m[2] = {};
    for (int i = 0; i < 2; ++i) {
      m[i] = NewPoint(3.0 * i, 1.0, 0);
      int32_t obj = 0;
      PUTMARKER(obj, 0, 0, 2, 1, m[i], 1.0);
      ADDOBJ(obj);
    }
    int32_t members = List({NewLine(NewPoint(42, 0, 0), NewPoint(43, 0, 0))});
    for (const Dimension d : c.dimensions) {
      int32_t r = 0, type = 15;
      if (d == kNoLength) {
        PUTMK(r, 3, 5, List({NewLine(NewPoint(0, -1, 0), NewPoint(6, -1, 0))}), Style(31), Own(4), Reals({2, 2}),
              Ints({m[0], m[1]}), Ints({0, 0}));
        type = 11;
      } else {
        PUTFK(r, 1, 5, d == kNoStyle ? 0 : Style(31), Own(4),
              Ints({m[0], d == kPointNotInFile ? NewPoint(9, 9, 0) : m[1]}), 0);
      }
      int32_t dimension = 0;
      NEWOBJ(dimension, 2, type, 1, r);
      LISAPPEND(members, dimension);
    }
    int32_t block = 0;
    PUTVBLK(block, members, 0, 0, 0, 0);
    ADDOBJ(block);
    TempFile first("block_dims_a"), second("block_dims_b");
    ASSERT_TRUE(SaveDrawingFile(first.Path()));
    NewDrawing();
    ASSERT_TRUE(OpenDrawingFile(first.Path()));
    std::size_t read = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      int32_t list = 0, attributes = 0, macro = 0, owner = 0, value = 0;
      if (cls == 6) GETVBLK(rec, list, attributes, macro, owner, value);
      if (cls == 6) read = ListValues(list).size();
    }
    EXPECT_EQ(read, c.membersRead);
    ASSERT_TRUE(SaveDrawingFile(second.Path()));
    EXPECT_TRUE(first.Get() == second.Get());
  }
}
