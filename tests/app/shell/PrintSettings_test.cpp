#include "app/shell/PrintSettings.h"

#include "FreshSettings.h"
#include "platform/profile.h"

#include <fstream>
#include <sstream>

// The print settings in section "Print" of the program's settings file:
// defaults for what is missing or malformed, the fonts as one text line.

namespace {

class PrintSettingsTest : public FreshSettings {
 protected:
  // The section as it stands in the file.
  std::string FileText() {
    tirk::platform::ProfileFlush();
    std::ifstream in(ProgramIniPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(const char* key, const std::string& value) { AppWriteProfileString("Print", key, value); }
};

TEST_F(PrintSettingsTest, AnEmptySectionGivesTheDefaults) {
  CurrentPrintSettings() = {};
  LoadPrintSettings();
  const PrintSettings& s = CurrentPrintSettings();
  EXPECT_EQ(s.margins.left, 20);
  EXPECT_EQ(s.margins.top, 10);
  EXPECT_EQ(s.margins.right, 10);
  EXPECT_EQ(s.margins.bottom, 10);
  EXPECT_EQ(s.datum, 1);
  EXPECT_EQ(s.zeit, 0);
  EXPECT_EQ(s.datei, 1);
  EXPECT_EQ(s.font1, PrintFont{});
  PrintFont bold;
  bold.weight = 700;
  EXPECT_EQ(s.font2, bold);
  SavePrintSettings();
  const std::string text = FileText();
  EXPECT_NE(text.find("Font1=-11,400,0,0,0,34,0,Arial\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Font2=-11,700,0,0,0,34,0,Arial\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Left=20\n"), std::string::npos) << text;
}

TEST_F(PrintSettingsTest, FontEntriesAreReadOnlyWhenAllEightFieldsAreThere) {
  struct Case {
    const char* text;
    bool valid;
    int32_t height;
    const char16_t* face;
  };
  const Case cases[] = {
      {"-13,700,1,0,0,18,0,Times New Roman", true, -13, u"Times New Roman"},
      {"  -13 , 700", false, 0, nullptr},
      {"-13,700,1,0,0,18,0", false, 0, nullptr},            // seven fields
      {"-13,700,1,0,0,18,0,", false, 0, nullptr},           // an empty face name
      {"-13,700,1,0,0,18,0,   ", false, 0, nullptr},
      {" -13, 700, 1, 0, 0, 18, 0,  Courier  ", true, -13, u"Courier"},
      {"-13 ,700,1,0,0,18,0,Arial", false, 0, nullptr},     // a blank before the comma
      {"-13,99999999999,1,0,0,18,0,Arial", false, 0, nullptr},
      {"", false, 0, nullptr},
  };
  for (const Case& c : cases) {
    PrintFont font;
    font.height = 1;
    EXPECT_EQ(ParseProfileFont(c.text, font), c.valid) << c.text;
    EXPECT_EQ(font.height, c.valid ? c.height : 1) << c.text;
    if (c.valid) {
      EXPECT_EQ(font.face, c.face) << c.text;
    }
  }
  // Bytes: the low eight bits are kept.
  PrintFont font;
  ASSERT_TRUE(ParseProfileFont("-8,400,257,0,0,290,0,Arial", font));
  EXPECT_EQ(font.italic, 1);
  EXPECT_EQ(font.pitchAndFamily, 34);
}

TEST_F(PrintSettingsTest, SwitchesFaceNamesAndBadFontsAcrossASaveAndALoad) {
  Put("Zeit", "5");
  Put("Font1", "-20,400,0,0,0,34,0," + std::string(40, 'F'));
  Put("Font2", "-20,400");
  LoadPrintSettings();
  PrintSettings& s = CurrentPrintSettings();
  EXPECT_EQ(s.zeit, 1);
  EXPECT_EQ(s.font1.face, std::u16string(31, u'F'));
  EXPECT_EQ(s.font2.weight, 700);  // Font1 in bold
  EXPECT_EQ(s.font2.height, -20);
  s.font2.face = u"Arial   ";
  s.margins.left = 25;
  SavePrintSettings();
  const std::string text = FileText();
  EXPECT_NE(text.find("Zeit=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Font1=-20,400,0,0,0,34,0," + std::string(31, 'F') + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Font2=-20,700,0,0,0,34,0,Arial\n"), std::string::npos) << text;
  CurrentPrintSettings() = {};
  LoadPrintSettings();
  EXPECT_EQ(CurrentPrintSettings().margins.left, 25);
  EXPECT_EQ(CurrentPrintSettings().font1.face, std::u16string(31, u'F'));
}

}  // namespace
