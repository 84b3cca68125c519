#include "graphics/KernelDrawing.h"
#include "graphics/LayerUndoServices.h"
#include "kernel/undo_journal.h"

#include "RecordingOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/TextStyle.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/KernelServices.h"
#include "model/AoArc.h"
#include "model/AoLine.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

class TextRecorder : public RecordingDrawServices {
 public:
  void MeasureTextLine(const Vektor2& position, int32_t mode, std::u16string_view text, const TextStyle& style,
                       Vektor2 caps[4], Vektor2 extended[4]) override {
    last = style;
    lastMode = mode;
    lastText = text;
    DrawServices::MeasureTextLine(position, mode, text, style, caps, extended);
  }
  TextStyle last;
  int32_t lastMode = 0;
  std::u16string lastText;
};

TEST(KernelDrawing, TextBoxTurnsTheJustificationIntoAlignmentBits) {
  TextRecorder services;
  const struct {
    int32_t code, align;
  } cases[] = {{1, 65}, {5, 18}, {9, 132}, {12, 36}, {15, 12}, {2, 66}, {4, 17}, {7, 129}, {10, 33}, {13, 9}};
  for (const auto& c : cases) {
    const int32_t font = 3, mode = 7, flags = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TEXTBOX(font, u"Wand", mode, c.code, flags, 10.0, 20.0, 2.0, 0.0, 0.0, 3.0, 3.0, x1, y1, x2, y2);
    EXPECT_EQ(services.last.align, c.align) << c.code;
    EXPECT_EQ(services.last.font, 3);
    EXPECT_EQ(services.lastMode, 7);
    EXPECT_EQ(services.lastText, u"Wand");
    // The axes given win over those the flags computed.
    EXPECT_EQ(services.last.xAxis.x, 2.0);
    EXPECT_EQ(services.last.yAxis.y, 3.0);
    EXPECT_EQ(x1, 10.0);
    EXPECT_EQ(y1, 20.0);
    EXPECT_EQ(x2, 18.0);
    EXPECT_EQ(y2, 20.0);
  }
}

TEST(KernelDrawing, TextStyleAxesFollowSizeSlantAndAngle) {
  TextStyle style;
  EXPECT_EQ(style.font, 1);
  EXPECT_EQ(style.align, 65);
  style.height = 2.0;
  style.width = 0.5;
  EXPECT_EQ(style.SetFlags(1), 0);  // width as a factor of the height
  EXPECT_DOUBLE_EQ(style.xAxis.x, 1.0);
  EXPECT_DOUBLE_EQ(style.yAxis.y, 2.0);
  style.slant = std::acos(0.0);  // a right angle shears by 1, not by its tangent
  EXPECT_EQ(style.SetFlags(0), 1);
  EXPECT_DOUBLE_EQ(style.xAxis.x, 0.5);
  EXPECT_DOUBLE_EQ(style.yAxis.x, 2.0);
  style.slant = 0;
  style.angle = std::acos(0.0);  // the line turned upwards
  style.SetFlags(0);
  EXPECT_NEAR(style.xAxis.x, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(style.xAxis.y, 0.5);
  EXPECT_DOUBLE_EQ(style.yAxis.x, -2.0);
}

TEST(KernelDrawing, RoundDecRoundsLikeRoundToDecimalsInAnyLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_ALL, locale)) continue;
    const double v = 2.345, twelve = 12.0, half = -2.5;
    const int32_t two = 2, minusOne = -1, zero = 0;
    EXPECT_DOUBLE_EQ(ROUNDDEC(v, two), 2.35) << locale;
    EXPECT_DOUBLE_EQ(ROUNDDEC(twelve, minusOne), 10.0) << locale;
    EXPECT_DOUBLE_EQ(ROUNDDEC(half, zero), -3.0) << locale;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(KernelDrawing, OutputWindowAndPrimitiveBrackets) {
  RecordingOutput out(101, 51, Box(10, 20, 110, 70));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &out;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GETOUTPUTWINDOW(x1, y1, x2, y2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 20);
  EXPECT_EQ(x2, 110);
  EXPECT_EQ(y2, 70);
  GRBEGINPRIM();
  GRENDPRIM();
  EXPECT_EQ(out.begins, 1);
  EXPECT_EQ(out.ends, 1);
  g_curOutput = previous;
}

// The kernel's figures through the program's kernel services: the model's
// lines and arcs.
class KernelFigureTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    m_previous = SetKernelServices(&m_screen);
  }
  void TearDown() override {
    SetKernelServices(m_previous);
    StoreTest::TearDown();
  }
  static ObjRef Ref(int32_t obj) { return ObjRef(obj, 0); }

 private:
  ScreenKernelServices m_screen;
  KernelServices* m_previous = nullptr;
};

TEST_F(KernelFigureTest, ValueWrappersMakePointsAndFigures) {
  const int32_t a = KernelPktNeu(1, 2, 3);
  const int32_t c = KernelPktNeu(0, 0, 0);
  const int32_t b = KernelPktNeu(4, 5, 6);
  double x = 0, y = 0, z = 0;
  PktMemGet(b, x, y, z);
  EXPECT_EQ(z, 6);

  const int32_t line = KernelPutLine(2, 3, a, b);
  ASSERT_GT(line, 0);
  ObjRef r = Ref(line);
  ASSERT_EQ(r.objClass, 1);
  ASSERT_EQ(r.typeCode, Ao::Line::kTypeCode);
  const Ao::Line l(&r);
  EXPECT_EQ(l.pen, 2);
  EXPECT_EQ(l.lineType, 3);
  EXPECT_EQ(l.points[0], a);
  EXPECT_EQ(l.points[1], b);

  // An arc of the type on start, centre and end.
  const auto expectArc = [](int32_t obj, int32_t type, int32_t start, int32_t centre, int32_t end) {
    ASSERT_GT(obj, 0);
    ObjRef ref = Ref(obj);
    EXPECT_EQ(ref.typeCode, type);
    const Ao::Arc arc(&ref);
    EXPECT_EQ(arc.start, start);
    EXPECT_EQ(arc.centre, centre);
    EXPECT_EQ(arc.end, end);
  };
  const int32_t refs = PKTGETREF(a);
  const int32_t circle = KernelPutCircle(2, 3, c, a);
  EXPECT_GT(PKTGETREF(a), refs);
  expectArc(circle, 5, a, c, a);
  const int32_t arc = KernelPutArc(2, 3, c, a, b, 4);
  expectArc(arc, 4, a, c, b);
  EXPECT_NE(line, circle);
  EXPECT_NE(circle, arc);
}

}  // namespace
