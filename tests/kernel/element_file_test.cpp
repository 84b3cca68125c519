#include "ElementTestEnv.h"
#include "WorkGrowth.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

// Damaged kernel data sections: every count and record number taken from
// the file is checked before it indexes an array or a store.
namespace {

class ElementFileTest : public ElementTest {
 public:
  void W(int32_t v) {
    int32_t err = 0;
    CADWRITEI(CDATEI.file, v, err);
  }
  void D(double v) {
    int32_t err = 0;
    CADWRITED(CDATEI.file, v, err);
  }
  // A line record (after its code) on two new points numbered p and p + 1.
  void LineRecord(int32_t number, int32_t p) {
    W(number);
    W(1);
    W(1);
    W(p);
    D(0), D(0), D(p);
    W(p + 1);
    D(1), D(0), D(p);
  }
  // A solid with one face of one line and `vertices` vertex entries, and a
  // figure list naming `figureNumber`.
  void Solid(int32_t vertices, int32_t figureNumber = 3, int32_t recordNumber = 1) {
    W(23);
    W(recordNumber);
    W(0);  // layer
    W(1);  // element number
    W(0);  // no material
    W(24);
    W(2);
    W(1);  // type 1
    W(1);  // area number
    W(0);  // no surface material
    W(21);
    LineRecord(3, 1);
    W(0);
    for (int32_t i = 0; i < vertices; ++i) W(1 + i % 2);
    W(0);
    W(33);
    W(figureNumber);
    W(0);
    W(0);
  }
  // A wall announcing the given list counts, with at most 12 empty lists of each.
  void Wall(int32_t faceLists, int32_t edgeLists, std::vector<int32_t> joins = {}) {
    W(61);
    W(1);
    W(0);
    W(1);
    W(0);
    W(faceLists);
    for (int32_t i = 0; i < std::min(faceLists, 12); ++i) W(0);
    W(edgeLists);
    for (int32_t i = 0; i < std::min(edgeLists, 12); ++i) W(33), W(0);
    for (int32_t v : joins) W(v);
    W(0);
    W(0);
  }

 protected:
  // Writes the records through fill, ends the section and reads it.
  template <class Fill>
  int32_t Read(Fill fill, int32_t& list) {
    OpenFile(1);
    fill();
    W(0);
    CloseFile();
    EmptyStores();
    return ReadSection(list);
  }

