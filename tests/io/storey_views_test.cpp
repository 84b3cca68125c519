#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "io/DrawingTestEnv.h"
#include "io/StoreyViews.h"
#include "kernel/kernel_state.h"
#include "kernel/view_background.h"

namespace {

StoreyViewRecord Section(const char16_t* name, int32_t number, const char16_t* picture) {
  StoreyViewRecord r;
  r.name = name;
  r.slot = number - 5;
  r.projection = 2;
  r.currentWindow = 1;
  for (int i = 0; i < 40; ++i) r.windows[i] = i * 0.5;
  for (int i = 0; i < 16; ++i) {
    r.worldToView[i] = i == 0 || i == 5 || i == 10 || i == 15 ? 1.0 : 0.0;
    r.viewToWorld[i] = -r.worldToView[i];
  }
  r.depthMin = -3.5;
  r.depthMax = 0;
  r.number = number;
  if (picture) {
    r.hasBackground = true;
    r.background.path = picture;
    r.background.kind = 3;
    r.background.fitted = 1;
    r.background.number = number * 10;
    r.background.placement[2] = 12.0;
    r.background.placement[3] = 8.0;
  }
  return r;
}

// Reads the drawing-file layout by hand, as an outside program would.
class Walker {
 public:
  explicit Walker(const std::string& bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) {}
  int32_t I32() { return Take<int32_t>(); }
  double F64() { return Take<double>(); }
  std::u16string Units(int32_t n) {
    std::u16string s;
    for (int32_t i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(Take<uint16_t>()));
    return s;
  }
  void Doubles(int n) {
    for (int i = 0; i < n; ++i) F64();
  }
  std::size_t At() const { return m_at; }
  bool Ok() const { return m_ok; }

 private:
  template <typename T>
  T Take() {
    T v{};
    if (m_at + sizeof v > m_bytes.size()) {
      m_ok = false;
      return v;
    }
    std::memcpy(&v, m_bytes.data() + m_at, sizeof v);
    m_at += sizeof v;
    return v;
  }
  const std::string& m_bytes;
  std::size_t m_at;
  bool m_ok = true;
};

// Where section 2 starts: its tag, the record count and current record,
// the 1204-byte records, the end mark, then the tag of section 10.
std::size_t FindViewSection(const std::string& bytes) {
  for (std::size_t p = 0; p + 12 <= bytes.size(); ++p) {
    Walker w(bytes, p);
    if (w.I32() != 2) continue;
    const int32_t count = w.I32();
    if (count < 1 || count > 20) continue;
    const std::size_t end = p + 12 + static_cast<std::size_t>(count) * 1204;
    Walker tail(bytes, end);
    if (tail.I32() == 0 && tail.I32() == 10) return p;
  }
  return std::string::npos;
}

class StoreyViews_ : public DrawingFileTest {
 protected:
  void TearDown() override {
    ResetStoreyViews();
    ANSIPARINIT();
    DrawingFileTest::TearDown();
  }
  // A drawing with a storey, two storey view records (one with a background
  // picture) and a background picture on the current view.
  void BuildViews() {
    AddStorey(u"EG", 0.0, 2.5);
    StoreyViews& v = DrawingStoreyViews();
    v.records = {Section(u"SCHNITT B", 7, nullptr), Section(u"SCHNITT A", 6, u"fassade.png")};
    v.currentNumber = 7;
    // The sections hold their view slots.
    CBEFEHL.viewFlags[6] = CBEFEHL.viewFlags[7] = 0;
    ViewBackground& b = CurrentViewBackground();
    b.path = u"himmel.jpg";
    b.kind = 3;
    b.fitted = 0;
    b.placement[0] = 4;
    b.placement[1] = 5;
    b.placement[2] = 1.5;
    b.placement[3] = 2.5;
    ANSIPARNUMBER();
    SICHANSDAT();
  }
  static DrawingFileResult OpenBytes(const std::string& bytes) {
    TempFile file("storey_views_in");
    file.Put(bytes);
    return OpenDrawingFile(file.Path());
  }
};

}  // namespace

