#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "io/NamedViews.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "model/LayerSectionBytes.h"

namespace {

class NamedViews : public DrawingFileTest {
 protected:
  static std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < NamedViewCount(); ++i) names.push_back(GetNamedViewName(i));
    return names;
  }
  // The current view becomes a view of the kind with recognisable values.
  static void MakeView(int32_t kind, double mark) {
    KernelView& v = CALLG.view;
    v.kind = kind;
    v.projection = kind == 5 ? 1 : 0;
    for (int i = 0; i < 16; ++i) v.worldToView[i] = v.viewToWorld[i] = mark + i;
    v.eye[0] = mark, v.eye[1] = mark + 1, v.eye[2] = mark + 2;
    v.plane = mark + 3;
    v.lowerLimit = -mark;
    v.upperLimit = mark;
    v.windowNumber = 2;
    for (int i = 0; i < 10; ++i)
      for (int k = 0; k < 4; ++k) v.windows[i][k] = i < 2 ? mark * (k + 1) : (k == 2 ? -1 : 0);
  }
};

TEST_F(NamedViews, NamesStaySortedWithoutRegardToCaseAndReplaceTheirEqual) {
  MakeView(1, 1);
  SaveNamedView(u"b");
  MakeView(2, 2);
  SaveNamedView(u"A");
  MakeView(3, 3);
  SaveNamedView(u"a");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b"}));
  AEmName r;
  r.Load(LISVAL(GetNamedViewList()));
  EXPECT_EQ(r.kind, 3) << "the second view's data replaced the first";
  EXPECT_EQ(r.depthMax, 3);
  EXPECT_EQ(r.window, 2);
  EXPECT_EQ(r.windows[1][2], 9);

  SaveNamedView(u"Fünfzehn Zeichen");
  EXPECT_EQ(GetNamedViewName(2), u"Fünfzehn Zei");
  RenameNamedView(u"A", u"z");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"b", u"Fünfzehn Zei", u"z"}));
  DeleteNamedView(1);
  DeleteNamedView(7);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"b", u"z"}));
  // Past the end: the name of the previous successful call.
  EXPECT_EQ(GetNamedViewName(5), u"z");
}

