#include "styles/Stil_Bema.h"
#include "kernel/style_tables.h"
#include "styles/Stil_Text.h"
#include "store/CadFile.h"
#include "support/TempFile.h"
#include "support/FileBytes.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

class StilBemaTest : public ::testing::Test {
 protected:
  // fileType 1: a 3D drawing; 0: a 2D drawing.
  std::unique_ptr<CadFile> Open(const char* mode, int fileType = 1, int version = 2200) {
    auto f = std::make_unique<CadFile>(temp.Path() / "styles.bin", mode);
    f->SetFormat(fileType, version);
    return f;
  }
  TempDir temp{"stilbema"};
};

TEST_F(StilBemaTest, RecordsComeBackFieldForField) {
  Stil_MK mk;
  mk.name = u"Grundriss";
  mk.lineColour = -1;
  mk.alignment = 3;
  mk.obliquePrefix = u"~";
  mk.textHeight = 35;
  Stil_HK hk;
  hk.name = u"Schnitt";
  hk.fillColour = -1;
  hk.underline = 2;
  Stil_WK wk;
  wk.angleUnit = 2;
  wk.slant = -15;
  {
    auto f = Open("wb");
    mk.WriteBody(*f);
    hk.WriteBody(*f);
    wk.WriteBody(*f);
    f->WriteInt(77);  // whatever follows stays in step
  }
  auto f = Open("rb");
  Stil_MK m;
  Stil_HK h;
  Stil_WK w;
  ASSERT_TRUE(m.ReadBody(*f, 3));
  ASSERT_TRUE(h.ReadBody(*f, 3));
  ASSERT_TRUE(w.ReadBody(*f, 3));
  EXPECT_EQ(f->ReadInt(), 77);
  EXPECT_EQ(m.name, u"Grundriss");
  EXPECT_EQ(m.lineColour, -1);
  EXPECT_EQ(m.alignment, 3);
  EXPECT_EQ(m.obliquePrefix, u"~");
  EXPECT_EQ(m.textHeight, 35);
  EXPECT_EQ(h.fillColour, -1);
  EXPECT_EQ(h.underline, 2);
  EXPECT_EQ(w.angleUnit, 2);
  EXPECT_EQ(w.slant, -15);
}

TEST_F(StilBemaTest, ChoicesAre0BasedOnlyIn2DDrawings) {
  for (int fileType : {1, 0}) {
    Stil_WK wk;
    wk.angleUnit = 2;
    wk.decimals = 4;
    {
      auto f = Open("wb", fileType, 30);
      wk.WriteBody(*f);
    }
    auto f = Open("rb", fileType, 30);
    // name record, scale, arc colour, then the extension-line type (a choice).
    f->ReadString();
    f->ReadDouble();
    f->ReadShort();
    EXPECT_EQ(f->ReadShort(), fileType == 1 ? 1 : 0);
    f->Seek(0);
    Stil_WK back;
    ASSERT_TRUE(back.ReadBody(*f, 3));
    EXPECT_EQ(back.angleUnit, 2);
    EXPECT_EQ(back.decimals, 4);
  }
}

TEST_F(StilBemaTest, OlderVersionsAndLongTexts) {
  {
    auto f = Open("wb");
    // A version-1 height mark: int32 scale, heights and slant, no underline.
    f->WriteString(std::u16string(40, u'n'));
    f->WriteInt(100);
    for (int i = 0; i < 1; ++i) f->WriteShort(1);
    f->WriteInt(50);
    f->WriteInt(60);
    f->WriteShort(0);  // mark colour: -1
    f->WriteShort(2);
    f->WriteShort(1);
    for (int i = 0; i < 5; ++i) f->WriteInt(10);
    for (int i = 0; i < 5; ++i) f->WriteShort(1);
    f->WriteShort(3);
    f->WriteInt(3);
    f->WriteShort(0);
    f->WriteInt(40);
    f->WriteDouble(0.5);
    f->WriteInt(12);
    // A chain whose prefix is ten characters long.
    Stil_MK mk;
    mk.obliquePrefix = u"0123456789";
    mk.textColour = 6;
    mk.WriteBody(*f);
    f->WriteInt(77);
  }
  auto f = Open("rb");
  Stil_HK hk;
  ASSERT_TRUE(hk.ReadBody(*f, 1));
  EXPECT_EQ(hk.name.size(), 31u);
  EXPECT_EQ(hk.scale, 100.0);
  EXPECT_EQ(hk.markColour, -1);
  EXPECT_EQ(hk.textHeight, 40);
  EXPECT_EQ(hk.slant, 12);
  EXPECT_EQ(hk.underline, 1);
  Stil_MK mk;
  ASSERT_TRUE(mk.ReadBody(*f, 3));
  EXPECT_EQ(mk.obliquePrefix, u"0123456");
  EXPECT_EQ(mk.textColour, 6);
  EXPECT_EQ(f->ReadInt(), 77);
}

