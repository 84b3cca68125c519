#include "kernel/SectionTestKit.h"
#include "model/AoBemassung.h"
#include "model/AoMarker.h"
#include "model/BemText.h"
#include "model/DimensionStyle.h"
#include "model/DimensionTestRecords.h"
#include "model/ElementSkip.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> Stored(int32_t h, int32_t max = 600) {
  std::vector<int32_t> v(static_cast<std::size_t>(max));
  int32_t n = 0;
  MEMGETI(h, v.data(), max, n);
  v.resize(static_cast<std::size_t>(n));
  return v;
}
int32_t Text(double along, const std::u16string& after, const std::u16string& below = u"") {
  return DimensionText(along, after, below);
}

// A drawing of every dimension kind measuring the points of markers, written
// as the kernel data section and read back.
class DimensionFileTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  DimensionFileTest() : SectionFileEnv(storetest::SwapFolder() / "dimension_section.3d") {}
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&services_);
  }
  void TearDown() override {
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }

  int32_t Marker(double x, double y) {
    const int32_t p = NewPoint(x, y, 0);
    int32_t obj = 0;
    PUTMARKER(obj, 1, 0, 2, 1, p, 1.0);
    markerPoints_.push_back(p);
    return obj;
  }
  static int32_t Own(int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(NewPoint(i, 2 * i, 0.5));
    return Ints(v);
  }
  static int32_t Obj(int32_t type, int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, record);
    return obj;
  }

  // Markers first: dimensions measure points their elements wrote.
  int32_t BuildDrawing() {
    int32_t list = 0;
    for (int i = 0; i < 4; ++i) LISAPPEND(list, Marker(3.0 * i, 1.0));
    const std::vector<int32_t>& m = markerPoints_;
    int32_t r = 0;
    const int32_t chainLine = NewLine(NewPoint(0, -1, 0), NewPoint(6, -1, 0));
    PUTMK(r, 3, 5, List({chainLine}), Style(31), Own(4), Reals({0, 3, 6}), Ints({m[0], m[1], m[2]}),
          Ints({0, Text(0.5, u"m"), Text(0, u"", u"Fenster")}));
    LISAPPEND(list, Obj(11, r));
    PUTHK(r, 4, 0, Style(19), Own(4), Reals({0, 1.5}), Ints({m[1], m[3]}), Ints({Text(0, u"+"), 0}),
          Reals({0, 0.25}), Ints({1, 2}));
    LISAPPEND(list, Obj(12, r));
    PUTWK(r, -6, 5, Style(15), Own(5), Ints({m[0], m[1], m[2], m[3]}), Text(0.25, u"°"));
    LISAPPEND(list, Obj(13, r));
    // The arc-length chain's last two reference points are points of its arc.
    std::vector<int32_t> arcOwn = Stored(Own(3));
    arcOwn.push_back(m[2]);
    arcOwn.push_back(m[3]);
    const int32_t chord = NewLine(NewPoint(1, 1, 0), NewPoint(2, 2, 0));
    PUTBK(r, 2, 0, List({chord}), Style(31), Ints(arcOwn), Reals({0, 1.25}), Ints({m[2], m[3]}), Ints({0, 0}));
    LISAPPEND(list, Obj(14, r));
    PUTFK(r, 1, 5, Style(31), Own(4), Ints({m[1], m[2]}), 0);
    LISAPPEND(list, Obj(15, r));
    return list;
  }

  int32_t ResetAndRead(int32_t& list) {
    INITZNGDATEN(1);
    return ReadSection(list);
  }
  // The drawing written as the section, read back and written again byte
  // for byte; each element read (the four markers, then one dimension of
  // each kind) goes to check with its type and record.
  void WriteReadAndWriteAgain(int32_t drawing, const std::function<void(int32_t type, int32_t record)>& check) {
    ASSERT_EQ(WriteSection(drawing), 0);
    const std::vector<char> first = Bytes();
    int32_t read = 0;
    ASSERT_EQ(ResetAndRead(read), 0);
    std::vector<int32_t> types;
    for (int32_t cursor = read, obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t c = 0, t = 0, a = 0, rec = 0;
      GETOBJ(obj, c, t, a, rec);
      types.push_back(t);
      check(t, rec);
    }
    EXPECT_EQ(types, (std::vector<int32_t>{69, 69, 69, 69, 11, 12, 13, 14, 15}));
    ASSERT_EQ(WriteSection(read), 0);
    EXPECT_EQ(Bytes(), first);
  }

  ElementServices services_;
  std::vector<int32_t> markerPoints_;
};