  std::vector<int32_t> lastRead;
};

TEST_F(ElementFileTest, FaceTakesAtMost400Vertices) {
  int32_t list = 0;
  EXPECT_EQ(Read([&] { Solid(400); }, list), 0);
  EXPECT_EQ(LENLIS(list), 1);
  EXPECT_EQ(Read([&] { Solid(401); }, list), 92);
  EXPECT_EQ(list, 0);
}

TEST_F(ElementFileTest, WallListCountsAboveNineAreRefused) {
  struct Case {
    int32_t faces, edges, result;
  } cases[] = {{9, 9, 0}, {3, 2, 0}, {10, 9, 92}, {9, 10, 92}, {-1, 9, 92}, {9, 0x7fffffff, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.faces << " " << c.edges);
    int32_t list = 0;
    EXPECT_EQ(Read([&] { Wall(c.faces, c.edges); }, list), c.result);
    if (c.result == 0) {
      int32_t cls, type, act, rec;
      GETOBJ(ListValues(list)[0], cls, type, act, rec);
      WallFields w;
      Records().getWall(rec, w);
      EXPECT_EQ(w.faces[8], 0);
    }
  }
}

TEST_F(ElementFileTest, UnmappedRecordNumbersAreErrorsNotObjectZero) {
  struct Case {
    const char* what;
    std::function<void(ElementFileTest&)> fill;
  };
  const Case cases[] = {
      {"figure list names a record never read", [](ElementFileTest& t) { t.Solid(2, 5); }},
      {"figure list names a number beyond any index", [](ElementFileTest& t) { t.Solid(2, 0x7fffffff); }},
      // Written again, the face would have no figure's number there.
      {"figure list names the body's face, not a figure", [](ElementFileTest& t) { t.Solid(2, 2); }},
      {"negative record number", [](ElementFileTest& t) { t.Solid(2, 3, -4); }},
      {"record number beyond any index", [](ElementFileTest& t) { t.Solid(2, 3, 0x7ffffff0); }},
      {"line referring back to a number never read",
       [](ElementFileTest& t) {
         t.W(21);
         t.LineRecord(5, 1);
         t.W(21);
         t.W(4);
       }},
      {"join with a partner never read",
       [](ElementFileTest& t) {
         t.Wall(9, 9, {3, 77});
       }},
      {"void whose owner was never read",
       [](ElementFileTest& t) {
         t.W(28);
         t.W(1);
         t.W(0);
         t.W(1);
         t.W(9);
         t.W(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t list = 0;
    EXPECT_EQ(Read([&] { c.fill(*this); }, list), 92);
    for (int32_t obj : ListValues(list)) EXPECT_GE(obj, 1);
  }
}

TEST_F(ElementFileTest, FigureListOfAWrittenBodyLeavesOutFiguresNotWritten) {
  // An inactive edge is not written with the faces; its number would be 0
  // and end the figure list early.
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  int32_t cls, type, act, rec;
  GETOBJ(solid, cls, type, act, rec);
  BodyFields f;
  Records().getBody(ElementKind::Voll, rec, f);
  const int32_t extra = Line(Pt(0, 0, 9), Pt(1, 0, 9));
  GETOBJ(extra, cls, type, act, rec);
  PUTOBJ(extra, cls, type, 0, rec);
  PUTATT(solid, 11, LISPUSH(f.figures, extra));
  ASSERT_EQ(WriteSection(LISPUSH(0, solid)), 0);
  EmptyStores();
  int32_t list = 0;
  ASSERT_EQ(ReadSection(list), 0);
  EXPECT_EQ(LENLIS(GETATT(ListValues(list)[0], 11)), 12);
}

// The element-list sections of partial drawings: code 1 and the section,
// the second list under 57, an empty second list not at all.
TEST_F(ElementFileTest, ElementListAndSecondListSections) {
  const int32_t shared = Pt(1, 1, 0);
  const int32_t a = Line(Pt(0, 0, 0), shared), b = Line(shared, Pt(2, 0, 0));
  const auto words = [&](int32_t first, int32_t second) {
    OpenFile(1);
    BeginKernelDataWrite();
    int32_t e1 = -1, e2 = -1;
    SICHELEMLIS(CDATEI.file, first, e1);
    SICHLIS57(CDATEI.file, second, e2);
    CloseFile();
    EXPECT_EQ(e1, 0);
    EXPECT_EQ(e2, 0);
    const std::vector<char> bytes = Bytes();
    std::vector<int32_t> w(bytes.size() / 4);
    std::memcpy(w.data(), bytes.data(), w.size() * 4);
    return w;
  };
  EXPECT_EQ(words(0, 0), (std::vector<int32_t>{1, 0})) << "an empty list; no second list";
  const std::vector<int32_t> w = words(LISPUSH(LISPUSH(0, b), a), LISPUSH(0, b));
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w.front(), 1);
  // The second list follows the first's end: 57, b's record, 0.
  const auto second = std::find(w.begin() + 1, w.end(), 57);
  ASSERT_NE(second, w.end());
  EXPECT_EQ(w.back(), 0);
  // The first section reads back as the two elements.
  const std::size_t sectionWords = static_cast<std::size_t>(second - w.begin());
  EmptyStores();
  std::vector<char> bytes = Bytes();
  bytes.resize(sectionWords * 4);
  SetBytes(std::vector<char>(bytes.begin() + 4, bytes.end()));
  int32_t list = 0;
  ASSERT_EQ(ReadSection(list), 0);
  EXPECT_EQ(LENLIS(list), 2);
}

// Every prefix of a good section and random damage of its words: the reader
// answers 92 or reads something, and never faults a store.
TEST_F(ElementFileTest, TruncatedAndDamagedSectionsFailCleanly) {
  const int32_t solid = MakeBody(ElementKind::Voll, 1, 5);
  MakeBody(ElementKind::Leer, 4, 0, 0.5, solid);
  const int32_t wall = MakeWall(7, 10);
  int32_t list = LISPUSH(LISPUSH(0, wall), solid);
  ASSERT_EQ(WriteSection(list), 0);
  const std::vector<char> good = Bytes();
  for (size_t n = 0; n < good.size(); n += 4) {
    SetBytes(std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    EmptyStores();
    int32_t read = 0;
    EXPECT_EQ(ReadSection(read), 92) << n;
  }
  std::mt19937 rng(7);
  const int32_t values[] = {-1, 0, 1, 9, 10, 24, 33, 401, 0x7fffffff, INT32_MIN};
  for (int round = 0; round < 300; ++round) {
    std::vector<char> bad = good;
    const size_t at = (rng() % (bad.size() / 4)) * 4;
    const int32_t v = values[rng() % std::size(values)];
    std::memcpy(bad.data() + at, &v, 4);
    SetBytes(bad);
    EmptyStores();
    int32_t read = 0;
    try {
      ReadSection(read);
    } catch (const StoreFault& f) {
      ADD_FAILURE() << "word " << at / 4 << " = " << v << ": " << f.text;
    }
  }
}

TEST_F(ElementFileTest, ReadingIntoAListCostsTimeInProportionToTheRecords) {
  auto prepare = [this](int n) {
    OpenFile(1);
    for (int32_t i = 0; i < n; ++i) {
      W(21);
      LineRecord(i + 1, 2 * i + 1);
    }
    W(0);
    CloseFile();
    return std::function<void()>([this] {
      EmptyStores();
      OpenFile(0);
      IDXSETCHECK(0);
      PKTSETCHECK(0);
      BeginKernelDataRead(kDrawingFileVersion);
      int32_t list = LISPUSH(0, 99);  // the objects read go behind what the list holds
      EXPECT_EQ(ReadKernelDataSection(list), 0);
      IDXSETCHECK(1);
      PKTSETCHECK(1);
      CloseFile();
      lastRead = ListValues(list);
    });
  };
  EXPECT_LT(WorkGrowth(prepare, 2000, 8), LinearLimit(8));
  ASSERT_EQ(lastRead.size(), 16001u);
  EXPECT_EQ(lastRead.front(), 99);
  for (std::size_t i = 1; i < lastRead.size(); ++i) EXPECT_GE(lastRead[i], 1);
}

}  // namespace
