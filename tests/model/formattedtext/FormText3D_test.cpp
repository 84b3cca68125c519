#include "model/formattedtext/FormText3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/copy_move.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/ModelObjectEnv.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/FlatFormText.h"

namespace {

class FormTextTest : public ModelObjectTest {
 protected:
  // A flat text at 1:100 (one layout unit is 0.001 model units), laid out
  // 3000 wide and 500 high with its first baseline at -300, left on the
  // first baseline at p0 = (x, y).
  static int32_t MakeText(double x, double y, uint8_t format = 0) {
    FormText3D t;
    t.StoreText(*OneParagraph(u"Raum"));
    t.format = format;
    t.layer = 3;
    LayOut(t, {0, 0, 3000, -500}, 20000, -500, -300);
    return PutFlat(t, x, y);
  }
  static int32_t Record(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    return rec;
  }
  static Punkt3D Point(int32_t n) {
    Punkt3D p;
    PKTGET(n, p.x, p.y, p.z);
    return p;
  }
  static int32_t Refs(int32_t n) {
    int32_t refs = 0, uses = 0;
    Counts(n, refs, uses);
    return refs;
  }
};

TEST_F(FormTextTest, DeletingFreesItsPointsBlobsAndRecord) {
  const int32_t obj = MakeText(0, 0);
  int32_t record = Record(obj);
  ObjRef r(obj, 0);
  FormText3D t(&r);
  const int32_t points[3] = {t.points[0], t.points[1], t.points[2]};
  const int32_t text = t.text.hText;
  ASSERT_GT(text, 0);
  for (int32_t p : points) ASSERT_EQ(Refs(p), 1);
  DELTXT3D(record);
  EXPECT_EQ(record, 0);
  for (int32_t p : points) EXPECT_EQ(Refs(p), 0);
  EXPECT_EQ(MEMGETB(text, nullptr, 0), 0);
}

TEST_F(FormTextTest, AttributesAreLayerColourAndViewCode) {
  const int32_t record = Record(MakeText(0, 0));
  EXPECT_EQ(GETTXT3DATT(record, 1), 3);
  EXPECT_EQ(GETTXT3DATT(record, 2), 1);
  EXPECT_EQ(GETTXT3DATT(record, 3), -1);
  PUTTXT3DATT(record, 5, 4);
  EXPECT_EQ(GETTXT3DATT(record, 5), 4);
  PUTTXT3DATT(record, 1, 40000);
  EXPECT_LT(GETTXT3DATT(record, 1), 0);
  std::vector<uint8_t> before(FormText3D::kRecordSize), after(FormText3D::kRecordSize);
  MemGetBytes(record, before.data(), FormText3D::kRecordSize);
  PUTTXT3DATT(record, 3, 7);
  MemGetBytes(record, after.data(), FormText3D::kRecordSize);
  EXPECT_EQ(before, after);
}

TEST_F(FormTextTest, TheReferencePointFollowsTheFormatByte) {
  FormText3D t;
  LayOut(t, {100, -20, 2900, -480}, 20000, -500, -300);
  struct Case {
    uint8_t format;
    double x, y;
  } cases[] = {{0, 100, -300},         {1 | (2 << 3), 1500, -250}, {2 | (3 << 3), 2900, -480},
               {1 | (2 << 3) | (1 << 6), 10000, -250}, {2 | (3 << 3) | (2 << 6), 2900, -480}, {5, 0, -300}};
  for (const Case& c : cases) {
    t.format = c.format;
    double x = 0, y = 0;
    t.GetRefPoint(x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << int(c.format);
    EXPECT_DOUBLE_EQ(y, c.y) << int(c.format);
  }
}

// A mirrored copy of a text lying flat reads left to right, and its box
// covers the mirror image of the original's.
TEST_F(FormTextTest, MirroredCopiesStayReadable) {
  for (const auto& [kind, sx, sy] : {std::tuple{1, 1.0, -1.0}, std::tuple{2, -1.0, 1.0}, std::tuple{3, -1.0, -1.0}}) {
    SCOPED_TRACE(kind);
    const int32_t obj = MakeText(2, 1);
    ObjRef r(obj, 0);
    const FormText3D source(&r);
    Punkt3D before[4];
    source.GetBoxCorners(0, before);
    double m[16] = {};
    m[0] = sx;
    m[5] = sy;
    m[10] = 1;
    m[15] = 1;
    MANPINIT();
    const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, obj), m, kind, 0));
    ASSERT_EQ(copies.size(), 1u);
    ObjRef rc(copies[0], 0);
    const FormText3D copy(&rc);
    for (int i = 0; i < 8; ++i) {
      const int32_t* a = &source.text.hText + i;
      const int32_t* b = &copy.text.hText + i;
      if (*a > 0) {
        EXPECT_NE(*a, *b);
      }
    }
    const Punkt3D p0 = Point(copy.points[0]), p1 = Point(copy.points[1]), p2 = Point(copy.points[2]);
    EXPECT_GT(p1.x - p0.x, 0);  // x axis still to the right
    EXPECT_GT(p2.y - p0.y, 0);  // y axis still up
    Punkt3D after[4];
    copy.GetBoxCorners(0, after);
    auto span = [](const Punkt3D* c, double& x0, double& x1, double& y0, double& y1) {
      x0 = y0 = 1e9;
      x1 = y1 = -1e9;
      for (int i = 0; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
      }
    };
    double a0, a1, b0, b1, c0, c1, e0, e1;
    span(before, a0, a1, b0, b1);
    span(after, c0, c1, e0, e1);
    EXPECT_NEAR(c0, std::min(a0 * sx, a1 * sx), 1e-9);
    EXPECT_NEAR(c1, std::max(a0 * sx, a1 * sx), 1e-9);
    EXPECT_NEAR(e0, std::min(b0 * sy, b1 * sy), 1e-9);
    EXPECT_NEAR(e1, std::max(b0 * sy, b1 * sy), 1e-9);
  }
}

