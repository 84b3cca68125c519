// The value texts of a dimension chain are laid out once per text and moved
// from segment to segment: every text of a chain gets the very frame the
// same segment gets when it is a chain of its own, whatever the segments
// before it measured, wrote or how they ran.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/object_table.h"
#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "model/DimensionBuild.h"
#include "model/KernelAccess.h"
#include "model/ModelState.h"
#include "model/ObjRef.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"
#include "tests/support/RecordWords.h"
#include "tests/graphics/ShippedFonts.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A text as the generator hands it on: its characters, frame and the
// visitor's text style and colour at the time.
struct Drawn {
  std::u16string text;
  Punkt3D frame[6];
  GrafTextAttr style;
  int32_t colour = 0;
};

// Notes every text instead of drawing it.
class TextNotingVisitor : public VisitorDraw {
 public:
  std::vector<Drawn> texts;
  int32_t Text3D(Punkt3D frame[6], const char16_t* text, const int32_t*) override {
    Drawn d;
    d.text = text;
    for (int i = 0; i < 6; ++i) d.frame[i] = frame[i];
    d.style = textStyle;
    d.colour = colour;
    texts.push_back(d);
    return 1;
  }
};

// Where a text's position lies in its cap box, as a fraction along the
// base line and up the box: the visitor's alignment must say the same.
void ExpectAlignedAsFramed(const Drawn& d) {
  const Punkt3D& o = d.frame[0];
  const double ax = d.frame[1].x - o.x, ay = d.frame[1].y - o.y;  // base line
  const double bx = d.frame[3].x - o.x, by = d.frame[3].y - o.y;  // cap height
  const double px = d.frame[4].x - o.x, py = d.frame[4].y - o.y;
  const double det = ax * by - ay * bx;
  ASSERT_GT(std::fabs(det), 1e-9);
  const double along = (px * by - py * bx) / det, up = (ax * py - ay * px) / det;
  const int32_t a = d.style.align;
  EXPECT_NEAR(along, (a & 2) ? 0.5 : ((a & 4) ? 1.0 : 0.0), 1e-9) << a;
  EXPECT_NEAR(up, (a & 128) ? 1.0 : ((a & 16) ? 0.5 : 0.0), 1e-9) << a;
}