TEST_F(DimensionFileTest, EveryKindWritesReadsAndWritesByteExact) {
  WriteReadAndWriteAgain(BuildDrawing(), [](int32_t t, int32_t rec) {
    if (t == 11) {
      int32_t layer, view, figures, style, own, positions, points, texts;
      GETMK(rec, layer, view, figures, style, own, positions, points, texts);
      EXPECT_EQ(layer, 3);
      EXPECT_EQ(view, 5);
      EXPECT_EQ(Stored(style).size(), 31u);
      EXPECT_EQ(Stored(style)[30], 1030);
      const std::vector<int32_t> t3 = Stored(texts);
      ASSERT_EQ(t3.size(), 3u);
      EXPECT_EQ(t3[0], 0);
      BemText text;
      text.Load(t3[1], false);
      EXPECT_EQ(text.along, 0.5);
      EXPECT_EQ(text.after, u"m");
      // The measured points are the markers' points read back.
      const std::vector<int32_t> p = Stored(points);
      ASSERT_EQ(p.size(), 3u);
      double x, y, z;
      PKTGET(p[1], x, y, z);
      EXPECT_EQ(x, 3.0);
    }
  });
}

TEST_F(DimensionFileTest, UnwrittenMeasuredPointSkipsTheDimension) {
  const int32_t lone = NewPoint(9, 9, 9);
  int32_t r = 0;
  PUTFK(r, 1, 0, Style(31), Own(4), Ints({lone, NewPoint(1, 1, 1)}), 0);
  ASSERT_EQ(WriteSection(List({Obj(15, r)})), 0);
  EXPECT_EQ(Bytes().size(), 4u);  // the end tag alone
}

// A measured point read under a number its file had not introduced is 0:
// every kind keeps such a dimension when it is written again, and the 0
// reads back as 0.
TEST_F(DimensionFileTest, MeasuredPointOfNoNumberIsWrittenAsRead) {
  const int32_t drawing = BuildDrawing();
  for (int32_t cursor = drawing, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t c = 0, t = 0, a = 0, rec = 0, layer, view, figures, style, own, positions, points, text, more;
    GETOBJ(obj, c, t, a, rec);
    if (t == 11) GETMK(rec, layer, view, figures, style, own, positions, points, text);
    if (t == 12) GETHK(rec, layer, view, style, own, positions, points, text, more, figures);
    if (t == 13) GETWK(rec, layer, view, style, own, points, text);
    if (t == 14) GETBK(rec, layer, view, figures, style, own, positions, points, text);
    if (t == 15) GETFK(rec, layer, view, style, own, points, text);
    if (t < 11 || t > 15) continue;
    std::vector<int32_t> p = Stored(points);
    p[0] = 0;
    MEMSETI(points, p.data(), static_cast<int32_t>(p.size()));
  }
  WriteReadAndWriteAgain(drawing, [](int32_t t, int32_t rec) {
    if (t != 15) return;
    int32_t layer, view, style, own, points, text;
    GETFK(rec, layer, view, style, own, points, text);
    const std::vector<int32_t> p = Stored(points);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], 0);
    double x, y, z;
    PKTGET(p[1], x, y, z);
    EXPECT_EQ(x, 6.0);
  });
}

