#include "store/FontNumbers.h"

#include "app/Settings.h"
#include "app/TextConv.h"
#include "store/CadFile.h"
#include "tests/support/FontTableFake.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One record of a drawing's font table as the current files hold it.
struct Record {
  int32_t number;
  std::u16string name;
  int32_t charset, user, style;
};

class FontNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* name : {u"DejaVu Sans", u"Liberation Serif", u"Noto Mono", u"Ubuntu", u"Zeta"})
      table.faces.push_back({name, 0, 34});
    table.permanent = table.Count();
    SetFontTableServices(&table);
    SetAddMissingFonts(1);
    ResetFontNrTable();
  }
  void TearDown() override {
    SetFontTableServices(nullptr);
    SetAddMissingFonts(1);
    SetTextCodePage(1252);
  }
  // Writes the records after tag 1 and reads them as a drawing of the version.
  void ReadTable(const std::vector<Record>& records, int32_t version = 2203) {
    TempFile file("fonttable", ".bin");
    {
      CadFile out(file.Path(), "wb");
      out.SetFormat(1, version);
      for (const Record& r : records) {
        out.WriteInt(r.number);
        out.WriteString(r.name);
        if (version > out.ThirdThreshold()) {
          out.WriteByte(r.charset);
          out.WriteByte(r.user);
        } else {
          out.WriteShort(r.charset);
        }
        out.WriteShort(r.style);
      }
      out.WriteInt(0);
      out.WriteInt(77);
    }
    CadFile in(file.Path(), "rb");
    in.SetFormat(1, version);
    ResetFontNrTable();
    ReadFontTable(in);
    EXPECT_EQ(in.ReadInt(), 77);  // read exactly to the table's end
  }
  // What WriteFontTable writes after the fonts in use were marked.
  std::string Written(const std::vector<int32_t>& used) {
    TempFile file("fonttable_out", ".bin");
    {
      CadFile out(file.Path(), "wb");
      out.SetFormat(1, 2203);
      ClearFontMarks();
      for (int32_t n : used) MarkFontUsed(n);
      WriteFontTable(out);
    }
    return file.Get();
  }
  TableOfFaces table;
};

TEST_F(FontNumbers, FileFontsMapToTheTableByNameWithoutRegardToCase) {
  ReadTable({{10, u"ubuntu", 0, 0, 34}, {11, u"DEJAVU SANS", 0, 1, 34}, {12, u"Vektor 3", 0, 0, 0}});
  EXPECT_EQ(MapFontNrCp(10), 13);
  EXPECT_EQ(MapFontNrCp(11), 10);
  EXPECT_EQ(GetFileFontFlag(10), 0);
  EXPECT_EQ(GetFileFontFlag(11), 1);  // the file says it was a user font
  // Only TrueType faces take part: a face named like a vector font is added.
  EXPECT_EQ(MapFontNrCp(12), 15);
  EXPECT_EQ(table.Count(), 15);
  EXPECT_EQ(GetFileFontFlag(12), 1);
  // The vector fonts keep their numbers; numbers outside the table give 1.
  EXPECT_EQ(MapFontNrCp(3), 3);
  for (int32_t n : {0, -4, 16, 2049}) EXPECT_EQ(MapFontNrCp(n), 1) << n;
  EXPECT_EQ(MapFontNr(16), 16);
}

// A number the table gives again names the font of its last entry; the
// entries it overrides add no face, however many there are (a damaged
// table of a million entries would otherwise look each one up).
TEST_F(FontNumbers, ANumberGivenAgainTakesItsLastEntryAndAddsNoFaceForTheOthers) {
  std::vector<Record> records;
  for (int i = 0; i < 3000; ++i)
    records.push_back({10, u"Weg" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), 0, 0, 0});
  records.push_back({11, u"Ubuntu", 0, 0, 34});
  records.push_back({10, u"Zweitens", 0, 0, 2});
  ReadTable(records);
  EXPECT_EQ(MapFontNrCp(10), 15);
  EXPECT_EQ(table.faces.back().name, u"Zweitens");
  EXPECT_EQ(GetFileFontFlag(10), 1);
  EXPECT_EQ(MapFontNrCp(11), 13);
  EXPECT_EQ(table.Count(), 15);
}

TEST_F(FontNumbers, AMissingFaceIsAddedOrBecomesFontOne) {
  ReadTable({{10, u"Fehlt", 0, 0, 2}});
  EXPECT_EQ(MapFontNrCp(10), 15);
  EXPECT_EQ(table.faces.back().name, u"Fehlt");
  EXPECT_EQ(table.faces.back().style, 2);
  EXPECT_EQ(GetFileFontFlag(10), 1);

  SetAddMissingFonts(0);
  ReadTable({{10, u"Fehlt auch", 0, 0, 2}});
  EXPECT_EQ(MapFontNrCp(10), 1);
  EXPECT_EQ(table.Count(), 15);
}

TEST_F(FontNumbers, AFamilyNameFindsTheFaceTheTableHoldsUnderItsFullName) {
  table.installed = {{u"Noto", u"Noto Mono"}};
  ReadTable({{10, u"Noto", 0, 0, 34}});
  EXPECT_EQ(MapFontNrCp(10), 12);
  EXPECT_EQ(table.Count(), 14);
  EXPECT_EQ(GetFileFontFlag(10), 1);  // found by another name counts as added
}

