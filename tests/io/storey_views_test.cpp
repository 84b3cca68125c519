#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "io/DrawingTestEnv.h"
#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "kernel/view_background.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"

namespace {

// A stored section block, not yet in the list.
int32_t Section(const char16_t* name, int32_t number, const char16_t* picture) {
  ASchnitt s;
  s.name = name;
  s.slot = number - 5;
  s.projection = 2;
  s.window = 1;
  for (int i = 0; i < 40; ++i) s.windows[i / 4][i % 4] = i * 0.5;
  for (int i = 0; i < 16; ++i) {
    s.worldToView[i] = i == 0 || i == 5 || i == 10 || i == 15 ? 1.0 : 0.0;
    s.viewToWorld[i] = -s.worldToView[i];
  }
  s.depthMin = -3.5;
  s.depthMax = 0;
  s.number = number;
  if (picture) {
    AnsiPar background;
    background.path = picture;
    background.values[2] = 12.0;
    background.values[3] = 8.0;
    background.ints[0] = 1;  // fitted
    background.ints[1] = 3;  // picture file
    background.ints[2] = number * 10;
    s.viewParams = background.Store();
  }
  return s.StoreNew();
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
    for (int i = 0; i < n && m_ok; ++i) F64();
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

// One record of the view block, field by field; the background block's path
// and values when it has a path.
struct ViewRecordBackground {
  int32_t number = 0, kind = 0, fitted = 0;
  std::u16string path;
  double placement[4] = {};
};
ViewRecordBackground WalkViewRecord(Walker& w) {
  w.I32();         // kind
  w.I32();         // projection
  w.I32();         // slot
  w.Doubles(38);   // matrices, eye, reference height, depth limits
  w.I32();         // reserved
  w.Doubles(40);   // windows
  w.I32();         // window number
  w.Doubles(w.I32());
  ViewRecordBackground b;
  b.number = w.I32();
  b.kind = w.I32();
  const int32_t m = w.I32();
  if (m > 0 && m <= 260) {
    b.path = w.Units(m);
    b.fitted = w.I32();
    for (double& d : b.placement) d = w.F64();
  }
  return b;
}

// The view block: tag 2, a count, the current record, the records, 0, and
// then section 10.
std::size_t FindViewSection(const std::string& bytes) {
  for (std::size_t p = 0; p + 12 <= bytes.size(); ++p) {
    Walker w(bytes, p);
    if (w.I32() != 2) continue;
    const int32_t count = w.I32();
    if (count < 1 || count > 20) continue;
    const int32_t current = w.I32();
    if (current < 0 || current >= count) continue;
    for (int32_t i = 0; i < count && w.Ok(); ++i) WalkViewRecord(w);
    if (w.Ok() && w.I32() == 0 && w.I32() == 10) return p;
  }
  return std::string::npos;
}

class StoreyViews_ : public DrawingFileTest {
 protected:
  void TearDown() override {
    ANSIPARINIT();
    DrawingFileTest::TearDown();
  }
  // A drawing with a storey, two named sections (one with a background
  // picture) and a background picture on the current view.
  void BuildViews() {
    AddStorey(u"EG", 0.0, 2.5);
    InsertSection(Section(u"SCHNITT B", 7, nullptr));
    InsertSection(Section(u"SCHNITT A", 6, u"fassade.png"));
    SETSCHNITTAKT(7);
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
  TempFile first("views_a"), second("views_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));

  ResetDrawingDocument();
  EXPECT_EQ(GetSectionList(), 0);
  EXPECT_TRUE(CurrentViewBackground().path.empty());
  const DrawingFileResult read = OpenDrawingFile(first.Path());
  ASSERT_TRUE(read) << read.code << " " << read.value;
  std::vector<std::u16string> names;
  std::u16string name;
  for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"SCHNITT A", u"SCHNITT B"}));
  EXPECT_EQ(GetCurSectionNo(), 7);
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
  // The current view's record carries its background block.
  for (int32_t i = 0; i < count; ++i) {
    const ViewRecordBackground b = WalkViewRecord(w);
    if (i != currentRecord) continue;
    EXPECT_EQ(b.path, u"himmel.jpg");
    EXPECT_EQ(b.placement[0], 4);
    EXPECT_EQ(b.placement[1], 5);
    EXPECT_EQ(b.placement[2], 1.5);
    EXPECT_EQ(b.placement[3], 2.5);
    EXPECT_EQ(b.fitted, 0);
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(b.number, 1);
  }

  Walker s(bytes, w.At());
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
  // The list is written from its end.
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
