#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "io/Zng3d.h"
#include "kernel/element_file.h"
#include "kernel/object_table.h"
#include "model/AoKept.h"
#include "store/PktMem.h"

// Placed library symbols, lights, camera paths with their film sequences
// and cameras, formatted texts, library symbol definitions and the views'
// foreground objects: the program does not work with them yet, but keeps
// them. The records are built here by hand from their layouts.

namespace {

constexpr int32_t kCodeMarker = 69;

class KeptRecords : public DrawingFileTest {
 protected:
  // A 3D point record: new numbers carry their coordinates.
  Bytes& Point(Bytes& b, int32_t n, double x, double y, double z) {
    b.I32(n);
    if (n > points_) {
      points_ = n;
      b.F64(x).F64(y).F64(z);
    }
    return b;
  }
  int32_t Record() { return ++records_; }
  static Bytes& FixText(Bytes& b, const std::u16string& text) {
    return b.I32(static_cast<int32_t>(text.size())).Units(text);
  }
  static Bytes& String(Bytes& b, const std::u16string& text) {
    return b.I16(-2 * static_cast<int>(text.size())).Units(text);
  }
  void Marker(Bytes& b, double x) {
    b.I32(kCodeMarker).I32(Record()).I32(2).I32(1).I32(0);
    Point(b, points_ + 1, x, 0, 0).F64(0.25);
  }
  void Line(Bytes& b, double y) {
    b.I32(21).I32(Record()).I32(1).I32(1);
    Point(b, points_ + 1, 0, y, 0);
    Point(b, points_ + 1, 4, y, 0);
  }
  void Camera(Bytes& b, double x) {
    b.I32(63).I32(Record()).I32(1);
    Point(b, points_ + 1, x, -5, 1.7);
    Point(b, points_ + 1, x, 0, 1.2);
    b.F64(1.0).F64(0.9).F64(0.05);
  }
  void FilmSequence(Bytes& b, double x) {
    b.I32(62).I32(Record());
    Camera(b, x);
    Camera(b, x + 1);
    b.F64(2.5);
  }

  // Section 14 with one definition, then the element section with every
  // kept kind, then section 58: the bytes from tag 14 to the end tag.
  std::string KeptSections() {
    Bytes b;
    b.I32(14);
    FixText(b, u"MOEBEL");
    FixText(b, u"TISCH");
    b.I32(0);
    for (int i = 0; i < 3; ++i) Point(b, i + 1, i, 0, 0);
    Marker(b, 9);
    b.I32(0).I32(0);

    b.I32(1);
    // A placed symbol with an attached marker and its eight corners.
    b.I32(22).I32(Record()).I32(0).I32(7);
    FixText(b, u"TISCH");
    FixText(b, u"Esstisch");
    Marker(b, 3);
    b.I32(0);
    for (int i = 0; i < 8; ++i) Point(b, points_ + 1, i & 1, (i >> 1) & 1, i >> 2);
    b.I32(0);
    // A spot light.
    b.I32(47).I32(Record()).I32(0).I32(0).I32(1);
    Point(b, points_ + 1, 2, 2, 3);
    Point(b, points_ + 1, 0, 0, 0);
    b.I32(3).F64(0.5);
    // An area light.
    b.I32(60).I32(Record()).I32(0).I32(0).I32(2).I32(1);
    for (int i = 0; i < 4; ++i) Point(b, points_ + 1, i, 5, 2.4);
    // A camera path: name, film settings with a background block, a path
    // line and one film sequence of two cameras.
    b.I32(59).I32(Record()).I32(0);
    FixText(b, u"Rundgang");
    b.I32(155).F64(1.5);
    for (int i = 0; i < 8; ++i) b.I32(100 + i);
    b.Chars("\x10\x20\x30");
    for (int i = 0; i < 11; ++i) b.I32(i);
    for (int i = 0; i < 7; ++i) b.F64(0.5 * i);
    b.I32(1).I32(2).I32(3);
    String(b, u"Film");
    String(b, u"");
    b.Chars(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    for (int i = 0; i < 5; ++i) b.F64(i);
    String(b, u"himmel.bmp");
    Line(b, -5);
    b.I32(0);
    FilmSequence(b, 0);
    b.I32(0);
    // A film sequence and a camera outside a path.
    FilmSequence(b, 10);
    Camera(b, 20);
    // A formatted text: three points, seven blocks, two font entries.
    b.I32(64).I32(Record()).I32(0).I32(0).Chars("\x01");
    for (int i = 0; i < 7; ++i) b.I32(i * 3);
    for (int i = 0; i < 3; ++i) Point(b, points_ + 1, i, 8, 0);
    for (int i = 0; i < 7; ++i) b.I32(i).Chars(std::string("abcdefg", static_cast<std::size_t>(i)));
    b.I32(2).I16(1).I16(12).Chars(std::string(1, '\0')).I16(3).I16(10).Chars("\x01");
    b.I32(0);

    b.I32(3).I32(0);
    // A foreground object of one line.
    b.I32(58).I32(58).I32(Record()).I32(5);
    Line(b, 9);
    b.I32(0).I32(0);
    b.I32(-1);
    return b.Data();
  }

  int32_t points_ = 0;
  int32_t records_ = 0;
};

// A drawing that holds every kept kind and both kept sections opens; saved
// it holds them byte for byte as they were built, and saved again after a
// second read it is the same file.
TEST_F(KeptRecords, DrawingWithEveryKeptKindIsWrittenBackByteForByte) {
  const std::string kept = KeptSections();
  TempFile in("kept_in"), first("kept_a"), second("kept_b");
  in.Put(Header(2203).Data() + kept);
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  // Every kept element of the element section is in the drawing.
  std::vector<int32_t> codes;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    codes.push_back(FileCodeOf(cls, type));
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{22, 47, 60, 59, 62, 63, 64}));
  EXPECT_EQ(GetDrawingTables().symbols.size(), 1u);

  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  const std::string a = Slurp(first.Path());
  ASSERT_GE(a.size(), kept.size());
  EXPECT_EQ(a.substr(a.size() - kept.size()), kept);

  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), a);
}