TEST_F(FontNumbers, SubstitutesReplaceTheCharacterSetAndItsCodePage) {
  TempFile settings("fontsubst", ".ini");
  settings.Put("[FontSubstitutes]\nFehlt,204=Arial,0\nKaputt,204=Arial,\nKeins,204=Arial\n");
  const std::string bound = AppProfilePath();
  BindAppProfile(settings.Name());
  EXPECT_EQ(GetSubstituteCharset(u"Fehlt", 204), 0);
  EXPECT_EQ(GetSubstituteCharset(u"Fehlt", 238), 238);
  EXPECT_EQ(GetSubstituteCharset(u"Kaputt", 204), 204);
  EXPECT_EQ(GetSubstituteCharset(u"Keins", 204), 204);
  ReadTable({{10, u"Fehlt", 204, 0, 0}, {11, u"Ubuntu", 204, 0, 0}});
  EXPECT_EQ(table.faces.back().charset, 0);
  EXPECT_EQ(GetFileFontCharset(10), 0);
  EXPECT_EQ(GetFileFontCharset(11), 204);
  MapFontNrCp(11);
  EXPECT_EQ(GetTextCodePage(), 1251);
  MapFontNrCp(10);
  EXPECT_EQ(GetTextCodePage(), 1252);
  BindAppProfile(bound);
}

TEST_F(FontNumbers, OldFilesCarryAShortCharacterSetAndNoUserByte) {
  ReadTable({{10, u"Zeta", 238, 0, 34}}, 2100);
  EXPECT_EQ(MapFontNrCp(10), 14);
  EXPECT_EQ(GetFileFontCharset(10), 238);
  EXPECT_EQ(GetFileFontFlag(10), 0);
}

TEST_F(FontNumbers, FileNumbersOutsideTheTablesAreReadPast) {
  ReadTable({{3000, u"Fehlt", 0, 0, 0}, {-5, u"Fehlt", 0, 0, 0}, {10, u"Zeta", 0, 0, 34}, {600, u"Ubuntu", 0, 0, 34}});
  EXPECT_EQ(MapFontNrCp(10), 14);
  EXPECT_EQ(table.Count(), 14);  // nothing added for them
  // A file number beyond the program's font count still names its font.
  EXPECT_EQ(MapFontNrCp(600), 13);
  EXPECT_EQ(GetFileFontFlag(600), 0);
}

TEST_F(FontNumbers, TheFontsInUseAreNumberedFromTen) {
  // Vector fonts alone: no table at all.
  EXPECT_EQ(Written({1, 5, 9}), "");
  // Fonts 12 and 15 (added, so a user font) of 15.
  table.AddTrueType(u"Dazu", 0, 2);
  const std::string bytes = Written({12, 15, 3});
  EXPECT_EQ(MapFontNr(12), 10);
  EXPECT_EQ(MapFontNr(15), 11);
  EXPECT_EQ(MapFontNr(3), 3);

  // Read back as another installation whose table lacks the first face.
  TempFile file("fonttable_back", ".bin");
  file.Put(bytes.substr(4) + std::string("\x4d\0\0\0", 4));
  TableOfFaces other;
  other.faces = {{u"Noto Mono", 0, 34}};
  other.permanent = other.Count();
  SetFontTableServices(&other);
  CadFile in(file.Path(), "rb");
  in.SetFormat(1, 2203);
  ASSERT_EQ(std::string(bytes.data(), 4), std::string("\x01\0\0\0", 4));
  ResetFontNrTable();
  ReadFontTable(in);
  EXPECT_EQ(in.ReadInt(), 77);
  EXPECT_EQ(MapFontNrCp(10), 10);
  EXPECT_EQ(MapFontNrCp(11), 11);
  EXPECT_EQ(other.faces.back().name, u"Dazu");
  EXPECT_EQ(GetFileFontFlag(10), 0);
  EXPECT_EQ(GetFileFontFlag(11), 1);
}

TEST_F(FontNumbers, LookupsByNameAndNumber) {
  EXPECT_EQ(FindFontByName(u"zeta"), 14);
  EXPECT_EQ(FindFontByName(u"Nirgends"), 1);
  EXPECT_EQ(GetFontName(11), u"Liberation Serif");
  EXPECT_EQ(GetFontName(99), u"Vektor 1");
  EXPECT_EQ(FontCount(), 14);
  // Without an asker the dialog's answer is font 1.
  int32_t added = 0;
  EXPECT_EQ(FindOrAddFont(u"Nirgends", 0, 0, true, &added), 1);
  EXPECT_EQ(added, 1);
  SetFontMappingAsker([](std::u16string_view) { return 12; });
  EXPECT_EQ(FindOrAddFont(u"Nirgends", 0, 0, true, &added), 12);
  SetFontMappingAsker([](std::u16string_view) { return 0; });
  EXPECT_EQ(FindOrAddFont(u"Nirgends", 0, 0, true, &added), 1);
  SetFontMappingAsker(nullptr);
  EXPECT_EQ(table.Count(), 14);
}

}  // namespace