// Damaged window-dimension records: each is refused and makes no element.
TEST_F(DimensionFileTest, DamagedRecordsAreRefused) {
  struct Case {
    const char* what;
    int32_t styleWords, ownCount, measuredCount;
    bool truncate;
  } cases[] = {
      {"style block of no layout", 27, 0, 0, false},
      {"style block too long", 32, 0, 0, false},
      {"six own points", 31, 6, 0, false},
      {"501 measured points", 31, 0, 501, false},
      {"file ends in the record", 31, 0, 0, true},
  };
  for (const Case& c : cases) {
    OpenFile(1);
    CadFile& f = *CadFileFromHandle(CDATEI.file);
    for (int32_t v : {44, 1, 0, 0, c.styleWords}) f.WriteInt(v);
    for (int32_t i = 0; i < c.styleWords; ++i) f.WriteInt(0);
    f.WriteInt(c.ownCount);
    f.WriteInt(c.measuredCount);
    if (!c.truncate) {
      for (int32_t i = 0; i < c.measuredCount; ++i) f.WriteInt(0);
      f.WriteInt(0);  // text
      f.WriteInt(0);  // end tag
    }
    CloseFile();
    int32_t read = 0;
    EXPECT_NE(ResetAndRead(read), 0) << c.what;
    EXPECT_EQ(read, 0) << c.what;
  }
}

TEST_F(DimensionFileTest, AttributesAndDeletion) {
  const int32_t kept = NewPoint(1, 1, 1);
  PKTREF(kept);  // also held by another element
  std::vector<int32_t> own = Stored(Own(3));
  own.push_back(kept);
  int32_t r = 0;
  const int32_t text = Text(1, u"x");
  PUTMK(r, 4, 7, 0, Style(31), Ints(own), Reals({0, 1}), Ints({kept, kept}), Ints({0, text}));
  struct AttCase {
    int32_t code, value, expect;
  } cases[] = {{1, 70000, 4464}, {5, -3, -3}, {2, 9, -1}};
  for (const AttCase& c : cases) {
    MKATTSET(r, c.code, c.value);
    EXPECT_EQ(MKATTGET(r, c.code), c.expect) << c.code;
  }
  int32_t layer, view, figures, style, ownH, positions, points, texts;
  GETMK(0, layer, view, figures, style, ownH, positions, points, texts);
  EXPECT_EQ(layer | view | figures | style | ownH | positions | points | texts, 0);
  LOESMK(r);
  EXPECT_EQ(r, 0);
  int32_t refs = 0, uses = 0;
  Counts(kept, refs, uses);
  EXPECT_EQ(refs, 1);
  EXPECT_FALSE(Ao::MK().HasLayoutFault());
  EXPECT_FALSE(Ao::HK().HasLayoutFault());
  EXPECT_FALSE(Ao::WK().HasLayoutFault());
  EXPECT_FALSE(Ao::BK().HasLayoutFault());
  EXPECT_FALSE(Ao::FK().HasLayoutFault());
}

}  // namespace

namespace {

// The skips read exactly what the writers wrote; a chain draws its lines
// in the dimension pass only.
TEST_F(DimensionFileTest, SkipsReadPastEveryKindAndChainsDrawTheirLines) {
  const int32_t list = BuildDrawing();
  ASSERT_EQ(WriteSection(list), 0);
  const std::vector<char> bytes = Bytes();
  OpenFile(0);
  BeginKernelDataRead(kDrawingFileVersion);
  CadFile& f = *CadFileFromHandle(CDATEI.file);
  Ao::SkipObjectList(f);
  EXPECT_EQ(f.Tell(), static_cast<int64_t>(bytes.size()));
  CloseFile();

  int32_t chain = 0;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t c = 0, t = 0, a = 0, rec = 0;
    GETOBJ(obj, c, t, a, rec);
    if (t == 11) chain = obj;
  }
  ASSERT_GT(chain, 0);
  Ao::ByObject<Ao::MK> mk(chain);
  VisitorGraf graf;
  for (int32_t mask : {1, 2}) {
    Log() = VisitorLog{};
    Log().mask = mask;
    mk.object.Draw(graf);
    EXPECT_EQ(Log().visitedLists.size(), mask == 2 ? 1u : 0u) << mask;
  }
}

}  // namespace