// Every kept record is read past to its end, nested records included.
TEST_F(KeptRecords, SkippingReadsPastEachRecord) {
  const std::string kept = KeptSections();
  TempFile in("kept_skip");
  in.Put(kept);
  auto f = Open3d(in, "rb", 2203);
  Zng3d z(f.get());
  BeginKernelDataRead(2203);
  ASSERT_EQ(f->ReadInt(), 14);
  z.ReadLibrarySymbol();
  ASSERT_EQ(f->ReadInt(), 1);
  z.SkipObjects();
  EXPECT_EQ(f->ReadInt(), 3);
  EXPECT_EQ(f->ReadInt(), 0);
  ASSERT_EQ(f->ReadInt(), 58);
  z.SkipObjectSection();
  EXPECT_EQ(f->ReadInt(), -1);
}

// A kept element follows its layer and undo as a whole: deleting it gives
// back every point it held; a cut-short record is refused as a read error
// and leaves nothing behind.
TEST_F(KeptRecords, DeletingReleasesWhatTheRecordHeld) {
  TempFile in("kept_del");
  in.Put(Header(2203).Data() + KeptSections());
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  const std::vector<int32_t> elements = ListValues(GETOBJLIS());
  const int32_t area = elements[2];  // the area light and its four corners
  EXPECT_EQ(GETATT(area, 1), 0);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(area, cls, type, act, rec);
  std::vector<int32_t> corners;
  for (int32_t p = 1; p <= PktMemCount(); ++p)
    if (PKTGETREF(p) > 0) corners.push_back(p);
  DELOBJ(area);
  int32_t live = 0;
  for (int32_t p : corners) live += PKTGETREF(p) > 0;
  EXPECT_EQ(live, static_cast<int32_t>(corners.size()) - 4);

  // Cut inside the camera path: a read error, the document as it was.
  ResetDrawingDocument();
  const std::string whole = Header(2203).Data() + KeptSections();
  const std::size_t cut = whole.find("R\0u\0n\0d", 0, 7);
  ASSERT_NE(cut, std::string::npos);
  TempFile shortFile("kept_short");
  shortFile.Put(whole.substr(0, cut + 40));
  const DrawingFileResult r = OpenDrawingFile(shortFile.Path());
  EXPECT_EQ(r.code, -10092);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

}  // namespace
