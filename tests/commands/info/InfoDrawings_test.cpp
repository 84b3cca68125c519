// The information of the elements of whole drawings: the drawing that holds
// every kind shows each kind under its heading, and every element of every
// kept drawing of the reader's corpus (damaged ones among them) is
// described without leaving the stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "../InputTestEnv.h"
#include "commands/info/Dlg_Info.h"
#include "geom/GeomKernel.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "kernel/element_list.h"
#include "graphics/ScreenGeomServices.h"
#include "model/ObjRef.h"
#include "kernel/line_types.h"
#include "kernel/style_tables.h"
#include "store/IdxMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Text.h"

namespace {

std::string U8(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }

class InfoDrawings : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InstallScreenGeomServices();
    // The line types and styles of the drawings' table sections.
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    InstallStyleTables();
    GetDrawingParameters().Reset();
    ResetDrawingDocument();
  }
  void TearDown() override {
    ResetDrawingDocument();
    GetDrawingParameters().Reset();
    SetStyleTableServices(nullptr);
    SetLineTypeServices(nullptr);
    SetGeomKernel(nullptr);
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static std::filesystem::path Corpus() { return std::filesystem::path(TIRK_TEST_DATA_DIR) / "io"; }
};

TEST_F(InfoDrawings, EveryKindOfTheDrawingShowsItsHeading) {
  const DrawingFileResult read = OpenDrawingFile(Corpus() / "seed-every-kind.3d");
  ASSERT_TRUE(read) << read.code << " at " << read.offset;
  // The heading (the first line) of each kind that has information.
  const std::map<int, std::string> headings = {{101, "Linie"},
                                               {110, "Figur:"},
                                               {111, "Text:"},
                                               {201, "Volles Element"},
                                               {203, "Wand"},
                                               {205, "Polygonzug"},
                                               {207, "Einzelne Fläche(n)"},
                                               {202, "Dach"},
                                               {204, "Leeres Element"},
                                               {206, "Bibliothekssymbol"},
                                               {209, "Einzelner Text"},
                                               {210, "Textblock"},
                                               {211, "Maßkette"},
                                               {212, "Höhenkote"},
                                               {213, "Winkelkote"},
                                               {214, "Bogenmaß"},
                                               {215, "Fenstermaß"},
                                               {216, "Fläche"},
                                               {218, "Lichtquelle"},
                                               {219, "Netz"},
                                               {220, "Profil"},
                                               {260, "Flächenlicht"},
                                               {261, "Wand"},
                                               {264, "Erweiterter Text"},
                                               {269, "Marker"},
                                               {623, "Verbund"}};
  std::set<int> seen;
  for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
    const ObjRef r(obj, 0);
    if (r.activity <= 0) continue;
    const int kind = r.objClass * 100 + r.typeCode;
    Dlg_Info info;
    info.Clear();
    info.AddObjectInfo(obj);
    const auto heading = headings.find(kind);
    if (heading == headings.end()) continue;
    ASSERT_GT(info.lineCount, 0) << "kind " << kind;
    // A single text of its own text and a macro block named by its
    // attribute start with their texts.
    if (kind != 209 && kind != 622) {
      EXPECT_EQ(U8(info.infoCaptions[0]), heading->second) << "element " << obj << " of kind " << kind;
    }
    for (int32_t i = 0; i < info.lineCount; ++i)
      EXPECT_EQ(U8(info.infoCaptions[static_cast<std::size_t>(i)]).find("par "), std::string::npos)
          << "a caption without text, element " << obj << " line " << i;
    if (kind == 216) {
      // The area: hatching after its heading, layer, view and a blank line;
      // the seven room attributes, a blank line and the ten extra texts.
      EXPECT_EQ(U8(info.infoCaptions[4]), "Schraffur Typ:");
      EXPECT_EQ(U8(info.infoCaptions[7]), "Schraffur Skalierung:");
      int32_t room = 0;
      while (room < info.lineCount && U8(info.infoCaptions[static_cast<std::size_t>(room)]) != "Raumnummer:") ++room;
      ASSERT_LT(room + 18, info.lineCount);
      EXPECT_EQ(U8(info.infoCaptions[static_cast<std::size_t>(room + 6)]), "Aufbau:");
      for (int32_t i = room + 8; i < room + 18; ++i)
        EXPECT_EQ(U8(info.infoCaptions[static_cast<std::size_t>(i)]).back(), ':');
      EXPECT_TRUE(info.infoCaptions[static_cast<std::size_t>(room + 18)].empty());
    }
    if (kind == 264) {
      // The formatted text: its start, first character's colour and font,
      // the three alignments, then scale, angle and height.
      EXPECT_EQ(U8(info.infoCaptions[1]), "Ebene:");
      EXPECT_EQ(U8(info.infoCaptions[2]), "2D-Ansicht:");
      EXPECT_EQ(U8(info.infoCaptions[5]), "Farbe:");
      EXPECT_EQ(U8(info.infoCaptions[6]), "Schriftart:");
      EXPECT_EQ(U8(info.infoCaptions[8]), "Ausrichtung:");
      EXPECT_EQ(U8(info.infoCaptions[12]), "Maßstab:");
      EXPECT_EQ(U8(info.infoCaptions[static_cast<std::size_t>(info.lineCount - 1)]), "Texthöhe:");
    }
    seen.insert(kind);
  }
  for (const int kind : {206, 211, 212, 213, 216, 218, 261, 264, 269})
    EXPECT_EQ(seen.count(kind), 1u) << "the drawing holds no element of kind " << kind;
}

// Damaged drawings that the reader still opens hold records of odd sizes,
// lists and texts that lead anywhere: each element gives its lines, at
// most 99, and the build always ends.
TEST_F(InfoDrawings, EveryElementOfTheCorpusIsDescribed) {
  int32_t opened = 0, described = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus())) {
    if (entry.path().extension() != ".3d") continue;
    ResetDrawingDocument();
    if (!ReadDrawingFile(entry.path())) continue;
    ++opened;
    for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
      Dlg_Info info;
      info.Clear();
      info.AddObjectInfo(obj);
      ASSERT_LE(info.lineCount, 99) << entry.path();
      if (info.lineCount > 0) ++described;
    }
  }
  EXPECT_GE(opened, 10);
  EXPECT_GT(described, 100);
}

}  // namespace