bool SameBits(const Punkt3D& a, const Punkt3D& b) {
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
         std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

// The style of a chain: text alignment along the line (1 left, 2 centre,
// 3 right), texts across the line and its ticks (1 strokes, 4 filled
// arrowheads).
struct Style {
  int8_t align = 2;
  int8_t across = 0;
  int8_t ticks = 1;
};

class DimChainTextsTest : public ShippedFontsTest {
 protected:
  // A chain through the points xs on y = 40, its line at y = 100 running
  // along (dx, dy) from x = 20; texts[k] (when given) is the text record
  // of the segment ending at point k + 1.
  static int32_t Chain(const Style& style, const std::vector<double>& xs, double dx,
                       const std::vector<BemText>& texts = {}, double dy = 0) {
    KernelDimensionBlock& b = CBEMA;
    std::memset(static_cast<void*>(&b), 0, sizeof b);
    NewFramePointsAlong(20, 100, 0, dx, dy);
    int32_t* w = b.chainParams + 1;
    SetReal(w, 16, 1.0f);
    SetByte(w, 2, 0);
    SetByte(w, 3, 1);  // one decimal: 17.5 and 18 differ
    SetByte(w, 6, style.ticks);
    SetByte(w, 7, 1);
    SetHalf(w, 40, 1);  // line colour
    SetHalf(w, 42, 3);  // text colour
    SetHalf(w, 44, 1);  // font
    SetHalf(w, 46, 5);  // tick colour
    SetReal(w, 48, 7);
    SetReal(w, 52, 10);
    SetReal(w, 60, 3);
    SetReal(w, 64, 5);
    SetReal(w, 68, 8);
    SetReal(w, 84, 4);
    SetReal(w, 100, 2);
    SetReal(w, 104, 1);
    SetReal(w, 108, 2);
    SetByte(w, 79, style.align);
    SetByte(w, 80, style.across);
    BEMRAHMEN();
    b.NPKT = static_cast<int32_t>(xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) {
      const int32_t p = PktMemNew(xs[k], 40, 0);
      PKTUSE(p, 1);
      b.newPoints[k + 1] = p;
      b.newDist[k + 1] = BEMPKTPAR(p);
    }
    int32_t record = 0, obj = 0;
    MKBILDEN(record, 0);
    NEWOBJ(obj, 2, 11, 1, record);
    if (obj > 0 && !texts.empty()) {
      const Ao::ByObject<Ao::MK> mk(obj);
      const int32_t handle = mk.object.fields[Ao::MK::kTexts];
      std::vector<int32_t> words(xs.size(), 0);
      for (std::size_t k = 0; k < texts.size() && k + 1 < xs.size(); ++k) words[k + 1] = texts[k].Store();
      MEMSETI(handle, words.data(), static_cast<int32_t>(words.size()));
    }
    return obj;
  }
  static std::vector<Drawn> Texts(int32_t obj) {
    RasterCanvas canvas(300, 300);
    DcOutput out;
    DrawOntoCanvas(out, canvas);
    TextNotingVisitor visitor;
    visitor.SetOutput(&out);
    visitor.SetDrawMode(1);
    visitor.drawPass = 2;
    visitor.VisitObject(obj, 0);
    return visitor.texts;
  }
};

// The positions of a chain's points along its line, and their replacement.
std::vector<double> Positions(int32_t obj) {
  const Ao::ByObject<Ao::MK> mk(obj);
  std::vector<int32_t> words(200);
  int32_t n = 0;
  MEMGETI(mk.object.fields[Ao::MK::kPositions], words.data(), 200, n);
  std::vector<double> p(static_cast<std::size_t>(n / 2));
  std::memcpy(p.data(), words.data(), p.size() * sizeof(double));
  return p;
}
void SetPositions(int32_t obj, const std::vector<double>& p) {
  const Ao::ByObject<Ao::MK> mk(obj);
  std::vector<int32_t> words(2 * p.size());
  std::memcpy(words.data(), p.data(), p.size() * sizeof(double));
  MEMSETI(mk.object.fields[Ao::MK::kPositions], words.data(), static_cast<int32_t>(words.size()));
}
// The chain placed by the placement points of another.
void PlaceLike(int32_t obj, int32_t other) {
  const Ao::ByObject<Ao::MK> from(other), to(obj);
  int32_t words[8] = {}, n = 0;
  MEMGETI(from.object.fields[Ao::MK::kOwnPoints], words, 8, n);
  MEMSETI(to.object.fields[Ao::MK::kOwnPoints], words, n);
}

TEST_F(DimChainTextsTest, EveryTextAsItsSegmentAlone) {
  BemText above, before, moved, otherAbove, below;
  above.above = u"OK";
  otherAbove.above = u"EG";
  below.below = u"UK";
  before.before = u"ca.";
  moved.along = 3;
  moved.across = -2;
  // Segments alike, shorter and longer, of one decimal more, measured
  // twice in a row; texts above, before the value and moved, another text
  // above after one, one below.
  const std::vector<double> xs = {20, 38, 56, 61, 78.5, 96.5, 150, 168, 186, 204, 222, 240};
  const std::vector<BemText> texts = {{}, above, {}, before, {}, moved, moved, {}, above, otherAbove, below};
  struct Case {
    const char* name;
    Style style;
    double dx;  // the line's direction
    bool withTexts;
    bool turning;  // positions going back and forth along the line
  };
  const Case cases[] = {
      {"centred", {2, 0}, 1, false, false},
      {"from the left", {1, 0}, 1, false, false},
      {"from the right", {3, 0}, 1, false, false},
      {"across the line", {2, 1}, 1, false, false},
      {"across from the right", {3, 1}, 1, false, false},
      {"line running back", {2, 0}, -1, false, false},
      {"running back, across", {1, 1}, -1, false, false},
      {"text records", {2, 0}, 1, true, false},
      {"text records across", {2, 1}, 1, true, false},
      {"segments turning", {1, 0}, 1, false, true},
      {"segments turning, across", {3, 1}, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t chain = Chain(c.style, xs, c.dx, c.withTexts ? texts : std::vector<BemText>{});
    ASSERT_GT(chain, 0);
    std::vector<double> at = Positions(chain);
    ASSERT_EQ(at.size(), xs.size());
    if (c.turning) {
      std::swap(at[2], at[3]);
      std::swap(at[6], at[7]);
      SetPositions(chain, at);
    }
    const std::vector<Drawn> whole = Texts(chain);
    // Each segment a chain of its own over the same positions.
    std::vector<Drawn> alone;
    for (std::size_t k = 1; k < xs.size(); ++k) {
      std::vector<BemText> own;
      if (c.withTexts && k - 1 < texts.size()) own.push_back(texts[k - 1]);
      const int32_t pair = Chain(c.style, {xs[k - 1], xs[k]}, c.dx, own);
      ASSERT_GT(pair, 0);
      PlaceLike(pair, chain);
      SetPositions(pair, {at[k - 1], at[k]});
      for (const Drawn& d : Texts(pair)) alone.push_back(d);
    }
    ASSERT_EQ(whole.size(), alone.size());
    ASSERT_GE(whole.size(), xs.size() - 1);
    for (std::size_t t = 0; t < whole.size(); ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(whole[t].text, alone[t].text);
      ExpectAlignedAsFramed(whole[t]);
      EXPECT_EQ(whole[t].style.align, alone[t].style.align);
      EXPECT_EQ(whole[t].style.colour, alone[t].style.colour);
      EXPECT_EQ(whole[t].style.font, alone[t].style.font);
      EXPECT_EQ(whole[t].style.flags, alone[t].style.flags);
      EXPECT_EQ(whole[t].colour, alone[t].colour);
      for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SameBits(whole[t].frame[i], alone[t].frame[i]))
            << i << ": " << whole[t].frame[i].x << " " << whole[t].frame[i].y << " / " << alone[t].frame[i].x << " "
            << alone[t].frame[i].y;
    }
  }
}

// A walk asks ahead for the next objects' records, the parts of chains and
// the points of chains and lines while it draws. Whatever the order of the
// walk and whatever lies among the chains (a hidden chain, a freed number,
// the end of the table), it draws every chain as the chain visited on its
// own, reads nothing more and changes nothing.
TEST_F(DimChainTextsTest, AWalksLookAheadDrawsAndReadsAsEachChainAlone) {
  struct Reads : tirk::store::ReadTrace {
    int64_t count = 0;
    void Read(tirk::store::StoreKind, int32_t, int32_t) override { ++count; }
  };
  std::vector<int32_t> chains;
  for (int i = 0; i < 6; ++i) chains.push_back(Chain({}, {30.0 + i, 60.0 + 5 * i, 95.0 + 10 * i}, 1));
  ObjRef(chains[2], 0).Hide();
  int32_t freed = 0;
  NEWOBJ(freed, 2, 11, 1, 0);
  IdxMemFree(freed);
  auto draw = [](const std::vector<int32_t>& order, bool oneVisitor, RasterCanvas& canvas, int64_t& reads) {
    DcOutput out;
    DrawOntoCanvas(out, canvas);
    std::vector<VisitorDraw> visitors(oneVisitor ? 1 : order.size());
    for (VisitorDraw& v : visitors) {
      v.SetOutput(&out);
      v.SetDrawMode(1);
      v.drawPass = 2;
    }
    Reads trace;
    {
      tirk::store::ScopedReadTrace scope(&trace);
      for (std::size_t i = 0; i < order.size(); ++i) visitors[oneVisitor ? 0 : i].VisitObject(order[i], 0);
    }
    reads = trace.count;
  };
  const std::vector<int32_t> ascending = chains;
  const std::vector<int32_t> descending(chains.rbegin(), chains.rend());
  const std::vector<int32_t> mixed = {chains[1], chains[0], chains[3], chains[5], chains[4], chains[2]};
  for (const auto& order : {ascending, descending, mixed}) {
    RasterCanvas warm(300, 300), walked(300, 300), alone(300, 300);
    int64_t warmReads = 0, walkReads = 0, aloneReads = 0;
    draw(order, true, warm, warmReads);
    const uint64_t changes = tirk::store::StoreChangeCount();
    draw(order, false, alone, aloneReads);
    draw(order, true, walked, walkReads);
    EXPECT_EQ(tirk::store::StoreChangeCount(), changes);
    EXPECT_EQ(walkReads, aloneReads);
    int differing = 0, inked = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) {
        differing += walked.Pixel(x, y) != alone.Pixel(x, y);
        inked += alone.Pixel(x, y) != alone.Pixel(0, 0);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100);
  }
}


