// A block's attribute list loaded into the block attribute table and new
// attribute elements built from it.
#include "model/attributes/BlockAttrElements.h"

#include <gtest/gtest.h>

#include <map>

#include "kernel/block_sources.h"
#include "model/AoBat.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ModelObjectEnv.h"
#include "model/attributes/BlockAttrTable.h"
#include "store/KernelText.h"
#include "support/ListValues.h"

namespace {

class TextServices : public KernelServices {
 public:
  void PUTPARTXT(int32_t n, std::u16string_view text) override { texts[n] = std::u16string(text); }
  std::u16string GETPARTXT(int32_t n) override { return texts[n]; }
  std::map<int32_t, std::u16string> texts;
};

int32_t Handle(std::u16string_view text) {
  int32_t h = 0;
  if (!text.empty()) MemPutWString(h, text);
  return h;
}

int32_t Line(std::u16string_view text) {
  Ao::Text t;
  for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(i, 0, 0);
  t.StoreChars(text);
  return t.CreateObject();
}

// A 3D text on the layer with one line per text; name and prompt 0 when
// empty.
int32_t Text3D(std::u16string_view name, std::u16string_view prompt, std::vector<std::u16string> lines,
               int32_t layer = 4, int32_t flags = 0) {
  int32_t list = 0;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) list = LISPUSH(list, Line(*it));
  int32_t obj = 0;
  PUTETXT2(obj, layer, list, 0, Handle(name), Handle(prompt), flags);
  return obj;
}

int32_t ListOf(std::initializer_list<int32_t> values) {
  int32_t list = 0;
  for (auto it = std::rbegin(values); it != std::rend(values); ++it) list = LISPUSH(list, *it);
  return list;
}

BlockAttrDef Row(int32_t i) {
  BlockAttrDef d;
  BlockAttrGet(i, d);
  return d;
}

std::u16string FirstLineOf(int32_t text3D) {
  Ao::ByObject<Ao::ETxt> t(text3D);
  int32_t cursor = t.object.figureList, line = 0;
  if (LISNEXT(cursor, line) == 0) return u"(keine)";
  Ao::ByObject<Ao::Text> l(line);
  return l.object.String();
}

class BlockAttrElementsTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    previous = SetKernelServices(&services);
    BlockAttrSetCount(0);
  }
  void TearDown() override {
    BlockAttrSetCount(0);
    SetKernelServices(previous);
    ModelObjectTest::TearDown();
  }
  TextServices services;
  KernelServices* previous = nullptr;
};

TEST_F(BlockAttrElementsTest, AListFillsTheTableAndTheTypeName) {
  const int32_t text = Text3D(u"", u"", {u"o\u0001k\u0003", u"zweite"});
  const int32_t list = ListOf({PUTBAT(0, Handle(u"Fenster"), 0, 0, 0),
                               PUTBAT(1, Handle(u"Breite  "), Handle(u"Breite in m"), Handle(u"1,01"), 1),
                               PUTBAT(-1, Handle(u"weg"), Handle(u"weg"), 0, 0), Text3D(u"x", u"x", {}),
                               PUTBAT(1, Handle(u"Farbe"), Handle(u"Farbe"), 0, 2), text});
  for (const int32_t upper : {1, 0}) {
    BATFROMLIST(list, upper);
    EXPECT_EQ(BlockAttrTypeName(), u"Fenster");
    ASSERT_EQ(BlockAttrCount(), 3);
    EXPECT_EQ(std::u16string(Row(0).name), u"Breite") << "trailing blanks go";
    EXPECT_EQ(std::u16string(Row(0).value), u"1,01");
    EXPECT_EQ(Row(0).flags, 1);
    EXPECT_EQ(Row(1).flags, 2);
    const BlockAttrDef third = Row(2);
    EXPECT_EQ(std::u16string(third.name), upper ? u"OK" : u"_");
    EXPECT_EQ(std::u16string(third.prompt), upper ? u"ok" : u"_");
    EXPECT_EQ(std::u16string(third.value), u"ok");
    EXPECT_EQ(third.textObject, text);
  }
  // The later type element names the type; an empty list empties all.
  BATFROMLIST(ListOf({PUTBAT(0, Handle(u"A"), 0, 0, 0), PUTBAT(0, Handle(u"B"), 0, 0, 0)}), 0);
  EXPECT_EQ(BlockAttrTypeName(), u"B");
  BATFROMLIST(0, 0);
  EXPECT_EQ(BlockAttrCount(), 0);
  EXPECT_EQ(BlockAttrTypeName(), u"");
  // More than a hundred: the first hundred.
  int32_t many = 0;
  for (int i = 101; i >= 1; --i) many = LISPUSH(many, PUTBAT(1, Handle(u"n" + std::u16string(1, u'0' + i % 10)), Handle(u"p"), 0, i));
  BATFROMLIST(many, 0);
  EXPECT_EQ(BlockAttrCount(), 100);
  EXPECT_EQ(Row(99).flags, 100);
}

