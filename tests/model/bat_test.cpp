#include "model/AoBat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/SectionTestKit.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/ModelObjectEnv.h"
#include "store/KernelText.h"

namespace {

class BatTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  BatTest() : SectionFileEnv(storetest::SwapFolder() / "bat.3d") {}
  void TearDown() override {
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }
  static int32_t Text(const std::u16string& s) {
    int32_t h = 0;
    MemPutWString(h, s);
    return h;
  }
  struct Fields {
    int32_t first = 0;
    std::u16string texts[3];
    int32_t last = 0;
  };
  static Fields Read(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    EXPECT_EQ(cls, 1);
    EXPECT_EQ(type, 12);
    Fields f;
    int32_t t[3] = {0, 0, 0};
    GETBAT(rec, f.first, t[0], t[1], t[2], f.last);
    for (int i = 0; i < 3; ++i) f.texts[i] = MemGetString(t[i]);
    return f;
  }
  // The bytes of the first record with code 55 up to the section's end.
  std::vector<char> BatRecord(size_t length) const {
    const std::vector<char> b = Bytes();
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
      int32_t v = 0;
      std::memcpy(&v, &b[i], 4);
      if (v == 55) return {b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), i + length))};
    }
    return {};
  }
};

std::vector<char> Ints(std::initializer_list<int32_t> v) {
  std::vector<char> b(v.size() * 4);
  std::memcpy(b.data(), std::data(v), b.size());
  return b;
}

TEST_F(BatTest, RecordsRoundTripByteForByte) {
  int32_t list = 0;
  list = LISPUSH(list, PUTBAT(0, Text(u"Gel\u00e4nde Nord"), 0, 0, 7));
  list = LISPUSH(list, PUTBAT(3, Text(u"A"), Text(u"B  "), Text(u"\u00df\u00fc"), -2));
  list = LISPUSH(list, PUTBAT(0, 0, 0, 0, 0));
  ASSERT_EQ(WriteSection(list), 0);
  // The element without texts: code, record number, the values and three counts of 0.
  EXPECT_EQ(BatRecord(24), Ints({55, 1, 0, 0, 0, 0}));
  const std::vector<char> first = Bytes();

  INITZNGDATEN(1);
  int32_t read = 0;
  ASSERT_EQ(ReadSection(read), 0);
  std::vector<int32_t> objs;
  for (int32_t c = read, o = 0; LISNEXT(c, o) != 0;) objs.push_back(o);
  ASSERT_EQ(objs.size(), 3u);
  const Fields f = Read(objs[1]);
  EXPECT_EQ(f.first, 3);
  EXPECT_EQ(f.texts[0], u"A");
  EXPECT_EQ(f.texts[1], u"B");
  EXPECT_EQ(f.texts[2], u"\u00df\u00fc");
  EXPECT_EQ(f.last, -2);
  EXPECT_EQ(Read(objs[2]).texts[0], u"Gel\u00e4nde Nord");
  // Reading sets the record counter to the record number read last.
  EXPECT_EQ(CELEM.recordCounter, 3);
  ASSERT_EQ(WriteSection(read), 0);
  EXPECT_EQ(Bytes(), first);
}

TEST_F(BatTest, LongTextIsWrittenWithItsFirst1023Characters) {
  std::u16string text(1500, u'x');
  text[1022] = u'y';
  ASSERT_EQ(WriteSection(LISPUSH(0, PUTBAT(1, Text(text), 0, 0, 2))), 0);
  const std::vector<char> rec = BatRecord(16 + 2 * 1023 + 12);
  ASSERT_EQ(rec.size(), 16u + 2 * 1023 + 12);
  int32_t count = 0;
  std::memcpy(&count, &rec[12], 4);
  EXPECT_EQ(count, 1023);
  char16_t lastChar = 0;
  std::memcpy(&lastChar, &rec[16 + 2 * 1022], 2);
  EXPECT_EQ(lastChar, u'y');
  std::vector<char> tail(rec.end() - 12, rec.end());
  EXPECT_EQ(tail, Ints({0, 0, 2}));
}

TEST_F(BatTest, CopyHasItsOwnTextsAndADamagedRecordIsRefused) {
  const int32_t obj = PUTBAT(5, Text(u"eins"), Text(u"zwei"), 0, 6);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  const int32_t copy = KOPELE(obj, cls, type, rec);
  ASSERT_GT(copy, 0);
  const Fields f = Read(copy);
  EXPECT_EQ(f.texts[0], u"eins");
  EXPECT_EQ(f.texts[1], u"zwei");
  int32_t t[3] = {0, 0, 0}, c[3] = {0, 0, 0}, v = 0;
  GETBAT(rec, v, t[0], t[1], t[2], v);
  int32_t crec = 0;
  GETOBJ(copy, cls, type, act, crec);
  GETBAT(crec, v, c[0], c[1], c[2], v);
  EXPECT_NE(t[0], c[0]);

  // Cut inside the second text: the reader refuses the record.
  ASSERT_EQ(WriteSection(LISPUSH(0, obj)), 0);
  std::vector<char> bytes = Bytes();
  const std::vector<char> full = BatRecord(1000);
  bytes.resize(bytes.size() - full.size() + 24);
  SetBytes(bytes);
  INITZNGDATEN(1);
  int32_t read = 0;
  EXPECT_NE(ReadSection(read), 0);
}

}  // namespace
