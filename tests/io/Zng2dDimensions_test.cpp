// Dimension styles, dimension texts and room attributes of 2D drawings:
// older layouts brought to today's, texts kept at the place the drawing
// gives them.
// Expected words and offsets are worked out by hand from the layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "io/Drawing2dFileTest.h"
#include "io/DrawingTestEnv.h"
#include "io/Drawing2dBytes.h"
#include "io/Zng2d.h"
#include "kernel/dimension_block.h"
#include "model/AoBemassung.h"
#include "model/AoFBVoll.h"
#include "model/FbAttrib.h"
#include "model/BemText.h"
#include "model/DimensionStyle.h"
#include "model/KernelAccess.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"

namespace {

int32_t Halves(int32_t low, int32_t high) { return static_cast<int32_t>((low & 0xFFFF) | (static_cast<uint32_t>(high) << 16)); }

class Drawing2dDimensions : public Drawing2dFileTest {
 protected:
  std::vector<int32_t> Read(const std::string& bytes) {
    const Result r = ReadBytes(bytes);
    EXPECT_TRUE(r.ok) << r.code << " " << r.value;
    return r.objects;
  }
  static std::vector<int32_t> Words(int32_t handle, int32_t max = 40) {
    std::vector<int32_t> w(static_cast<std::size_t>(max));
    int32_t n = 0;
    MEMGETI(handle, w.data(), max, n);
    w.resize(static_cast<std::size_t>(n));
    return w;
  }
};

// Older chain styles: the attributes of word 11 split into word 12, the
// words behind moved up, the newer fields given their defaults.
TEST_F(Drawing2dDimensions, ChainStylesOfOlderLayoutsAreWidened) {
  services_.doubleParams = {{345, 2.0}, {339, 500.0}};
  // Words 1..L; word 11 holds bytes 5, 6, font 7, second font 9; word 16
  // the text distance 0.3, word 17 a size 0.8.
  auto record = [](int32_t count) {
    std::vector<int32_t> p(33, 0);
    for (int32_t i = 1; i <= count; ++i) p[static_cast<std::size_t>(i)] = 1000 + i;
    p[11] = 5 | (6 << 8) | (7 << 16) | (9 << 24);
    // Before the move word 16 is the distance (then word 17), word 17 the size.
    SetParamReal(p.data(), 15, 0.3f);
    SetParamReal(p.data(), 16, 0.8f);
    return p;
  };
  struct Case {
    int32_t count;
    bool defaults;  // the fields of layouts 16, 17 and 19
  };
  for (const Case c : {Case{16, true}, Case{17, true}, Case{19, true}, Case{20, false}, Case{28, false}}) {
    std::vector<int32_t> p = record(c.count);
    WidenChainParams(p.data(), c.count);
    SCOPED_TRACE(c.count);
    EXPECT_EQ(p[11], 5 | (6 << 8));
    EXPECT_EQ(p[12], Halves(7, 9));
    // Old words 12 to 14 now stand at 13 to 15.
    EXPECT_EQ(p[13], 1012);
    EXPECT_EQ(p[15], 1014);
    if (!c.defaults) {
      EXPECT_EQ(ParamReal(p.data(), 16), 0.3f);
      EXPECT_EQ(ParamReal(p.data(), 17), 0.8f);
      continue;
    }
    EXPECT_FLOAT_EQ(ParamReal(p.data(), 17), 0.4f);
    EXPECT_FLOAT_EQ(ParamReal(p.data(), 22), 0.4f);
    EXPECT_FLOAT_EQ(ParamReal(p.data(), 23), 2.0f * 500.0f / 10000.0f);
    EXPECT_EQ(p[24], 0);
    EXPECT_EQ(p[25], 0);
    EXPECT_EQ(static_cast<uint32_t>(p[20]) >> 24, 2u);  // text in the middle
    EXPECT_EQ(p[21], 0);
    for (int32_t i = 26; i <= 28; ++i) EXPECT_EQ(ParamReal(p.data(), i), 0.3f) << i;
    EXPECT_EQ(p[29], Halves(' ', ' '));
    EXPECT_EQ(p[30], Halves(' ', ' '));
    if (c.count == 16) {
      EXPECT_EQ(static_cast<uint32_t>(p[2]) >> 24, 1u);
      EXPECT_EQ(ParamReal(p.data(), 18), 0.8f);  // taken before the size is halved
    }
    if (c.count <= 17) {
      EXPECT_EQ(p[19], 0);
      EXPECT_EQ(static_cast<uint32_t>(p[20]) & 0xFFFFFFu, 0x000101u);
    }
  }
  // Bit 23 of word 11 stands for font 1; a second font of 0 takes the first byte.
  std::vector<int32_t> p = record(28);
  p[11] = 5 | (1 << 23);
  WidenChainParams(p.data(), 28);
  EXPECT_EQ(p[12], Halves(1, 5));
  // A record of 29 words holds its prefix as four 8-bit characters.
  std::vector<int32_t> q(33, 0);
  q[29] = 'c' | ('a' << 8) | (0xE4 << 16) | (' ' << 24);
  WidenChainParams(q.data(), 29);
  EXPECT_EQ(q[29], Halves('c', 'a'));
  EXPECT_EQ(q[30], Halves(0xE4, ' '));
}

// Older height-mark styles: the packed bytes of word 9 and word 14 become
// 16-bit halves, each byte taken with its sign.
TEST_F(Drawing2dDimensions, HeightMarkStylesOfOlderLayoutsAreWidened) {
  std::vector<int32_t> p(21, 0);
  for (int32_t i = 1; i <= 17; ++i) p[static_cast<std::size_t>(i)] = 100 + i;
  p[1] = 0x7F000001;
  p[9] = 3 | (0xFE << 8) | (4 << 16) | (5 << 24);
  p[13] = 6 | (7 << 8) | (0x80 << 16) | (9 << 24);  // word 14 after the first step
  HKPARKONV(p.data(), 17);
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(p[9], Halves(3, 1));  // a negative second byte becomes 1
  EXPECT_EQ(p[10], Halves(4, 5));
  EXPECT_EQ(p[11], 110);
  EXPECT_EQ(p[14], Halves(6, 7));
  EXPECT_EQ(p[15], Halves(-128, 9));
  EXPECT_EQ(p[16], 114);
  EXPECT_EQ(p[19], 117);
  // Today's layout keeps its words; only the fourth byte of word 1 goes.
  std::vector<int32_t> r(21, 0);
  for (int32_t i = 1; i <= 19; ++i) r[static_cast<std::size_t>(i)] = 200 + i;
  r[1] = 0x12000003;
  HKPARKONV(r.data(), 19);
  EXPECT_EQ(r[1], 3);
  EXPECT_EQ(r[9], 209);
  EXPECT_EQ(r[19], 219);
}

// A chain of a drawing older than version 9 has its text height measured
// without the font's leading (the CAD font: ascent 0.8, leading 0.2); from
// version 9 on it is kept.
TEST_F(Drawing2dDimensions, OlderChainTextHeightLosesTheLeading) {
  for (int32_t version : {8, 9}) {
    ResetDrawingDocument();
    Drawing2dBytes d(version);
    d.Extents().BeginObjects();
    d.I32(1).I32(1).Line(0, 0, 0, 4, 0);  // points 1 and 2
    d.I32(2).I32(7).I32(0).I32(31);
    for (int32_t i = 0; i < 31; ++i) d.I32(i == 0 ? 1 : i == 11 ? 1 : i == 13 ? std::bit_cast<int32_t>(2.5f) : 0);
    d.I32(1).Line(0, 0, -1, 4, -1).I32(0);
    d.I32(9).I32(0).I32(0).I32(0).PointRef(0, 0, 1).I32(1).I32(2).I32(0).I32(0);
    d.I32(0);
    const std::vector<int32_t> objects = Read(d.EndObjects().End().Data());
    ASSERT_EQ(objects.size(), 2u) << version;
    const Ao::ByObject<Ao::MK> mk(objects[1]);
    const std::vector<int32_t> style = Words(mk.object.fields[Ao::MK::kStyle]);
    ASSERT_EQ(style.size(), 31u);
    EXPECT_FLOAT_EQ(ParamReal(style.data(), 13), version == 8 ? 2.0f : 2.5f) << version;
  }
}

// An angle dimension of the 13-word layout is stored in today's 15: the
// pens and the font packed in word 8 become halves of words 8 and 9, and
// the limit word 13 is new.
TEST_F(Drawing2dDimensions, OlderAngleStyleIsWidened) {
  Drawing2dBytes d = AnglePointsBytes();
  d.I32(2).I32(12).I32(0).I32(13);
  for (int32_t i = 1; i <= 13; ++i) d.I32(i == 8 ? (3 | (4 << 8) | (2 << 16) | (6 << 24)) : 100 + i);
  d.I32(3).Arc(0, 1, 0, 0, 0, 0, 1).I32(0);
  // Its entry without a text, then the end of the entries.
  d.I32(18).I32(0).I32(0).I32(0).I32(1).I32(2).I32(1).I32(3).I32(0);
  d.I32(0);
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::WK>(d.EndObjects().End().Data(), 3, r));
  const Ao::ByObject<Ao::WK> wk(r.objects.back());
  const std::vector<int32_t> w = Words(wk.object.fields[Ao::WK::kStyle]);
  ASSERT_EQ(w.size(), 15u);
  EXPECT_EQ(w[7], Halves(3, MapFontNrCp(2)));
  EXPECT_EQ(w[8], Halves(4, 6));
  const std::vector<int32_t> rest(w.begin() + 9, w.end());
  EXPECT_EQ(rest, (std::vector<int32_t>{109, 110, 111, 0, 112, 113}));
}