// Angle blocks of 13 and 14 words kept the pens and the font as bytes of
// word 8: read, they take today's 15-word layout, a vector font unchanged.
TEST_F(DimensionFileTest, OlderAngleBlocksTakeTodaysLayout) {
  // text pen 4, line pen 5, font 3, extension-line pen 6
  const int32_t packed = 4 | (5 << 8) | (3 << 16) | (6 << 24);
  for (const int32_t count : {13, 14}) {
    std::vector<int32_t> block(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) block[static_cast<std::size_t>(i)] = 100 + i;
    block[7] = packed;
    std::vector<char> bytes(4 * (block.size() + 1));
    std::memcpy(bytes.data(), &count, 4);
    std::memcpy(bytes.data() + 4, block.data(), 4 * block.size());
    SetBytes(bytes);
    OpenFile(0);
    const int32_t handle = ReadStyleBlock(*file_, 13, BemParWK::kWords);
    CloseFile();
    const std::vector<int32_t> w = Stored(handle);
    ASSERT_EQ(w.size(), 15u) << count;
    EXPECT_EQ(w[7], 4 | (3 << 16)) << count;
    EXPECT_EQ(w[8], 5 | (6 << 16)) << count;
    EXPECT_EQ(BemParWK(handle).Font(), 3) << count;
    // The words after the packed one move up by one; layout 13 lacks word 12.
    EXPECT_EQ(w[9], 108) << count;
    EXPECT_EQ(w[12], count == 13 ? 0 : 111) << count;
    EXPECT_EQ(w[14], 100 + count - 1) << count;
  }
}

// A chain block of 28 words kept the fonts as bytes of word 11 and a
// height-mark block of 17 words the font as a byte of word 9: read, they
// take today's layouts (31 and 19 words).
TEST_F(DimensionFileTest, OlderChainAndHeightBlocksTakeTodaysLayout) {
  struct Case {
    int32_t count, words, minWords;
  };
  for (const Case c : {Case{28, BemPar::kWords, 28}, Case{17, BemParHK::kWords, 17}}) {
    std::vector<int32_t> block(static_cast<std::size_t>(c.count));
    for (int32_t i = 0; i < c.count; ++i) block[static_cast<std::size_t>(i)] = 100 + i;
    // Chain word 11: bytes 5, 6, font 3, second font 9; height word 9:
    // bytes 7, font 3, 8, 9.
    if (c.words == BemPar::kWords)
      block[10] = 5 | (6 << 8) | (3 << 16) | (9 << 24);
    else
      block[8] = 7 | (3 << 8) | (8 << 16) | (9 << 24);
    std::vector<char> bytes(4 * (block.size() + 1));
    std::memcpy(bytes.data(), &c.count, 4);
    std::memcpy(bytes.data() + 4, block.data(), 4 * block.size());
    SetBytes(bytes);
    OpenFile(0);
    const int32_t handle = ReadStyleBlock(*file_, c.minWords, c.words);
    CloseFile();
    const std::vector<int32_t> w = Stored(handle);
    ASSERT_EQ(static_cast<int32_t>(w.size()), c.words) << c.count;
    if (c.words == BemPar::kWords) {
      EXPECT_EQ(w[10], 5 | (6 << 8));
      EXPECT_EQ(BemPar(handle).Font(), 3);
      EXPECT_EQ(static_cast<uint32_t>(w[11]) >> 16, 9u);
      EXPECT_EQ(w[12], 111);  // old word 12 (from 1) now word 13
    } else {
      EXPECT_EQ(BemParHK(handle).Font(), 3);
      EXPECT_EQ(w[8] & 0xFFFF, 7);
      EXPECT_EQ(w[9], 8 | (9 << 16));
      EXPECT_EQ(w[10], 109);  // old word 10 now word 11
    }
  }
}
