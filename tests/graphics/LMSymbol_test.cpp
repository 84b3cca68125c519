#include "graphics/CadFont2D.h"
#include "graphics/LMSymbol.h"
#include "graphics/LinienMuster.h"

#include "store/BinFile.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Line-pattern symbols: the program buffer's limits, what the player draws
// for each command under a placement, and the stream form that drawing and
// line-type files carry (read, extent, written back byte for byte).

namespace {

// Records what a symbol draws, in the coordinates the player hands over.
class SymbolOutput : public GraphikOutput {
 public:
  SymbolOutput() {
    SetDeviceRect(0, 0, 100, 100);
    const double origin[2] = {0.0, 0.0};
    SetScale(1.0, origin);
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawMarker(const double*, int) override {}
  void DrawDeviceLine(double, double, double, double) override {}
  void DrawDevicePoint(const double*) override {}
  int DrawLine(double x1, double y1, double x2, double y2) override {
    drawn.push_back({"line", {x1, y1, x2, y2}});
    return 1;
  }
  void DrawArcCcw(double cx, double cy, double sx, double sy, double ex, double ey) override {
    drawn.push_back({"arc", {cx, cy, sx, sy, ex, ey}});
  }
  void DrawCircle(double cx, double cy, double r) override { drawn.push_back({"circle", {cx, cy, r}}); }
  void DrawText(double x, double y, int n, const char16_t* text) override {
    const TextStyle& s = GetTextStyle();
    drawn.push_back({"text", {x, y, s.xAxis.x, s.xAxis.y, s.yAxis.x, s.yAxis.y, double(s.font), double(n)}});
    texts.emplace_back(text, static_cast<std::size_t>(n));
  }
  struct Drawn {
    std::string kind;
    std::vector<double> values;
  };
  std::vector<Drawn> drawn;
  std::vector<std::u16string> texts;
};

LMSymbolRef Built() {
  LMSymbolRef s(new GraphikOutput::LMSymbol(LMProgramGetSize()));
  LMProgramCopyTo(s->Program());
  return s;
}

void ExpectValues(const SymbolOutput::Drawn& d, const char* kind, std::vector<double> values, const char* what) {
  EXPECT_EQ(d.kind, kind) << what;
  ASSERT_EQ(d.values.size(), values.size()) << what;
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(d.values[i], values[i], 1e-12) << what << " " << i;
}

int32_t FaultOf(void (*f)()) {
  try {
    f();
  } catch (const GraphikOutput::LMFehler& e) {
    return e.code;
  }
  return 0;
}

struct Stream {
  std::string b;
  Stream& Byte(int v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
  Stream& Double(double v) {
    char c[8];
    std::memcpy(c, &v, 8);
    b.append(c, 8);
    return *this;
  }
  Stream& Points(std::initializer_list<double> v) {
    for (double d : v) Double(d);
    return *this;
  }
};

// Reads a stream of symbol records with text type 1 (OEM bytes) and fonts
// given as one int16 number of character set 0.
int32_t ReadStream(const std::string& bytes, LMSymbolRef& out, int32_t textType = 1) {
  TempFile file("lmsymbol", ".bin");
  file.Put(bytes);
  BinFile in(file.Path(), "rb");
  return LMSymbolRead(
      in, out,
      [](BinFile& f, int32_t& charset) {
        charset = 0;
        return static_cast<int32_t>(f.ReadShort());
      },
      textType);
}

}  // namespace

TEST(LMProgram, BuildingStopsBelowTheBufferSizeAndReadingAtTheProgramsEnd) {
  LMProgramReset(nullptr, 0);
  for (int i = 0; i < 15998; ++i) LMProgramPutByte(0);
  EXPECT_EQ(LMProgramPutByte(7), 7);
  EXPECT_EQ(LMProgramGetSize(), 15999);
  EXPECT_EQ(FaultOf([] { LMProgramPutByte(0); }), -12);
  EXPECT_EQ(LMProgramGetSize(), 15999);

  uint8_t program[9] = {1, 0, 0, 0, 0, 0, 0, 240, 63};
  LMProgramReset(program, 9);
  EXPECT_EQ(LMProgramGetByte(), 1);
  EXPECT_EQ(LMProgramGetDouble(), 1.0);
  EXPECT_EQ(FaultOf([] { LMProgramGetByte(); }), -11);
  LMProgramReset(program, 5);
  LMProgramGetByte();
  EXPECT_EQ(FaultOf([] { LMProgramGetDouble(); }), -12);
  LMProgramReset(program, 2);
  LMProgramGetByte();
  EXPECT_EQ(FaultOf([] { LMProgramGetShort(); }), -12);
}

TEST(LMSymbolPlayer, EachCommandIsDrawnUnderThePlacement) {
  const double p0[2] = {1, 0}, q[2] = {3, 0}, e[2] = {4, 1}, c[2] = {3, 1};
  const double s[2] = {2, 1}, r = 2.0;

  // A path of a line and a counter-clockwise arc, then a clockwise arc, a
  // circle, a text, and a byte 7 that ends the program before a last line.
  LMProgramReset(nullptr, 0);
  LMProgramPutByte(10);
  LMProgramPutPoint(p0);
  LMProgramPutLineTo(q);
  LMProgramPutArcTo(e, c);
  LMProgramPutByte(0);
  LMProgramPutArcCw(c, s, e);
  LMProgramPutCircle(c, &r);
  const double at[2] = {1, 1}, u[2] = {1, 0}, v[2] = {0, 1};
  const int16_t chars[2] = {'A', 'b'};
  LMProgramPutText(at, u, v, 1, 0, 0.5, 3, chars, 2);
  LMProgramPutByte(7);
  LMProgramPutLine(p0, q);
  LMProgramPutByte(0);
  LMSymbolRef symbol = Built();

  // Turned by 90 degrees, three times as large, placed at (10, 20): the
  // symbol's (x, y) goes to (10 - 3y, 20 + 3x).
  const Trafo2D placement = Trafo2D::FromAxes(Vektor2(0, 3), Vektor2(-3, 0), Vektor2(10, 20));
  const double scale = 3.0;
  SymbolOutput out;
  symbol->Draw(&out, &placement, &scale);
  ASSERT_EQ(out.drawn.size(), 5u);
  ExpectValues(out.drawn[0], "line", {10, 23, 10, 29}, "path line");
  ExpectValues(out.drawn[1], "arc", {7, 29, 10, 29, 7, 32}, "path arc about c from q to e");
  // Clockwise from s to e is counter-clockwise from e to s.
  ExpectValues(out.drawn[2], "arc", {7, 29, 7, 32, 7, 26}, "clockwise arc");
  ExpectValues(out.drawn[3], "circle", {7, 29, 6}, "circle of radius 2 at scale 3");
  ExpectValues(out.drawn[4], "text", {7, 23, 0, 3, -3, 0, 3, 2}, "text with its axes turned and scaled");
  EXPECT_EQ(out.texts[0], u"Ab");
}

TEST(LMSymbolStream, ReadRecordsGiveTheSymbolAndItsExtent) {
  LMSymbolRef symbol;
  EXPECT_EQ(ReadStream(Stream().Byte(0).b, symbol), -8);
  EXPECT_FALSE(symbol);

  ASSERT_EQ(ReadStream(Stream().Byte(5).Points({1, 2, 0.5}).Byte(0).b, symbol), 0);
  ASSERT_TRUE(symbol);
  EXPECT_DOUBLE_EQ(symbol->extentX, 1.5);
  EXPECT_DOUBLE_EQ(symbol->extentY, 2.5);
  EXPECT_EQ(symbol->RefCount(), 1);

  // A clockwise arc from (2, -1) to (2, 1) about (2, 0) runs through
  // (1, 0): its box ends at x = 2, not 3.
  ASSERT_EQ(ReadStream(Stream().Byte(4).Points({2, 0, 2, -1, 2, 1}).Byte(0).b, symbol), 0);
  SymbolOutput out;
  const Trafo2D identity;
  symbol->Draw(&out, &identity, nullptr);
  ASSERT_EQ(out.drawn.size(), 1u);
  ExpectValues(out.drawn[0], "arc", {2, 0, 2, 1, 2, -1}, "clockwise arc read");
  EXPECT_DOUBLE_EQ(symbol->extentX, 2.0);
  EXPECT_DOUBLE_EQ(symbol->extentY, 1.0);
}

TEST(LMSymbolStream, AnOemTextReadsInTheVectorFontsCharacterSet) {
  const uint8_t saved = CadFontFileCharset;
  CadFontFileCharset = 0;
  LMSymbolRef symbol;
  // Byte 0xED stands for the 0x9B of the OEM code page (an o with a stroke).
  const std::string text = Stream()
                               .Byte(12)
                               .Points({0, 0, 1, 0, 0, 1})
                               .Byte(1)
                               .Byte(0)
                               .Double(0)
                               .Byte(2)
                               .Byte(0xED)
                               .Byte('K')
                               .Byte(1)
                               .Byte(0)
                               .Byte(0)
                               .b;
  ASSERT_EQ(ReadStream(text, symbol, 1), 0);
  SymbolOutput out;
  symbol->Draw(&out, nullptr, nullptr);
  ASSERT_EQ(out.texts.size(), 1u);
  EXPECT_EQ(out.texts[0], u"\u00F8K");
  CadFontFileCharset = saved;
}

TEST(LMSymbolStream, AWrittenSymbolReadsBackToTheSameProgram) {
  // Every record kind once.
  const double a[2] = {0, 0}, b[2] = {1, 0.5}, c[2] = {0.5, 0}, s[2] = {1, 0}, e[2] = {0, 0.5}, r = 0.25;
  LMProgramReset(nullptr, 0);
  LMProgramPutLine(a, b);
  LMProgramPutArc(c, s, e);
  LMProgramPutArcCw(c, e, s);
  LMProgramPutCircle(c, &r);
  LMProgramPutByte(10);
  LMProgramPutPoint(a);
  LMProgramPutLineTo(b);
  LMProgramPutArcTo(e, c);
  LMProgramPutArcCwTo(s, c);
  LMProgramPutByte(0);
  LMProgramPutByte(11);
  LMProgramPutByte(10);
  LMProgramPutPoint(a);
  LMProgramPutLineTo(b);
  LMProgramPutLineTo(e);
  LMProgramPutByte(0);
  LMProgramPutCircle(b, &r);
  LMProgramPutByte(0);
  const int16_t chars[3] = {'Z', 0x00E4, 0x20AC};
  LMProgramPutText(a, s, e, 4, 1, 0.3, 12, chars, 3);
  LMProgramPutByte(0);
  LMSymbolRef original = Built();

  TempFile file("lmsymbol", ".bin");
  {
    BinFile out(file.Path(), "wb");
    LMSymbolWrite(*original, out, [](BinFile& f, int32_t font) { f.WriteShort(static_cast<int16_t>(font)); });
  }
  LMSymbolRef back;
  ASSERT_EQ(ReadStream(file.Get(), back, 3), 0);
  ASSERT_EQ(back->Size(), original->Size());
  EXPECT_EQ(std::memcmp(back->Program(), original->Program(), static_cast<std::size_t>(back->Size())), 0);
  std::vector<int32_t> fonts;
  LMSymbolForEachFont(*back, [&](int32_t f) { fonts.push_back(f); });
  EXPECT_EQ(fonts, std::vector<int32_t>{12});
}

TEST(LinienMusterRecord, CopiesShareTheirSymbolsAndContinuousPatternsMeasureNothing) {
  LMProgramReset(nullptr, 0);
  const double c[2] = {0, 0.5}, r = 0.5;
  LMProgramPutCircle(c, &r);
  LMProgramPutByte(0);
  LMSymbolRef symbol = Built();
  LMSymbolExtent(*symbol);

  GraphikOutput::LinienMuster p;
  p.elementCount = 2;
  p.elements[0] = {1, 0.4, {}};
  p.elements[1] = {2, 0.0, symbol};
  p.period = 0.4;
  p.continuous = 0;
  p.Assign(p);
  EXPECT_EQ(p.elementCount, 2);
  EXPECT_EQ(p.elements[1].symbol.Get(), symbol.Get());
  double x = -1, y = -1;
  EXPECT_EQ(p.MaxSymbolExtent(&x, &y), 2);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 1.0);
  {
    auto copy = std::make_unique<GraphikOutput::LinienMuster>();
    copy->Assign(p);
    EXPECT_EQ(symbol->RefCount(), 3);
    p.Clear();
    EXPECT_EQ(symbol->RefCount(), 2);
    EXPECT_EQ(copy->elements[1].symbol.Get(), symbol.Get());
  }
  EXPECT_EQ(symbol->RefCount(), 1);

  GraphikOutput::LinienMuster continuous;
  continuous.elementCount = 2;
  continuous.continuous = 1;
  EXPECT_EQ(continuous.MaxSymbolExtent(&x, &y), 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}