// A height mark's text keeps its place in the drawing: its offset from the
// default place beside the mark point.
TEST_F(Drawing2dDimensions, HeightMarkTextKeepsItsPlace) {
  Drawing2dBytes d(21);
  d.Extents().BeginObjects();
  d.I32(1).I32(1).Line(0, 0, 0, 0, 3);  // points 1 (0, 0) and 2 (0, 3)
  // A style of 19 words: spacings 0.5 (byte 20) and 0.25 (byte 44), text
  // height 0.4 (byte 40), the half-height flag (byte 58).
  std::vector<int32_t> style(19, 0);
  SetParamReal(style.data(), 5, 0.5f);
  SetParamReal(style.data(), 11, 0.25f);
  SetParamReal(style.data(), 10, 0.4f);
  style[14] = 1 << 16;
  d.I32(2).I32(11).I32(0).I32(19);
  for (int32_t w : style) d.I32(w);
  d.I32(1).Line(0, 0, -1, 0, 10).I32(0);
  // Mark 1 without a text; mark 2 (placement code 21) with its text at (1, 4).
  d.I32(17).I32(0).I32(11).I32(0).PointRef(2, 0, 1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0);
  d.I32(17).I32(0).I32(21).I32(0).PointRef(2, 3, 2).I32(2).I32(1).Text(0, 1, 4, "3,00");
  d.I32(0).I32(0).I32(0).I32(0);
  d.I32(0);
  const std::vector<int32_t> objects = Read(d.EndObjects().End().Data());
  ASSERT_EQ(objects.size(), 2u);
  const Ao::ByObject<Ao::HK> hk(objects[1]);
  const std::vector<int32_t> texts = Words(hk.object.fields[Ao::HK::kTexts]);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], 0);
  // The mark line runs up x = 0 from (0, -1); across it points to -x. Mark 2
  // stands at (2, 3); its text's default place is 0.75 further up and 0.2
  // across: (1.8, 3.75). (1, 4) lies 0.25 along and 0.8 across from there.
  ExpectTextPlace(texts[1], 0.25, 0.8, 1e-6);
}

