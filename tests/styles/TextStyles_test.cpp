#include "styles/Stil_Text.h"

#include "kernel/style_tables.h"
#include "model/LayerSectionBytes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/CadFile.h"

#include <gtest/gtest.h>

namespace {

class TextStyles : public ::testing::Test {
 protected:
  void SetUp() override { TextStilListe().Reset(); }
  void TearDown() override { TextStilListe().Reset(); }

  static Stil_Text Style(const std::u16string& name, int32_t height, int32_t slant, int32_t lineSpacing,
                         int16_t colour) {
    Stil_Text s;
    s.name = name;
    s.scale = 100.0;
    s.textHeight = height;
    s.slant = slant;
    s.expansion = 0.8;
    s.spacing = 0.25;
    s.lineSpacing = lineSpacing;
    s.colour = colour;
    s.fontFlags = 0x42;
    s.font = 3;
    return s;
  }
  // The body of a record as the file layout gives it, version 3.
  static Bytes Body3(const std::u16string& name, double height, double slant, double lineSpacing, int colour) {
    Bytes b;
    b.I16(-2 * static_cast<int>(name.size())).Units(name);
    b.F64(100.0).F64(height).F64(slant).F64(0.8).F64(0.25).F64(lineSpacing).I16(colour).I16(0x42).I32(3);
    return b;
  }
  // Reads the bytes (positioned behind the tag) into the list.
  static int32_t ReadBytes(const std::string& bytes, int32_t add, int64_t* left = nullptr) {
    TempFile file("styles_in");
    file.Put(bytes + "rest");
    auto f = Open3d(file, "rb", 2203);
    int32_t error = -1;
    StyleTables().ReadStyleTable(*f, 2, add, error);
    if (left) *left = f->BytesLeft();
    return error;
  }
};

TEST_F(TextStyles, ListWritesTagRecordsOfVersionThreeAndEndMark) {
  InstallStyleTables();
  TempFile file("styles_out");
  {
    auto f = Open3d(file, "wb", 2203);
    StyleTables().WriteStyleTable(*f, 2);
  }
  EXPECT_TRUE(file.Get().empty()) << "an empty list writes nothing, not even its tag";

  TextStilListe().Add(Style(u"Plan", 30, -15, 10, -1));
  TextStilListe().Add(Style(u"Titel", 50, 0, 12, 4));
  {
    auto f = Open3d(file, "wb", 2203);
    StyleTables().WriteStyleTable(*f, 2);
    StyleTables().WriteStyleTable(*f, 3);
  }
  Bytes expected;
  expected.I32(2).I32(3).Chars(Body3(u"Plan", 30.0, -15.0, 10.0, -1).Data());
  expected.I32(3).Chars(Body3(u"Titel", 50.0, 0.0, 12.0, 4).Data()).I32(0);
  EXPECT_EQ(file.Get(), expected.Data());
}

TEST_F(TextStyles, RecordsOfEveryVersionReadBack) {
  InstallStyleTables();
  Bytes b;
  // Version 3: whole numbers as float64, truncated toward zero; the colour as stored.
  b.I32(3).Chars(Body3(u"Drei", 29.9, -15.7, 10.0, -1).Data());
  // Version 2 (and a word of 2): scale float64, whole numbers int32, old colours.
  b.I32(2).I16(-4).Units(u"Zw").F64(75.0).I32(40).I32(5).F64(1.0).F64(0.0).I32(8).I16(0).I16(0).I32(1);
  // Version 1 (any word below 2, here -7): scale int32.
  b.I32(-7).I16(-2).Units(u"E").I32(200).I32(25).I32(0).F64(1.5).F64(0.5).I32(10).I16(5).I16(1).I32(2);
  // A word above 3 reads as version 3; a stored colour of 1 in version 1 is the current colour.
  b.I32(9).Chars(Body3(u"Neun", 1.0, 0.0, 1.0, 7).Data());
  b.I32(1).I16(-2).Units(u"C").I32(50).I32(25).I32(0).F64(1.0).F64(0.0).I32(10).I16(1).I16(0).I32(1);
  b.I32(0);
  int64_t left = 0;
  ASSERT_EQ(ReadBytes(b.Data(), 1, &left), 0);
  EXPECT_EQ(left, 4) << "the read ends behind the end mark";
  ASSERT_EQ(TextStilListe().Count(), 5);
  Stil_Text s;
  ASSERT_EQ(TextStilListe().Get(0, s), 1);
  EXPECT_EQ(s.name, u"Drei");
  EXPECT_EQ(s.textHeight, 29);
  EXPECT_EQ(s.slant, -15);
  EXPECT_EQ(s.colour, -1);
  EXPECT_EQ(s.fontFlags, 0x42);
  EXPECT_EQ(s.font, 3);
  ASSERT_EQ(TextStilListe().Get(1, s), 1);
  EXPECT_EQ(s.name, u"Zw");
  EXPECT_DOUBLE_EQ(s.scale, 75.0);
  EXPECT_EQ(s.textHeight, 40);
  EXPECT_EQ(s.lineSpacing, 8);
  EXPECT_EQ(s.colour, -1);
  ASSERT_EQ(TextStilListe().Get(2, s), 1);
  EXPECT_DOUBLE_EQ(s.scale, 200.0);
  EXPECT_EQ(s.colour, 4);
  EXPECT_DOUBLE_EQ(s.expansion, 1.5);
  ASSERT_EQ(TextStilListe().Get(3, s), 1);
  EXPECT_EQ(s.name, u"Neun");
  EXPECT_EQ(s.colour, 7);
  ASSERT_EQ(TextStilListe().Get(4, s), 1);
  EXPECT_EQ(s.colour, -2);

  // The add flag 0 reads past the records and keeps the list.
  EXPECT_EQ(ReadBytes(b.Data(), 0, &left), 0);
  EXPECT_EQ(left, 4);
  EXPECT_EQ(TextStilListe().Count(), 5);
}

TEST_F(TextStyles, LongNamesAreCutAndDamagedRecordsRefused) {
  InstallStyleTables();
  const std::u16string longName(40, u'x');
  Bytes b;
  b.I32(3).Chars(Body3(longName, 30.0, 0.0, 10.0, 1).Data()).I32(0);
  int64_t left = 0;
  ASSERT_EQ(ReadBytes(b.Data(), 1, &left), 0);
  EXPECT_EQ(left, 4);
  Stil_Text s;
  ASSERT_EQ(TextStilListe().Get(0, s), 1);
  EXPECT_EQ(s.name, std::u16string(31, u'x'));

  // Numbers no style can hold: refused; what was read before stays.
  for (const double bad : {std::nan(""), 1e300}) {
    Bytes d;
    d.I32(3).Chars(Body3(u"Gut", 30.0, 0.0, 10.0, 1).Data());
    d.I32(3).Chars(Body3(u"Schlecht", bad, 0.0, 10.0, 1).Data()).I32(0);
    TextStilListe().Reset();
    EXPECT_EQ(ReadBytes(d.Data(), 1), 1);
    EXPECT_EQ(TextStilListe().Count(), 1);
  }
  // A cut record is the stream's error.
  const std::string whole = Body3(u"Kurz", 30.0, 0.0, 10.0, 1).Data();
  TempFile file("styles_cut");
  file.Put(Bytes().I32(3).Data() + whole.substr(0, whole.size() - 3));
  auto f = Open3d(file, "rb", 2203);
  int32_t error = 0;
  EXPECT_THROW(StyleTables().ReadStyleTable(*f, 2, 1, error), BinFile::Error);
}

TEST_F(TextStyles, ListOperationsFindByNameWithoutRegardToCase) {
  auto& list = TextStilListe();
  EXPECT_EQ(list.Find(u"-"), -1);
  list.Add(Style(u"-", 30, 0, 10, 1));
  list.Add(Style(u"Grundriss", 30, 0, 10, 1));
  list.Add(Style(u"Ätzend", 30, 0, 10, 1));
  EXPECT_EQ(list.Find(u"GRUNDRISS"), 1);
  EXPECT_EQ(list.Find(u"ätzend"), 2);
  EXPECT_EQ(list.Find(u"-"), 0);
  EXPECT_EQ(list.Find(u"Schnitt"), -1);
  Stil_Text s = Style(u"unberührt", 1, 1, 1, 1);
  EXPECT_EQ(list.Get(3, s), 0);
  EXPECT_EQ(list.Get(-1, s), 0);
  EXPECT_EQ(s.name, u"unberührt");
  list.Set(7, s);
  list.RemoveAt(5);
  EXPECT_EQ(list.Count(), 3);
  list.RemoveAt(1);
  ASSERT_EQ(list.Get(1, s), 1);
  EXPECT_EQ(s.name, u"Ätzend");
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(TextStyles, CurrentSettingsEntryTakesTheParameters) {
  RegisterParameters();
  ParamTable table;
  CreateDocParameters(table);
  ParamTable* previous = SetCurrentParamTable(&table);
  FindParameter(5177)->SetInt(45);
  FindParameter(5175)->SetDouble(200.0);
  FindParameter(5314)->SetInt(6);
  auto& list = TextStilListe();
  list.FromParameters();
  ASSERT_EQ(list.Count(), 1);
  list.Add(Style(u"Plan", 30, 0, 10, 1));
  FindParameter(5177)->SetInt(20);
  list.FromParameters();
  EXPECT_EQ(list.Count(), 2);
  Stil_Text s;
  ASSERT_EQ(list.Get(0, s), 1);
  EXPECT_EQ(s.name, u"-");
  EXPECT_EQ(s.textHeight, 20);
  EXPECT_DOUBLE_EQ(s.scale, 200.0);
  EXPECT_EQ(s.colour, 6);
  EXPECT_EQ(s.font, 1);
  EXPECT_DOUBLE_EQ(s.expansion, 1.0);
  // Every field from its own parameter.
  FindParameter(5174)->SetInt(4);
  FindParameter(5179)->SetInt(15);
  FindParameter(5313)->SetDouble(0.75);
  FindParameter(5180)->SetDouble(0.5);
  FindParameter(5182)->SetInt(12);
  FindParameter(5315)->SetInt(64 + 2);
  Stil_Text every;
  every.TakeParameters();
  EXPECT_EQ(every.font, 4);
  EXPECT_DOUBLE_EQ(every.scale, 200.0);
  EXPECT_EQ(every.textHeight, 20);
  EXPECT_EQ(every.slant, 15);
  EXPECT_DOUBLE_EQ(every.expansion, 0.75);
  EXPECT_DOUBLE_EQ(every.spacing, 0.5);
  EXPECT_EQ(every.lineSpacing, 12);
  EXPECT_EQ(every.colour, 6);
  EXPECT_EQ(every.fontFlags, 64 + 2);
  SetCurrentParamTable(previous);
  FreeParamDescs();
}

}  // namespace