// The three lists go through the drawing's style service: each written
// under its tag, read back into emptied lists and written again unchanged.
TEST_F(StilBemaTest, ListsOfTheDrawingRoundTripThroughTheStyleService) {
  InstallStyleTables();
  Stil_MK mk;
  mk.name = u"Grundriss";
  mk.textHeight = 35;
  Stil_HK hk;
  hk.name = u"Schnitt";
  Stil_WK wk;
  wk.name = u"Winkel";
  wk.angleUnit = 2;
  MkStilListe().Add(mk);
  HkStilListe().Add(hk);
  WkStilListe().Add(wk);
  auto writeAll = [&](const char* name) {
    auto f = std::make_unique<CadFile>(temp.Path() / name, "wb");
    f->SetFormat(1, 2203);
    for (int32_t tag : {3, 4, 5}) StyleTables().WriteStyleTable(*f, tag);
  };
  auto bytes = [&](const char* name) {
    return FileBytes(temp.Path() / name);
  };
  writeAll("first.bin");
  for (int32_t tag : {3, 4, 5}) StyleTables().ResetStyleList(tag);
  EXPECT_EQ(MkStilListe().Count(), 0);
  {
    auto f = std::make_unique<CadFile>(temp.Path() / "first.bin", "rb");
    f->SetFormat(1, 2203);
    for (int32_t tag : {3, 4, 5}) {
      ASSERT_EQ(f->ReadInt(), tag);
      int32_t error = -1;
      StyleTables().ReadStyleTable(*f, tag, 1, error);
      EXPECT_EQ(error, 0) << tag;
    }
  }
  writeAll("second.bin");
  EXPECT_EQ(bytes("first.bin"), bytes("second.bin"));
  EXPECT_FALSE(bytes("first.bin").empty());
  for (int32_t tag : {3, 4, 5}) StyleTables().ResetStyleList(tag);
}

}  // namespace

namespace {

// Every field a value of its own (from its parameter id), so that a field
// out of place shows in the bytes.
class NumberedParams : public StyleParamAccess {
 public:
  int32_t GetInt(int32_t id, int32_t) const override { return id % 100 + 1; }
  double GetDouble(int32_t id, double) const override { return id / 8.0; }
  bool GetText(int32_t id, std::string& text) const override {
    text = std::to_string(id);
    return true;
  }
};

}  // namespace

TEST_F(StilBemaTest, EveryFieldStandsInItsPlaceOnFile) {
  NumberedParams numbered;
  Stil_MK mk;
  Stil_HK hk;
  Stil_WK wk;
  mk.TakeParameters(numbered);
  hk.TakeParameters(numbered);
  wk.TakeParameters(numbered);
  mk.name = u"M";
  hk.name = u"H";
  wk.name = u"W";
  {
    auto f = Open("wb");
    mk.WriteBody(*f);
    hk.WriteBody(*f);
    wk.WriteBody(*f);
  }
  std::ifstream in(temp.Path() / "styles.bin", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string hex;
  for (unsigned char c : bytes) {
    static const char* digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  EXPECT_EQ(hex,
            "feff4d000000000000db844029002a002b0000002c0000002d0000002e0000002f003000310000003200000033000000"
            "340000003500000036003700380039003a003c003d003e00f8ff35003300360032004600400000004100000000000080"
            "50400000000000f884400000000000005140feff480000000000001285405b0053000000540000005700580055005600"
            "00005c000000520000005a000000590000004700480049004b004c004d004e0000005d000000000000c0534000000000"
            "0011854000000000004054405f00feff570000000000002985400d0009000a0000000b000000070000000c0006000800"
            "000005000000040000000e000f006000610062006300640000001000000000000000f03f000000000028854000000000"
            "00000840");
}