TEST_F(FormTextTest, MovingTheInsertionPointMovesTheWholeText) {
  const int32_t obj = MakeText(0, 0);
  ObjRef r(obj, 0);
  const FormText3D t(&r);
  MANPINIT();
  // Only p0 gets a replacement, as a stretch that catches it alone would.
  const int32_t moved = PktMemNew(5, 2, 0);
  SETERSPKT(t.points[0], moved);
  const int32_t record = Record(obj);
  EXPECT_EQ(TESTERSTXT3D(record), 1);
  EXPECT_EQ(ERSTXT3D(record), 1);
  ObjRef r2(obj, 0);
  const FormText3D after(&r2);
  EXPECT_EQ(after.points[0], moved);
  const Punkt3D p1 = Point(after.points[1]), p2 = Point(after.points[2]);
  EXPECT_DOUBLE_EQ(p1.x, 6);
  EXPECT_DOUBLE_EQ(p1.y, 2);
  EXPECT_DOUBLE_EQ(p2.x, 5);
  EXPECT_DOUBLE_EQ(p2.y, 3);
}

TEST_F(FormTextTest, DamagedBlobsAreFoundAndIntactOnesAreNot) {
  ObjRef r(MakeText(0, 0), 0);
  FormText3D t(&r);
  EXPECT_FALSE(t.text.IsDamaged());
  struct Case {
    const char* what;
    int32_t FormText3D::TirkTextObjekt3D::*blob;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"text without its end", &FormText3D::TirkTextObjekt3D::hText, {1, 'a', 'b'}},
      {"unknown text kind", &FormText3D::TirkTextObjekt3D::hText, {7, 'a', 0}},
      {"format index beyond the table", &FormText3D::TirkTextObjekt3D::hFormatIndices, {1, 3, 0}},
      {"colours of another length", &FormText3D::TirkTextObjekt3D::hColours, {2, 1, 0, 1, 0}},
      {"runs out of order", &FormText3D::TirkTextObjekt3D::hColours, {3, 0, 0, 1, 0, 2, 0, 2, 0, 1, 0, 3, 0, 0xFF, 0xFF}},
      {"too many tab stops", &FormText3D::TirkTextObjekt3D::hParagraphs,
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormText3D::TirkTextObjekt3D damaged;
    damaged.CopyBlobs(t.text);
    int32_t& h = damaged.*(c.blob);
    MEMLOESB(h);
    h = MemPutBytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
    EXPECT_TRUE(damaged.IsDamaged());
    damaged.FreeBlobs();
  }
  // Without format indices every character takes format 0: intact while the
  // format table holds it, damaged when that table is missing too.
  for (const bool withFormats : {true, false}) {
    SCOPED_TRACE(withFormats ? "format indices missing" : "format indices and formats missing");
    FormText3D::TirkTextObjekt3D missing;
    missing.CopyBlobs(t.text);
    for (int32_t* h : {&missing.hFormatIndices, &missing.hCharFormats}) {
      if (h == &missing.hCharFormats && withFormats) continue;
      MEMLOESB(*h);
      *h = 0;
    }
    EXPECT_EQ(missing.IsDamaged(), !withFormats);
    missing.FreeBlobs();
  }
}

}  // namespace
