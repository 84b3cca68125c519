// Drawings whose texts use TrueType faces (fonts from 10 on) through the
// program's own font table: the file names exactly the faces in use,
// numbered from 10, the texts come back in their faces, a face the reader
// lacks is added, and the drawing is written again byte for byte.
#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingTestEnv.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ObjRef.h"
#include "model/RoomAreaEnv.h"
#include "platform/codepage.h"
#include "store/MemMem.h"
#include "store/FontNumbers.h"
#include "tests/graphics/ShippedFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FontTableDrawing : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InitScreenKinds();
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
    InstallCadFontTable();
  }
  void TearDown() override {
    RemoveCadFontTable();
    SetObjectTableMarker(nullptr);
    CadFontShutdown();
    ResetFontNrTable();
    DrawingFileTest::TearDown();
  }
  static int32_t Line(const std::u16string& text, int32_t font, double y) {
    Ao::Text t;
    t.pen = 1;
    t.font = static_cast<int16_t>(font);
    t.justification = 1;
    const double w = static_cast<double>(text.size());
    const double corners[6][2] = {{0, y}, {w, y}, {w, y + 2}, {0, y + 2}, {0, y}, {1, y}};
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
    t.StoreChars(text);
    return t.CreateObject();
  }
  // The fonts of the drawing's text lines, in list order.
  static std::vector<int32_t> Fonts() {
    std::vector<int32_t> fonts;
    for (int32_t block : ListValues(GETOBJLIS()))
      for (int32_t line : ListValues(GETATT11(block))) {
        ObjRef r(line, 0);
        fonts.push_back(Ao::Text(&r).font);
      }
    return fonts;
  }
  // The face names of the file's font table in their order (section 38,
  // tag 1, right behind the header and the extents with their end mark).
  static std::vector<std::u16string> FileFaces(const std::string& bytes) {
    std::vector<std::u16string> faces;
    std::size_t at = 16 + 4 + 96 + 4;
    auto Int = [&](std::size_t& p) {
      int32_t v = 0;
      std::memcpy(&v, bytes.data() + p, 4);
      p += 4;
      return v;
    };
    if (Int(at) != 38 || Int(at) != 1) return faces;
    for (int32_t n = Int(at), expected = 10; n != 0; n = Int(at), ++expected) {
      if (n != expected) return {};
      // A name is written as minus its byte count and its UTF-16 units.
      int16_t len = 0;
      std::memcpy(&len, bytes.data() + at, 2);
      at += 2;
      if (len > 0) return {};
      std::u16string face(static_cast<std::size_t>(-len) / 2, u'\0');
      std::memcpy(face.data(), bytes.data() + at, static_cast<std::size_t>(-len));
      at += static_cast<std::size_t>(-len);
      faces.push_back(face);
      at += 2 + 2;  // character set, user byte, style
    }
    return faces;
  }
};

TEST_F(FontTableDrawing, TheFacesInUseTravelByNameAndComeBackInTheirFonts) {
  const int32_t serif = FindFontByName(u"DejaVu Serif");
  const int32_t mono = FindFontByName(u"DejaVu Sans Mono");
  ASSERT_GE(mono, 10) << "the test needs the DejaVu faces";
  ASSERT_GT(serif, mono);
  const int32_t layer = AddLayer(u"5", u"Texte");
  int32_t block = 0;
  PUTTXTB(block, layer, List({Line(u"Serif", serif, 0), Line(u"Vektor", 2, 3), Line(u"Mono", mono, 6)}), 0);
  ADDOBJ(block);
  TempFile first("fonts_a"), second("fonts_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  const std::string bytes = Slurp(first.Path());
  // Only the two faces in use, in the order of their program numbers.
  EXPECT_EQ(FileFaces(bytes), (std::vector<std::u16string>{u"DejaVu Sans Mono", u"DejaVu Serif"}));

  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  EXPECT_EQ(Fonts(), (std::vector<int32_t>{serif, 2, mono}));
  EXPECT_EQ(GetFileFontFlag(10), 0);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), bytes);
}

TEST_F(FontTableDrawing, AFaceTheReaderLacksIsAddedAndKeptAsAUserFont) {
  const int32_t before = CadFont::GetCount();
  const int32_t added = CadFontAddTrueType(u"Nirgends Grotesk", 0, 34);
  ASSERT_EQ(added, before + 1);
  const int32_t layer = AddLayer(u"5", u"Texte");
  int32_t block = 0;
  PUTTXTB(block, layer, List({Line(u"Fremd", added, 0)}), 0);
  ADDOBJ(block);
  TempFile first("fonts_c"), second("fonts_d");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  const std::string bytes = Slurp(first.Path());
  EXPECT_EQ(FileFaces(bytes), std::vector<std::u16string>{u"Nirgends Grotesk"});

  // Another run of the program: the face is not in its table.
  ResetDrawingDocument();
  CadFontReleaseAdded(0);
  ASSERT_EQ(CadFont::GetCount(), before);
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  EXPECT_EQ(CadFont::GetCount(), before + 1);
  EXPECT_EQ(GetFontName(before + 1), u"Nirgends Grotesk");
  EXPECT_EQ(Fonts(), std::vector<int32_t>{before + 1});
  EXPECT_EQ(GetFileFontFlag(10), 1);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), bytes);
}

// A room's label texts report their faces as the drawing's other texts do.
TEST_F(FontTableDrawing, ARoomsLabelKeepsItsFace) {
  const int32_t serif = FindFontByName(u"DejaVu Serif");
  ASSERT_GE(serif, 10) << "the test needs the DejaVu faces";
  const int32_t layer = AddLayer(u"7", u"Flächen");
  roomareas::AddRoom(layer, roomareas::Outline({{0, 0}, {6, 0}, {6, 5}, {0, 5}}), {},
                     {{0, Line(u"Wohnen", serif, 2)}});
  TempFile first("fonts_e"), second("fonts_f");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  EXPECT_EQ(FileFaces(Slurp(first.Path())), std::vector<std::u16string>{u"DejaVu Serif"});
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  const std::vector<int32_t> read = ListValues(GETOBJLIS());
  ASSERT_EQ(read.size(), 1u);
  ObjRef room(read[0], 0);
  Ao::FBVoll r(&room);
  int32_t texts[Ao::FBVoll::kLabelSlots] = {};
  int32_t n = 0;
  MEMGETI(r.labels, texts, Ao::FBVoll::kLabelSlots, n);
  ASSERT_GT(texts[0], 0);
  ObjRef label(texts[0], 0);
  EXPECT_EQ(Ao::Text(&label).font, serif);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), Slurp(first.Path()));
}

// The installed faces of a family by their full names, as fontconfig lists
// them, the family named without regard to case.
TEST_F(FontTableDrawing, AFamilyListsTheFullNamesOfItsFaces) {
  CadFontTableServices table;
  const std::vector<std::u16string> names = table.InstalledFullNames(u"dejavu sans");
  ASSERT_FALSE(names.empty()) << "the test needs the DejaVu faces";
  for (const char16_t* face : {u"DejaVu Sans Oblique", u"DejaVu Sans Condensed"})
    EXPECT_NE(std::find(names.begin(), names.end(), face), names.end()) << tirk::platform::Utf16ToUtf8(face);
  EXPECT_TRUE(table.InstalledFullNames(u"Nirgends Grotesk").empty());
}

}  // namespace