// A name is taken when another view would be found by it: the name as a
// view keeps it (12 characters, no trailing blanks), case ignored; the
// view being renamed does not count.
TEST_F(NamedViews, ANameIsTakenWhenAnotherViewIsFoundByIt) {
  MakeView(1, 1);
  SaveNamedView(u"Fünfzehn Zeichen");  // kept as "Fünfzehn Zei"
  SaveNamedView(u"Haus");
  ASSERT_EQ(Names(), (std::vector<std::u16string>{u"Fünfzehn Zei", u"Haus"}));
  const struct {
    std::u16string name;
    int32_t except;
    bool taken;
  } cases[] = {
      {u"haus", -1, true},          {u"HAUS", 0, true},   {u"Haus  ", -1, true},
      {u"Haus", 1, false},          {u"Hau", -1, false},  {u"Hausboot", -1, false},
      {u"fünfzehn zeit", -1, true}, {u"Fünfzehn Ze", -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NamedViewNameTaken(c.name, c.except), c.taken)
        << std::string(c.name.begin(), c.name.end()) << " except " << c.except;
}

TEST_F(NamedViews, ActivatingRestoresTheSavedView) {
  MakeView(4, 5);
  SaveNamedView(u"Vorne");
  MakeView(2, 9);
  ActivateNamedView(3);  // no third view: nothing switches
  EXPECT_EQ(CALLG.view.kind, 2);
  ActivateNamedView(1);
  const KernelView& v = CALLG.view;
  EXPECT_EQ(v.kind, 4);
  EXPECT_EQ(v.worldToView[3], 8);
  EXPECT_EQ(v.upperLimit, 5);
  EXPECT_EQ(v.windowNumber, 2);
  EXPECT_EQ(v.windows[1][3], 20);
}

TEST_F(NamedViews, BlockRoundTripsByteForByteAndKeepsThePerspectiveEyeHeight) {
  BuildHouse();
  MakeView(4, 2);
  SaveNamedView(u"Süd");
  MakeView(5, 3);
  SaveNamedView(u"Blick");
  TempFile first("named_a"), second("named_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  EXPECT_EQ(NamedViewCount(), 0);
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Blick", u"Süd"}));
  AEmName r;
  r.Load(LISVAL(GetNamedViewList()));
  EXPECT_EQ(r.kind, 5);
  EXPECT_EQ(r.refHeight, 0) << "the eye's z stands in its place in the file";
  EXPECT_EQ(r.eye[2], 5);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(second.Get(), first.Get());

  // Without named views there is no block 9.
  ResetDrawingDocument();
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  const std::string bytes = second.Get();
  EXPECT_EQ(bytes.find(Bytes().I32(9).I32(5).Units(u"Blick").Data()), std::string::npos);
}

// Records built by hand as older versions wrote them.
TEST_F(NamedViews, OlderRecordsFollowTheirVersionsRules) {
  auto record = [](Bytes& b, const std::u16string& name, int32_t kind, int version, int32_t extra) {
    b.I32(static_cast<int32_t>(name.size()));
    if (version > 1999)
      b.Units(name);
    else
      b.Chars(std::string(name.begin(), name.end()));  // 8-bit texts before 2000
    b.I32(kind).I32(0).I32(1);
    for (int i = 0; i < 40; ++i) b.F64(i == 2 || i == 3 ? 10 : 0);
    b.I32(0);
    for (int i = 0; i < 35; ++i) b.F64(i % 5 == 0 && i < 32 ? 1 : 0);
    b.F64(-2).F64(4);  // depth limits
    if (version >= 409) b.F64(7);
    b.I32(0).I32(2);
    if (version >= 2203) {
      b.I32(extra);
      for (int i = 0; i < extra; ++i) b.F64(99);
    }
    if (version >= 1800) b.I32(1).I32(2).Units(u"bg").F64(1).F64(2).F64(3).F64(4).I32(5).I32(6).I32(7);
  };
  for (int version : {2203, 2202, 1799}) {
    EMNAMENINIT();
    Bytes b;
    record(b, u"Eins", 1, version, 3);
    record(b, u"Zwei", 2, version, 0);
    b.I32(0).I32(4711);
    TempFile file("named_old");
    file.Put(b.Data());
    auto f = Open3d(file, "rb", version);
    int32_t error = -1;
    ReadNamedViews(*f, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(f->ReadInt(), 4711) << "version " << version << " read to its end";
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"Eins", u"Zwei"}));
    AEmName r;
    r.Load(LISVAL(GetNamedViewList()));
    EXPECT_EQ(r.refHeight, 7);
    EXPECT_EQ(r.libraries, 2);
    EXPECT_EQ(r.params != 0, version >= 1800) << version;
    // Skipping reads the same records and keeps nothing.
    auto g = Open3d(file, "rb", version);
    const int32_t before = GetNamedViewList();
    SkipNamedViews(*g, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(g->ReadInt(), 4711);
    EXPECT_EQ(GetNamedViewList(), before);
  }
  // A name that reads empty (a NUL first) or of blanks alone would be
  // written as the block's end: a damaged record, and nothing is kept.
  for (const std::u16string& name : {std::u16string(3, u'\0'), std::u16string(u"   "), std::u16string(u"\0ab", 3)}) {
    EMNAMENINIT();
    Bytes b;
    record(b, name, 1, 2203, 0);
    b.I32(0);
    TempFile file("named_empty");
    file.Put(b.Data());
    auto f = Open3d(file, "rb", 2203);
    int32_t error = 0;
    EXPECT_THROW(ReadNamedViews(*f, error), BinFile::Error) << name.size();
    EXPECT_EQ(GetNamedViewList(), 0);
  }
  // A truncated block: skipping reports the error and stops.
  Bytes cut;
  record(cut, u"Eins", 1, 2203, 0);
  TempFile file("named_cut");
  file.Put(cut.Data().substr(0, 100));
  auto f = Open3d(file, "rb", 2203);
  int32_t error = 0;
  SkipNamedViews(*f, error);
  EXPECT_EQ(error, 10092);
}

}  // namespace
