// The area list export: the rooms with a room number as tab-separated lines
// sorted by house, storey, top number and room number, the numbers rounded
// to the room's decimals with the chosen separator, in UTF-16 or ANSI; the
// file replaced only by a complete list.
#include "commands/Cmd_FLCH_EXPT.h"

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "support/AnsweredFileDialog.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "model/FbAttrib.h"
#include "store/MemMem.h"
#include "store/ZusatzTextNames.h"
#include "tests/model/RoomAreaEnv.h"
#include "support/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

constexpr int32_t kExport = 1238;

struct RoomData {
  const char16_t *house, *storey, *top, *number, *use, *name;
  double x0, y0, x1, y1;
  int32_t layer = 1;
  std::vector<std::pair<int, std::u16string>> extra = {};
};

class AreaListExportTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {kExport});
    dialog.emplace(10, "arealist", "raeume.txt", 2);
    dir = dialog->Folder();
  }
  void TearDown() override {
    dialog.reset();
    ResetZusatzTextNames();
    InputTest::TearDown();
  }
  // A rectangular room with its attribute record.
  static int32_t Room(const RoomData& r, int32_t decimals = 2, double volumeFactor = 2.5) {
    FbAttrib a;
    a.house = r.house;
    a.storey = r.storey;
    a.topNumber = r.top;
    a.roomNumber = r.number;
    a.use = r.use;
    a.name = r.name;
    for (const auto& [i, text] : r.extra) a.extraTexts[i] = text;
    a.areaDecimals = decimals;
    a.volumeFactor = volumeFactor;
    std::vector<int32_t> words(FbAttrib::kMaxWords);
    int32_t count = 0;
    a.Pack(words.data(), count);
    words.resize(count);
    const int32_t outline = roomareas::Outline({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}});
    return roomareas::AddRoom(r.layer, outline, {}, {}, words);
  }
  std::string File(const std::string& name = "raeume.txt") const {
    return FileBytes(dir / name);
  }
  // The UTF-16 little-endian text after its byte-order mark, as UTF-8.
  static std::string FromUtf16(const std::string& bytes) {
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return Text(text);
  }
  void Export() {
    Run(kExport);
    Key(kCodeF1);
  }

  std::optional<AnsweredExportDialog> dialog;
  std::filesystem::path dir;
};

const char* const kHeading = "Haus\tGesch.\tTopNr.\tRaumnummer\tNutzung\tRaumbezeichnung\tAufbau\tFläche\tUmfang\tVolumen\r\n";