// A screen of its own drawing chains, and the pixels it drew.
struct ChainScreen {
  RasterCanvas canvas{300, 300};
  DcOutput out;
  VisitorDraw visitor;
  explicit ChainScreen(const Box& window = Box(0, 0, 299, 299)) {
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, 300, 300);
    out.SetWindow(window);
    visitor.SetOutput(&out);
    visitor.SetDrawMode(1);
    visitor.drawPass = 2;
  }
  std::vector<uint32_t> Draw(int32_t obj) {
    canvas.Clear(0xFFFFFF);
    visitor.VisitObject(obj, 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
  }
};

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// The chain's style record with the value texts' height.
void SetTextHeight(int32_t obj, float height) {
  const Ao::ByObject<Ao::MK> mk(obj);
  int32_t words[32] = {}, n = 0;
  MEMGETI(mk.object.fields[Ao::MK::kStyle], words, 32, n);
  SetReal(words, 52, height);
  MEMSETI(mk.object.fields[Ao::MK::kStyle], words, n);
}

// A chain drawn again and again on one screen keeps what its texts were
// placed and drawn from; edited, restyled, seen through a moved window or
// under another reading angle it draws as a chain of the same values drawn
// for the first time on a screen of its own.
TEST_F(DimChainTextsTest, ADrawnChainFollowsItsEditsItsStyleAndTheView) {
  const std::vector<double> xs = {20, 38, 56, 74.5, 92, 110};
  const Box window(0, 0, 299, 299), moved(-7.25, 3.5, 291.75, 302.5);
  struct Case {
    const char* name;
    double dx, dy;  // the dimension line's direction
    std::function<void(int32_t chain)> edit;
    Box window;
    Style style = {};
  };
  const Case cases[] = {
      {"positions edited", 1, 0,
       [](int32_t chain) {
         std::vector<double> at = Positions(chain);
         at[2] += 3.5;
         SetPositions(chain, at);
       },
       window},
      {"text height changed", 1, 0, [](int32_t chain) { SetTextHeight(chain, 14); }, window},
      // Arrowheads are drawn by the generator every time.
      {"arrowheads, positions edited", 1, 0,
       [](int32_t chain) {
         std::vector<double> at = Positions(chain);
         at[4] -= 6;
         SetPositions(chain, at);
       },
       window, {2, 0, 4}},
      {"window moved", 1, 0, [](int32_t) {}, moved},
      // Read backwards at 5 degrees, upright at 30.
      {"reading angle changed", -0.3, 1, [](int32_t) { SetReadableTextAngle(30 * std::numbers::pi / 180); },
       window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t chain = Chain(c.style, xs, c.dx, {}, c.dy);
    ASSERT_GT(chain, 0);
    ChainScreen screen;
    std::vector<uint32_t> before;
    // Drawn often enough for every text to be kept and drawn from what
    // was kept.
    for (int k = 0; k < 4; ++k) before = screen.Draw(chain);
    c.edit(chain);
    screen.out.SetWindow(c.window);
    std::vector<uint32_t> after;
    for (int k = 0; k < 4; ++k) after = screen.Draw(chain);
    // The same chain made afresh after the change, drawn once.
    const int32_t fresh = Chain(c.style, xs, c.dx, {}, c.dy);
    ASSERT_GT(fresh, 0);
    c.edit(fresh);
    ChainScreen own(c.window);
    const std::vector<uint32_t> first = own.Draw(fresh);
    SetReadableTextAngle(5 * std::numbers::pi / 180);
    EXPECT_GT(Differing(before, after), 20);
    EXPECT_EQ(Differing(after, first), 0);
  }
}

}  // namespace