TEST_F(StoreyViews_, RecordsAndBackgroundsRoundTripByteForByte) {
  BuildViews();
  const std::vector<StoreyViewRecord> written = DrawingStoreyViews().records;
  TempFile first("views_a"), second("views_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));

  ResetDrawingDocument();
  EXPECT_TRUE(DrawingStoreyViews().records.empty());
  EXPECT_TRUE(CurrentViewBackground().path.empty());
  const DrawingFileResult read = OpenDrawingFile(first.Path());
  ASSERT_TRUE(read) << read.code << " " << read.value;
  EXPECT_EQ(DrawingStoreyViews().records, written);
  EXPECT_EQ(DrawingStoreyViews().currentNumber, 7);
  // The sections' view slots are taken.
  EXPECT_EQ(CBEFEHL.viewFlags[6], 0);
  EXPECT_EQ(CBEFEHL.viewFlags[7], 0);
  const ViewBackground& b = CurrentViewBackground();
  EXPECT_EQ(b.path, u"himmel.jpg");
  EXPECT_EQ(b.kind, 3);
  EXPECT_EQ(b.placement[3], 2.5);
  // The numbers met keep the next one new: 60 came with section A.
  int32_t number = 0, current = 0;
  ANSIPARGETNUM(number, current);
  EXPECT_EQ(number, 1);
  CurrentViewBackground().number = 0;
  EXPECT_EQ(ANSIPARNUMBER(), 61);

  CurrentViewBackground().number = 1;
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  const std::string a = Slurp(first.Path()), c = Slurp(second.Path());
  const auto m = std::mismatch(a.begin(), a.end(), c.begin(), c.end());
  EXPECT_TRUE(a == c) << "first difference at " << (m.first - a.begin()) << " of " << a.size() << " / " << c.size();
}

// Section 10 and the view records of a written file, read by hand as the
// drawing-file layout gives them: the storey table, the storey view
// records, the view switches, and then the next section.
TEST_F(StoreyViews_, WrittenFileFollowsTheLayoutPastTheStoreyTable) {
  BuildViews();
  for (int v = 1; v <= kViewCodes; ++v)
    if (v != 6 && v != 7) CBEFEHL.viewFlags[v] = -1;
  CBEFEHL.viewFlags[3] = 1;
  TempFile file("views_layout");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  const std::string bytes = Slurp(file.Path());
  const std::size_t views = FindViewSection(bytes);
  ASSERT_NE(views, std::string::npos);

  Walker w(bytes, views);
  EXPECT_EQ(w.I32(), 2);
  const int32_t count = w.I32();
  const int32_t currentRecord = w.I32();
  ASSERT_GE(currentRecord, 0);
  ASSERT_LT(currentRecord, count);
  // The current view's record: its background block in the fixed form at byte 640.
  const std::size_t record = w.At() + static_cast<std::size_t>(currentRecord) * 1204;
  Walker fixed(bytes, record + 640);
  EXPECT_EQ(fixed.Units(11), std::u16string(u"himmel.jpg") + u'\0');
  Walker values(bytes, record + 1160);
  EXPECT_EQ(values.F64(), 4);
  EXPECT_EQ(values.F64(), 5);
  EXPECT_EQ(values.F64(), 1.5);
  EXPECT_EQ(values.F64(), 2.5);
  EXPECT_EQ(values.I32(), 0);  // fitted
  EXPECT_EQ(values.I32(), 3);  // kind
  EXPECT_EQ(values.I32(), 1);  // number
  EXPECT_EQ(values.At(), record + 1204);

  Walker s(bytes, w.At() + static_cast<std::size_t>(count) * 1204);
  EXPECT_EQ(s.I32(), 0);
  EXPECT_EQ(s.I32(), 10);
  s.I32();      // current storey
  s.Doubles(2);  // section range
  std::vector<std::u16string> storeys;
  for (int32_t n = s.I32(); n > 0 && s.Ok(); n = s.I32()) {
    storeys.push_back(s.Units(n));
    s.I32();
    s.Doubles(40 + 5);
    const int32_t m = s.I32();
    s.Doubles(m);
  }
  ASSERT_EQ(storeys.size(), 1u);
  EXPECT_EQ(storeys[0].substr(0, 3), std::u16string(u"EG\0", 3));
  // The storey view records.
  std::vector<std::u16string> names;
  std::vector<std::u16string> pictures;
  for (int32_t n = s.I32(); n >= 1 && s.Ok(); n = s.I32()) {
    names.push_back(s.Units(n));
    s.I32();  // slot
    s.I32();  // projection
    s.I32();  // current window
    s.Doubles(40 + 16 + 16 + 2);
    const int32_t number = s.I32();
    EXPECT_TRUE(number >= 6 && number <= 100) << number;
    const int32_t extra = s.I32();
    s.Doubles(extra);
    if (s.I32() == 1) {
      pictures.push_back(s.Units(s.I32()));
      s.Doubles(4);
      s.I32();
      s.I32();
      s.I32();
    }
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"SCHNITT B", u"SCHNITT A"}));
  EXPECT_EQ(pictures, (std::vector<std::u16string>{u"fassade.png"}));
  EXPECT_EQ(s.I32(), 7);  // the current section
  // The view switches, then the element section follows.
  std::vector<std::pair<int32_t, int32_t>> switches;
  for (int32_t v = s.I32(); v != 0 && s.Ok(); v = s.I32()) switches.emplace_back(v, s.I32());
  EXPECT_EQ(switches, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {6, 0}, {7, 0}}));
  EXPECT_EQ(s.I32(), 1);
  EXPECT_TRUE(s.Ok());
}