// An opening dimension's text keeps its place: its offset from the middle
// of the dimension's line.
TEST_F(Drawing2dDimensions, OpeningDimensionTextKeepsItsPlace) {
  Drawing2dBytes d = OpeningDimensionBytes();
  d.I32(1).I32(2).I32(0).I32(1).Text(0, 11.5, 0.7, "2,00");
  d.I32(0).I32(0).I32(0).I32(0).I32(0);
  Result r;
  ASSERT_TRUE(ReadsLastOfKind<Ao::FK>(d.EndObjects().End().Data(), 2, r));
  const Ao::ByObject<Ao::FK> fk(r.objects.back());
  ExpectTextPlace(fk.object.fields[Ao::FK::kText], 0.5, 0.7, 1e-6);
}

}  // namespace

namespace {

// The attribute words of a room area in the layout of the drawing's
// version: bytes as the layout places them.
struct AttributeBytes {
  std::vector<uint8_t> b = std::vector<uint8_t>(48, 0);
  void Put(std::size_t at, const std::string& bytes) {
    if (b.size() < at + bytes.size()) b.resize(at + bytes.size(), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) b[at + i] = static_cast<uint8_t>(bytes[i]);
  }
  void Factor(double f) { std::memcpy(&b[40], &f, sizeof f); }
  std::vector<int32_t> Words() const {
    std::vector<uint8_t> padded = b;
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    std::vector<int32_t> w(padded.size() / 4);
    std::memcpy(w.data(), padded.data(), padded.size());
    return w;
  }
};

// Today's layout with 8-bit texts: area prefix "F:" (field 0), room
// number "1.1" (field 6) and the name (field 11).
AttributeBytes EightBitLayout(const std::string& name) {
  AttributeBytes a;
  a.b[0] = 2;
  a.b[6] = 3;
  a.b[11] = static_cast<uint8_t>(name.size());
  a.Factor(2.5);
  a.Put(48, "F:1.1" + name);
  return a;
}

// Room areas of older drawings keep their room data: the attribute words of
// every older layout are brought to today's.
TEST_F(Drawing2dDimensions, RoomAttributesOfOlderLayouts) {
  struct Case {
    const char* name;
    int32_t version;
    std::vector<int32_t> words;
    int32_t decimals;
    double factor;
  };
  AttributeBytes oldest;
  oldest.Put(0, "F:  M2  U:  M1  ");
  oldest.b[16] = 3;  // room number
  oldest.b[18] = 2;  // storey
  oldest.b[21] = 5;  // name
  oldest.Put(24, "1.1EGK\x81" "che");
  AttributeBytes marked = EightBitLayout("K\xfc" "che");
  marked.b[36] = 0xFD;
  marked.b[37] = 1;
  marked.b[38] = 0;
  marked.b[39] = 3;
  AttributeBytes oem = EightBitLayout("K\x81" "che");
  oem.b[36] = 0xFD;  // not read before version 17
  FbAttrib today;
  today.areaPrefix = u"F:";
  today.roomNumber = u"1.1";
  today.name = u"Küche";
  today.volumeFactor = 2.5;
  std::vector<int32_t> current(FbAttrib::kMaxWords);
  int32_t count = 0;
  today.Pack(current.data(), count);
  current.resize(static_cast<std::size_t>(count));
  const std::vector<Case> cases = {
      {"oldest", 10, oldest.Words(), 2, 1.0},
      {"OEM", 11, oem.Words(), 2, 2.5},
      {"OEM 16", 16, oem.Words(), 2, 2.5},
      {"ANSI with decimals", 19, marked.Words(), 1, 2.5},
      {"ANSI without marker", 17, EightBitLayout("K\xfc" "che").Words(), 2, 2.5},
      {"current", 20, current, 2, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetDrawingDocument();
    Drawing2dBytes d(c.version);
    d.Extents().BeginObjects();
    d.I32(3).I32(8).I32(11).I32(0).I32(0).I32(1).I32(static_cast<int32_t>(c.words.size()));
    for (int32_t w : c.words) d.I32(w);
    d.I32(0).I32(8).I32(1);
    d.I32(1).Line(1, 0, 0, 1, 0).I32(1).Line(1, 1, 0, 1, 1).I32(1).Line(1, 1, 1, 0, 0).I32(0).I32(0);
    const std::vector<int32_t> objects = Read(d.EndObjects().End().Data());
    ASSERT_EQ(objects.size(), 1u);
    const Ao::ByObject<Ao::FBVoll> room(objects[0]);
    ASSERT_GT(room.object.attributes, 0);
    if (c.version >= 20) {
      EXPECT_EQ(Words(room.object.attributes), current);
    }
    FbAttrib a;
    a.LoadFromHandle(room.object.attributes);
    EXPECT_EQ(a.roomNumber, u"1.1");
    EXPECT_EQ(a.name, u"Küche");
    EXPECT_EQ(a.areaPrefix, u"F:");
    EXPECT_EQ(a.storey, c.version < 11 ? u"EG" : u"");
    EXPECT_EQ(a.areaUnit, c.version < 11 ? u"M2" : u"");
    EXPECT_EQ(a.areaDecimals, c.decimals);
    EXPECT_EQ(a.perimeterDecimals, c.decimals == 1 ? 0 : 2);
    EXPECT_EQ(a.volumeDecimals, c.decimals == 1 ? 3 : 2);
    EXPECT_DOUBLE_EQ(a.volumeFactor, c.factor);
  }
}

}  // namespace