TEST_F(BlockAttrElementsTest, TheTableBuildsNewElementsAndLeavesTheOldTextAsItWas) {
  int32_t list = 1;
  BATTOLIST(list);
  EXPECT_EQ(list, 0) << "no type and no records";
  const int32_t old = Text3D(u"NR", u"Nummer", {u"7", u"bleibt"}, 6, 0);
  BlockAttrSetTypeName(u"Tueren");
  BlockAttrDef d;
  d.Clear();
  d.SetName(u"Breite");
  d.SetPrompt(u"Breite in m");
  d.SetValue(u"0,9");
  BlockAttrSet(0, d);
  d.Clear();
  BlockAttrSet(1, d);
  d.SetName(u"NR");
  d.SetPrompt(u"Türnummer");
  d.SetValue(u"12");
  d.textObject = old;
  d.flags = 2;
  BlockAttrSet(2, d);
  BATTOLIST(list);
  const std::vector<int32_t> made = ListValues(list);
  ASSERT_EQ(made.size(), 3u);
  int32_t kind = 0, t[3] = {}, flags = 0;
  GETBAT(ReadObj(made[0]).rec, kind, t[0], t[1], t[2], flags);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(MemGetString(t[0]), u"Tueren");
  EXPECT_EQ(t[1], 0);
  GETBAT(ReadObj(made[1]).rec, kind, t[0], t[1], t[2], flags);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(MemGetString(t[2]), u"0,9");
  ASSERT_NE(made[2], old);
  {
    Ao::ByObject<Ao::ETxt> text(made[2]);
    EXPECT_EQ(text.object.layer, 6);
    EXPECT_EQ(text.object.flags, 2);
    EXPECT_EQ(MemGetString(text.object.value), u"Türnummer");
    EXPECT_EQ(ListValues(text.object.figureList).size(), 1u);
  }
  EXPECT_EQ(FirstLineOf(made[2]), u"12");
  EXPECT_EQ(FirstLineOf(old), u"7") << "the old text keeps its line";
  {
    Ao::ByObject<Ao::ETxt> text(old);
    EXPECT_EQ(MemGetString(text.object.value), u"Nummer");
    EXPECT_EQ(ListValues(text.object.figureList).size(), 2u);
  }
  // Back through the list: the same records.
  BATSAVE();
  BATFROMLIST(list, 0);
  EXPECT_EQ(BlockAttrTypeName(), u"Tueren");
  ASSERT_EQ(BlockAttrCount(), 2);
  EXPECT_EQ(std::u16string(Row(1).value), u"12");
  EXPECT_EQ(Row(1).textObject, made[2]);
  BATRESTORE();
  EXPECT_EQ(BlockAttrCount(), 3) << "the table as BATSAVE found it";
  // A failed table makes the type element alone.
  BlockAttrSetCount(-1);
  BATTOLIST(list);
  EXPECT_EQ(ListValues(list).size(), 1u);
}

TEST_F(BlockAttrElementsTest, ANewBlockTakesItsAttributesFromTheTable) {
  InstallBlockAttributeSource();
  BlockAttrSetTypeName(u"Fenster");
  BlockAttrDef d;
  d.Clear();
  d.SetName(u"BREITE");
  d.SetPrompt(u"Breite");
  d.SetValue(u"1,2");
  BlockAttrSet(0, d);
  int32_t list = 0;
  BlockSources().ATTRLISTE(list);
  SetBlockSources(nullptr);
  EXPECT_EQ(ListValues(list).size(), 2u);
  BATFROMLIST(list, 0);
  EXPECT_EQ(std::u16string(Row(0).value), u"1,2");
}

}  // namespace