// Section 10 built by hand: a storey part without storeys, the storey view
// records, no view switches.
TEST_F(StoreyViews_, DamagedRecordsAreRefusedAndTheDrawingStays) {
  BuildViews();
  const std::vector<StoreyViewRecord> kept = DrawingStoreyViews().records;
  auto section = [](int32_t version) {
    Bytes b = Header(version);
    b.I32(10).I32(0).F64(0).F64(0).I32(0);
    return b;
  };
  auto record = [](Bytes& b, int32_t number, int32_t extra, int32_t pathLength) {
    b.I32(2).Units(u"S1").I32(1).I32(0).I32(1);
    for (int i = 0; i < 40 + 16 + 16 + 2; ++i) b.F64(0);
    b.I32(number).I32(extra);
    for (int i = 0; i < extra; ++i) b.F64(0);
    b.I32(1).I32(pathLength).Units(std::u16string(static_cast<std::size_t>(std::max(pathLength, 0)), u'p'));
    b.F64(0).F64(0).F64(0).F64(0).I32(0).I32(3).I32(0);
  };
  struct Case {
    const char* what;
    int32_t number, extra, pathLength;
  };
  const Case cases[] = {
      {"number of a standard view", 3, 0, 4},
      {"number beyond the view slots", 101, 0, 4},
      {"negative count of extra values", 6, -1, 4},
      {"picture path longer than 260", 6, 0, 261},
      {"negative picture path length", 6, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = section(2203);
    record(b, c.number, c.extra, c.pathLength);
    b.I32(0).I32(6).I32(0).I32(-1);
    const DrawingFileResult r = OpenBytes(b.Data());
    EXPECT_EQ(r.code, -10092);
    EXPECT_EQ(r.value, 13010);
    EXPECT_EQ(DrawingStoreyViews().records, kept);
  }
  // A name longer than the bytes left, and a block cut short.
  Bytes longName = section(2203);
  longName.I32(1 << 30).I32(0);
  EXPECT_EQ(OpenBytes(longName.Data()).code, -10092);
  Bytes cut = section(2203);
  record(cut, 6, 0, 4);
  EXPECT_EQ(OpenBytes(cut.Data().substr(0, cut.Data().size() - 10)).code, -10092);
  EXPECT_EQ(DrawingStoreyViews().records, kept);

  // A sound record of the same layout is taken.
  Bytes good = section(2203);
  record(good, 6, 2, 4);
  good.I32(0).I32(6).I32(0).I32(-1);
  const DrawingFileResult r = OpenBytes(good.Data());
  ASSERT_TRUE(r) << r.code << " " << r.value;
  ASSERT_EQ(DrawingStoreyViews().records.size(), 1u);
  EXPECT_EQ(DrawingStoreyViews().records[0].background.path, u"pppp");
}

// Older files: no count of extra values up to version 2202, and below 2000
// one byte per name character and three old fields after the current number.
TEST_F(StoreyViews_, OlderVersionsByTheirGates) {
  auto common = [](Bytes& b) {
    b.I32(1).I32(0).I32(1);
    for (int i = 0; i < 40 + 16 + 16 + 2; ++i) b.F64(0);
    b.I32(6);
  };
  Bytes v2202 = Header(2202);
  v2202.I32(10).I32(0).F64(0).F64(0).I32(0);
  v2202.I32(2).Units(u"S1");
  common(v2202);
  v2202.I32(0).I32(0).I32(6).I32(0).I32(-1);
  DrawingFileResult r = OpenBytes(v2202.Data());
  ASSERT_TRUE(r) << r.code << " " << r.value;
  ASSERT_EQ(DrawingStoreyViews().records.size(), 1u);
  EXPECT_FALSE(DrawingStoreyViews().records[0].hasBackground);

  Bytes v1999 = Header(1999);
  v1999.I32(10).I32(0).F64(0).F64(0).I32(0);
  v1999.I32(3).Chars("AB ");
  common(v1999);
  v1999.I32(0).I32(0).I32(6).I32(2).Chars("xy").I32(9).I32(0).I32(-1);
  r = OpenBytes(v1999.Data());
  ASSERT_TRUE(r) << r.code << " " << r.value;
  ASSERT_EQ(DrawingStoreyViews().records.size(), 1u);
  EXPECT_EQ(DrawingStoreyViews().records[0].name, u"AB");
  EXPECT_EQ(DrawingStoreyViews().currentNumber, 6);
}

TEST_F(StoreyViews_, SkippingLeavesTheDrawingsRecords) {
  BuildViews();
  const std::vector<StoreyViewRecord> kept = DrawingStoreyViews().records;
  TempFile file("views_skip");
  {
    auto f = Open3d(file, "wb", 2203);
    WriteStoreyViews(*f);
    f->WriteInt(99);
  }
  ResetStoreyViews();
  DrawingStoreyViews().records = {Section(u"EIGEN", 9, nullptr)};
  auto f = Open3d(file, "rb", 2203);
  SkipStoreyViews(*f);
  EXPECT_EQ(f->ReadInt(), 99);
  ASSERT_EQ(DrawingStoreyViews().records.size(), 1u);
  EXPECT_EQ(DrawingStoreyViews().records[0].name, u"EIGEN");
  // Read, the same bytes replace them.
  auto again = Open3d(file, "rb", 2203);
  ReadStoreyViews(*again);
  EXPECT_EQ(DrawingStoreyViews().records, kept);
}
