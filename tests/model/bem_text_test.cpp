#include "kernel/SectionTestKit.h"
#include "model/BemText.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

#include <string>
#include <vector>

namespace {

std::vector<int32_t> Words(int32_t h) {
  std::vector<int32_t> v(64);
  int32_t n = 0;
  MEMGETI(h, v.data(), 64, n);
  v.resize(static_cast<std::size_t>(n));
  return v;
}

class BemTextTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  BemTextTest() : SectionFileEnv(storetest::SwapFolder() / "bem_text.3d") {}
  void TearDown() override {
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }
  CadFile& Open(int mode, int version = kDrawingFileVersion) {
    OpenFile(mode);
    CadFile& f = *CadFileFromHandle(CDATEI.file);
    f.SetFormat(1, version);
    return f;
  }
};

TEST_F(BemTextTest, StoredForm) {
  BemText numbers;
  numbers.along = 1.5;
  EXPECT_EQ(Words(numbers.Store()).size(), 4u);
  BemText oneLetter;
  oneLetter.after = u"m";
  const std::vector<int32_t> w = Words(oneLetter.Store());
  ASSERT_EQ(w.size(), 9u);
  EXPECT_EQ((std::vector<int32_t>{w[4], w[5], w[6], w[7]}), (std::vector<int32_t>{0, 0, 0, 1}));
  EXPECT_EQ(w[8], 'm' | (' ' << 16));
  BemText back;
  back.Load(oneLetter.Store(), false);
  EXPECT_EQ(back.after, u"m");
  EXPECT_EQ(BemText().Store(), 0);
  BemText nan;
  nan.across = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(nan.Store(), 0);
  // Texts beyond the record's 52 words are cut, never overrun it.
  BemText big;
  big.below = std::u16string(200, u'a');
  big.after = u"z";
  EXPECT_LE(Words(big.Store()).size(), 52u);
}

TEST_F(BemTextTest, BlanksAndUnderscoresAtTheEnds) {
  struct Case {
    std::u16string stored;
    bool convert;
    std::u16string loaded;
  } cases[] = {
      {u"ab ", false, u"ab"},     {u"ab_", true, u"ab "},    {u"_x_y_", true, u" x_y "},
      {u"___", true, u"   "},     {u"_x_y_", false, u"_x_y_"},
  };
  for (const Case& c : cases) {
    BemText t;
    t.before = c.stored;
    BemText back;
    back.Load(t.Store(), c.convert);
    EXPECT_EQ(back.before, c.loaded);
  }
  BemText created;
  created.Load(BemText::Create(0, 0, u"ca. 123 m", 4, 2, nullptr, u"oben"), false);
  EXPECT_EQ(created.before, u"ca._");
  EXPECT_EQ(created.after, u"_m");
  EXPECT_EQ(created.above, u"oben");
}

TEST_F(BemTextTest, FileFormsOfBothGenerations) {
  CadFile& out = Open(1);
  BemText t;
  t.along = 2;
  t.across = -1;
  t.above = u"über";
  t.Write(out);
  BemText numbers;
  numbers.along = 3;
  numbers.Write(out);
  BemText().Write(out);
  // n = 8 with four empty texts: numbers only.
  for (int32_t v : {8}) out.WriteInt(v);
  out.WriteDouble(4);
  out.WriteDouble(5);
  for (int i = 0; i < 4; ++i) out.WriteShort(i == 1 ? -1 : 0);
  CloseFile();
  CadFile& in = Open(0);
  BemText r[4];
  for (BemText& x : r) x.Read(in);
  EXPECT_EQ(r[0].above, u"über");
  EXPECT_EQ(r[0].across, -1);
  EXPECT_EQ(r[1].along, 3);
  EXPECT_TRUE(r[1].above.empty());
  EXPECT_TRUE(r[2].Empty());
  EXPECT_EQ(r[3].along, 4);
  EXPECT_TRUE(r[3].below.empty() && r[3].above.empty());
  CloseFile();

  // Files of 1999 and older keep 8-bit texts in whole words.
  CadFile& old = Open(1, 1999);
  old.WriteInt(9);
  old.WriteDouble(0);
  old.WriteDouble(0);
  old.WriteInt(2);
  old.WriteBytes("abc     ", 8);
  for (int i = 0; i < 3; ++i) old.WriteInt(0);
  CloseFile();
  CadFile& oldIn = Open(0, 1999);
  BemText o;
  o.Read(oldIn);
  EXPECT_EQ(o.below, u"abc");
  CloseFile();
}

TEST_F(BemTextTest, KernelNumbers) {
  double a = 1, b = 1;
  BEMTXTGETW(0, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(BEMTXTPUTW(0, 0, 0), 0);
  const int32_t moved = BEMTXTPUTW(0, 1.25, -2);
  BEMTXTGETW(moved, a, b);
  EXPECT_EQ(a, 1.25);
  EXPECT_EQ(b, -2);
}

}  // namespace