TEST_F(AreaListExportTest, RoomsWithANumberAreListedInTheirOrderWithTheirNumbers) {
  // 2.5 x 4.9: area 12.25, perimeter 14.8, volume 12.25 x 2.5 = 30.625.
  Room({u"1", u"EG", u"1", u"9", u"WO", u"Küche", 0, 0, 2.5, 4.9});
  Room({u"1", u"EG", u"1", u"10", u"WO", u"Bad", 10, 0, 12.5, 4.9});
  Room({u"2", u"EG", u"1", u"1", u"BU", u"Empfang", 20, 0, 22.5, 4.9});
  Room({u"1", u"OG", u"1", u"", u"", u"ohne Nummer", 30, 0, 31, 1});
  Room({u"1", u"1OG", u"3", u"1", u"", u"Flur", 40, 0, 41, 2}, 0);
  Export();
  // Room number 10 before 9 (code unit order), house 1 before 2 whatever
  // the storey; the room without a number has no line.
  EXPECT_EQ(FromUtf16(File()), std::string(kHeading) +
                                   "1\t1OG\t3\t1\t\tFlur\t\t2\t6,00\t5,00\r\n"
                                   "1\tEG\t1\t10\tWO\tBad\t\t12,25\t14,80\t30,63\r\n"
                                   "1\tEG\t1\t9\tWO\tKüche\t\t12,25\t14,80\t30,63\r\n"
                                   "2\tEG\t1\t1\tBU\tEmpfang\t\t12,25\t14,80\t30,63\r\n");
  EXPECT_TRUE(boxes.texts.empty());

  // ANSI with points, sorted by top number first.
  SetParI(5821, 1);
  SetParI(5824, 3);
  dialog->filterIndex = 1;
  Export();
  EXPECT_EQ(File(), "TopNr.\tHaus\tGesch.\tRaumnummer\tNutzung\tRaumbezeichnung\tAufbau\tFl\xE4" "che\tUmfang\tVolumen\r\n"
                    "1\t1\tEG\t10\tWO\tBad\t\t12.25\t14.80\t30.63\r\n"
                    "1\t1\tEG\t9\tWO\tK\xFC" "che\t\t12.25\t14.80\t30.63\r\n"
                    "1\t2\tEG\t1\tBU\tEmpfang\t\t12.25\t14.80\t30.63\r\n"
                    "3\t1\t1OG\t1\t\tFlur\t\t2\t6.00\t5.00\r\n");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AreaListExportTest, CharactersAnsiLacksAreReplacedAndTheUserIsTold) {
  // The euro sign is in the ANSI code page; the Greek and the arrow are not.
  Room({u"1", u"EG", u"1", u"1", u"WO", u"Raum \u03A9 \u2192 \u20AC", 0, 0, 1, 1});
  dialog->filterIndex = 1;
  Export();
  EXPECT_EQ(File(), "Haus\tGesch.\tTopNr.\tRaumnummer\tNutzung\tRaumbezeichnung\tAufbau\tFl\xE4" "che\tUmfang\tVolumen\r\n"
                    "1\tEG\t1\t1\tWO\tRaum ? ? \x80\t\t1,00\t4,00\t2,50\r\n");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Warnung 100:", 0), 0u) << boxes.texts[0];
  EXPECT_NE(boxes.texts[0].find((dir / "raeume.txt").string()), std::string::npos) << boxes.texts[0];
  EXPECT_NE(boxes.texts[0].find("'?'"), std::string::npos) << boxes.texts[0];

  // As a Unicode file every character is kept and nothing is said.
  boxes.texts.clear();
  dialog->filterIndex = 2;
  Export();
  EXPECT_NE(FromUtf16(File()).find("Raum \u03A9 \u2192 \u20AC\t"), std::string::npos);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AreaListExportTest, NamedAdditionalTextsGetAColumnInTheirOrder) {
  // Texts 0, 3 and 9 have names; 5 holds a text but no name, so it stays out.
  // Text 3 refers to the name (2 '5') and the room number (2 '0').
  ResetZusatzTextNames();
  SetZusatzTextName(9, u"Boden");
  SetZusatzTextName(0, u"Wandbelag");
  SetZusatzTextName(3, u"Schlüssel");
  const std::u16string reference = std::u16string(u"\x02") + u"5-" + u'\x02' + u"0";
  Room({u"1", u"EG", u"1", u"2", u"WO", u"Bad", 0, 0, 1, 1, 1, {{0, u"Fliesen"}, {3, reference}, {5, u"versteckt"}}});
  Room({u"1", u"EG", u"1", u"1", u"WO", u"Flur", 0, 0, 1, 2, 1, {{9, u"Parkett"}}});
  Export();
  EXPECT_EQ(FromUtf16(File()),
            "Haus\tGesch.\tTopNr.\tRaumnummer\tNutzung\tRaumbezeichnung\tAufbau\tWandbelag\tSchlüssel\tBoden\t"
            "Fläche\tUmfang\tVolumen\r\n"
            "1\tEG\t1\t1\tWO\tFlur\t\t\t\tParkett\t2,00\t6,00\t5,00\r\n"
            "1\tEG\t1\t2\tWO\tBad\t\tFliesen\tBad-2\t\t1,00\t4,00\t2,50\r\n");

  // A name that is cleared takes its column away again.
  SetZusatzTextName(3, u"");
  dialog->filterIndex = 1;
  Export();
  EXPECT_EQ(File(), "Haus\tGesch.\tTopNr.\tRaumnummer\tNutzung\tRaumbezeichnung\tAufbau\tWandbelag\tBoden\t"
                    "Fl\xE4" "che\tUmfang\tVolumen\r\n"
                    "1\tEG\t1\t1\tWO\tFlur\t\t\tParkett\t2,00\t6,00\t5,00\r\n"
                    "1\tEG\t1\t2\tWO\tBad\t\tFliesen\t\t1,00\t4,00\t2,50\r\n");
}

TEST_F(AreaListExportTest, ALayerFactorScalesAreaPerimeterAndVolume) {
  layers.SetFactor(2, 2.0);
  Room({u"1", u"EG", u"1", u"1", u"", u"", 0, 0, 2.5, 4.9, 2});
  Export();
  EXPECT_EQ(FromUtf16(File()), std::string(kHeading) + "1\tEG\t1\t1\t\t\t\t3,06\t7,40\t7,66\r\n");
}

TEST_F(AreaListExportTest, WithoutRoomsOnlyTheHeadingAndACancelWritesNothing) {
  Export();
  EXPECT_EQ(FromUtf16(File()), kHeading);
  dialog->confirm = false;
  dialog->fileName = "neu.txt";
  Export();
  EXPECT_FALSE(std::filesystem::exists(dir / "neu.txt"));
}

TEST_F(AreaListExportTest, AListThatCannotBeWrittenLeavesNothingBehind) {
  Room({u"1", u"EG", u"1", u"1", u"", u"", 0, 0, 1, 1});
  // A folder that does not exist: the file cannot be made.
  dialog->folder = (dir / "fehlt").string();
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Öffnen der Datei", 0), 0u) << boxes.texts[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));

  // A name taken by a folder: the complete list cannot replace it; the
  // folder and what it holds stay, and no part of the list is left.
  dialog->folder = dir.string();
  std::filesystem::create_directory(dir / "raeume.txt");
  { std::ofstream(dir / "raeume.txt" / "alt") << "alte Liste"; }
  boxes.texts.clear();
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Schreiben auf Datei", 0), 0u) << boxes.texts[0];
  EXPECT_EQ(File("raeume.txt/alt"), "alte Liste");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  // A read-only list, for the superuser too: it stays as it was.
  dialog->fileName = "gesperrt.txt";
  { std::ofstream(dir / "gesperrt.txt") << "alte Liste"; }
  std::filesystem::permissions(dir / "gesperrt.txt", std::filesystem::perms::owner_read);
  boxes.texts.clear();
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Öffnen der Datei", 0), 0u) << boxes.texts[0];
  EXPECT_EQ(File("gesperrt.txt"), "alte Liste");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

}  // namespace
