// The lines of the object information: the shared formatters, the lines of
// one element of each kind, a damaged element described as far as it can be
// read, and the command that picks the element.
#include "commands/info/Cmd_Info.h"
#include "commands/info/Dlg_Info.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../InputTestEnv.h"
#include "commands/CommandTable.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoBemassung.h"
#include "model/AoBibQuad.h"
#include "model/AoFBVoll.h"
#include "model/AoScrPar.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "model/KernelAccess.h"
#include "model/film/AoFilm.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

std::string U8(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }

Lines LinesOf(const Dlg_Info& info) {
  Lines lines;
  for (int32_t i = 0; i < info.lineCount; ++i)
    lines.emplace_back(U8(info.infoCaptions[static_cast<std::size_t>(i)]),
                       U8(info.infoValues[static_cast<std::size_t>(i)]));
  return lines;
}

std::string Show(const Lines& lines) {
  std::string s;
  for (const auto& [c, v] : lines) s += "  [" + c + "] [" + v + "]\n";
  return s;
}

class InfoLines : public InputTest {
 protected:
  void TearDown() override {
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  Lines Describe(int32_t obj) {
    Dlg_Info info;
    info.Clear();
    info.AddObjectInfo(obj);
    return LinesOf(info);
  }
  // The lines of an element picked along path (the element, then what the
  // pick hit inside it, -1 for nothing) at (x, y) on the hit figure.
  static Lines Picked(std::initializer_list<int32_t> path, double x, double y) {
    VSnapInfo picked;
    std::copy(path.begin(), path.end(), picked.path.begin());
    Dlg_Info info;
    info.ShowObject(picked, x, y);
    return LinesOf(info);
  }
  static int32_t Add(int32_t cls, int32_t type, int32_t record) {
    int32_t obj = 0;
    NEWOBJ(obj, cls, type, 1, record);
    ADDOBJ(obj);
    return obj;
  }
  static int32_t Line(double x0, double y0, double z0, double x1, double y1, double z1) {
    const int32_t points[2] = {PktMemNew(x0, y0, z0), PktMemNew(x1, y1, z1)};
    int32_t line = 0;
    PUTLIN(line, 3, -1, points);
    ADDOBJ(line);
    return line;
  }
  static int32_t Ints(const std::vector<int32_t>& values) {
    int32_t handle = 0;
    MEMPUTI(handle, values.data(), static_cast<int32_t>(values.size()));
    return handle;
  }
  static int32_t Str(std::u16string_view text) {
    int32_t handle = 0;
    MemPutWString(handle, text);
    return handle;
  }
  static int32_t List(const std::vector<int32_t>& values) {
    int32_t list = 0;
    for (auto it = values.rbegin(); it != values.rend(); ++it) list = LISPUSH(list, *it);
    return list;
  }
};

TEST_F(InfoLines, CaptionsComeFromTheStringTableShortName) {
  struct Case {
    uint32_t id;
    int32_t colon;
    const char* caption;
  };
  for (const Case& c : {Case{5007, 1, "Ebene:"}, Case{5007, 0, "Ebene"}, Case{1208, 0, "Netz"},
                        Case{13433, 1, "Textblock"}, Case{4711, 1, "par 4711"}}) {
    std::u16string text;
    Dlg_Info::LoadCaption(c.id, text, c.colon);
    EXPECT_EQ(U8(text), c.caption) << c.id;
  }
}

TEST_F(InfoLines, TheTableKeepsNinetyNineLines) {
  Dlg_Info info;
  info.Clear();
  for (int i = 0; i < 120; ++i) info.AddIntLine(5007, i);
  EXPECT_EQ(info.lineCount, 99);
  EXPECT_EQ(U8(info.infoValues[98]), "98");
  EXPECT_TRUE(info.infoCaptions[99].empty());
  // With 98 lines filled the font's style line is dropped.
  info.Clear();
  for (int i = 0; i < 98; ++i) info.AddBlankLine();
  info.AddFontLines(5174, 12, 1, 0xC0);
  EXPECT_EQ(info.lineCount, 99);
  EXPECT_EQ(U8(info.infoCaptions[98]), "Schriftart:");
}

TEST_F(InfoLines, SharedAddersFormatTheirValues) {
  Dlg_Info info;
  info.Clear();
  info.infoLayer = 2;
  info.AddColourLine(5008, -1);  // by layer: the layer's colour
  info.AddColourLine(5008, -3);  // the standard colour
  info.AddColourLine(5008, -2);
  info.infoLayer = 77;  // a layer the table does not know
  info.AddColourLine(5008, -1);
  info.AddAngleLine(5505, 0.4, 0);
  info.AddRealLine(5506, 2.0, 3);
  info.AddCheckboxLine(5354, 1);  // 2 means checked
  info.AddCheckboxLine(5354, 2);
  info.AddCheckboxLine(5359, 1);  // 1 means checked
  info.AddCheckboxLine(5359, 0);
  info.AddParamValueLine(5347, 3);
  info.AddFontLines(5174, 12, 1, 0xC0);
  info.AddFontLines(5174, 3, 1, 0xC0);
  info.AddDimOrientationLine(0.0000005);
  info.AddDimOrientationLine(1.5707969);
  info.AddDimOrientationLine(1.5708);
  info.AddDimOrientationLine(std::acos(-1.0));
  info.AddVolumeValueLine(-12.5);
  const Lines lines = LinesOf(info);
  const Lines expected = {{"Farbe:", "E (" + std::to_string(layers.GetColour(2)) + ")"},
                          {"Farbe:", "S"},
                          {"Farbe:", "-2"},
                          {"Farbe:", "E (1)"},
                          {"Schraffur Winkel:", "23"},
                          {"Schraffur Skalierung:", "2.000"},
                          {"Text parallel zur Hilfslinie:", "Nein"},
                          {"Text parallel zur Hilfslinie:", "Ja"},
                          {"Führende Nullen unterdrücken:", "Ja"},
                          {"Führende Nullen unterdrücken:", "Nein"},
                          {"Kotentype:", "Pfeil"},
                          {"Schriftart:", lines[11].second},
                          {"", "Fett Kursiv"},
                          {"Schriftart:", lines[13].second},
                          {"", ""},
                          {"Waagrecht", ""},
                          {"Senkrecht", ""},
                          {"Winkel", "90.000"},
                          {"Winkel", "180.000"},
                          {"Volumen:", "12.500 m3"}};
  EXPECT_EQ(lines, expected) << Show(lines);
}

// One element of each kind built as the program stores it, and the lines
// the information lists for it.
TEST_F(InfoLines, EachKindListsItsLines) {
  // A line drawn from right to left lists its left end first.
  const int32_t line = Line(4, 3, 0, 1, -1, 0);
  // A spot on layer 2 aimed 2 units below itself with an opening of 90°.
  int32_t spotRecord = 0;
  PUTLQUSP(spotRecord, 2, 1, PktMemNew(0, 0, 3), PktMemNew(0, 0, 1), Ao::PackLightColour(0, 255, 10, 200),
           std::acos(-1.0) / 2, 0);
  const int32_t spot = Add(2, 18, spotRecord);
  int32_t area = 0;
  const int32_t corners[4] = {PktMemNew(0, 0, 3), PktMemNew(4, 0, 3), PktMemNew(4, 2, 3), PktMemNew(0, 2, 3)};
  PUTLQUFLACH(area, 1, 1, Ao::PackLightColour(1, 2, 3, 4), corners, 0);
  ADDOBJ(area);
  // A text block in the floor plan's view.
  int32_t block = 0;
  PUTTXTB(block, 3, 0, 5);
  ADDOBJ(block);
  // A single text with a text of its own shows one line only.
  int32_t own = Str(u"Bezeichnung");
  int32_t single = 0;
  PUTETXT2(single, 1, 0, 0, own, 0, 0);
  ADDOBJ(single);
  // A macro block named by its type attribute, with a named attribute.
  const int32_t type = PUTBAT(0, Str(u"Fenster"), 0, 0, 0);
  const int32_t named = PUTBAT(1, Str(u"Breite"), 0, Str(u"1,20"), 0);
  int32_t macro = 0;
  PUTVBLK(macro, 0, List({type, named}), 1, 0, 7);
  ADDOBJ(macro);
  // A window dimension: text height 0.25 at 1:100, extent 0.2, slant 1.
  int32_t style[32] = {};
  const float height = 0.25f, extent = 0.2f, slant = 1.0f, toPoint = 0.05f;
  std::memcpy(reinterpret_cast<char*>(style) + 52, &height, 4);
  std::memcpy(reinterpret_cast<char*>(style) + 48, &extent, 4);
  std::memcpy(reinterpret_cast<char*>(style) + 56, &slant, 4);
  std::memcpy(reinterpret_cast<char*>(style) + 64, &toPoint, 4);
  const int16_t byLayer = -1;
  std::memcpy(reinterpret_cast<char*>(style) + 40, &byLayer, 2);
  reinterpret_cast<int8_t*>(style)[5] = 1;
  int32_t windowRecord = 0;
  PUTFK(windowRecord, 1, 0, Ints(std::vector<int32_t>(style, style + 31)), 0, 0, 0);
  const int32_t window = Add(2, 15, windowRecord);
  SetPar(5339, 100);
  // A mesh whose material is not in the material table.
  int32_t meshRecord = 0;
  PUTNETZ(meshRecord, 4, 999, 0, 0, 0, 12);
  const int32_t mesh = Add(2, 19, meshRecord);
  // A named camera path on layer 2.
  Ao::FPfad path;
  path.layer = 2;
  path.name = Str(u"Rundgang");
  const int32_t film = Add(Ao::FPfad::kObjClass, Ao::FPfad::kTypeCode, path.Store());

  struct Case {
    int32_t obj;
    Lines lines;
  };
  const Case cases[] = {
      {line,
       {{"Linie", ""},
        {"Farbe:", "3"},
        {"Linientyp:", "E (" + std::to_string(layers.GetLType(ParI(5007))) + ")"},
        {"Von:", "1.000000"},
        {"", "-1.000000"},
        {"", "0.000000"},
        {"Nach:", "4.000000"},
        {"", "3.000000"},
        {"", "0.000000"},
        {"Länge:", "5.000000"},
        {"Winkel:", "53.130102"},
        {"", ""}}},
      {spot,
       {{"Lichtquelle", ""},
        {"Ebene:", "Zwei"},
        {"", ""},
        {"Typ:", "Spot"},
        {"Öffnungswinkel:", "90.000"},
        {"Radius:", "2.000"},
        {"Erhebung:", "3.000"},
        {"Neigung:", "-90.000"},
        {"", ""},
        {"Intensität:", "200"},
        {"Rotanteil:", "0"},
        {"Grünanteil:", "255"},
        {"Blauanteil:", "10"}}},
      {area,
       {{"Flächenlicht", ""},
        {"Ebene:", "Eins"},
        {"", ""},
        {"Länge:", "4.000"},
        {"Breite:", "2.000"},
        {"Erhebung:", "3.000"},
        {"", ""},
        {"Intensität:", "4"},
        {"Rotanteil:", "1"},
        {"Grünanteil:", "2"},
        {"Blauanteil:", "3"}}},
      {block, {{"Textblock", ""}, {"Ebene:", "Drei"}, {"2D-Ansicht:", "Grundriss"}, {"", ""}}},
      {single, {{"Bezeichnung", ""}}},
      {macro,
       {{"Makroblock:", "Fenster"}, {"Nummer:", "7"}, {"", ""}, {"Attribute:", ""}, {"Breite", "1,20"}, {"", ""}}},
      {window,
       {{"Fenstermaß", ""},
        {"Ebene:", "Eins"},
        {"2D-Ansicht:", "Global"},
        {"", ""},
        {"Farbe Maßlinie:", "E (" + std::to_string(layers.GetColour(1)) + ")"},
        {"Länge Hilfslinie zum Punkt:", "5"},
        {"Länge Hilfslinie vom Punkt:", "0"},
        {"", ""},
        {"Abstand Text - Maßlinie:", "0"},
        {"Abstand Text - Hilfslinie:", "0"},
        {"Abstand Text - Text unten:", "0"},
        {"Abstand Text - Text oben:", "0"},
        {"", ""},
        {"Faktor (10 hoch):", "0"},
        {"Anzahl Nachkommastellen:", "0"},
        {"Nachl. Nullen unterdr. ab:", "0"},
        {"Führende Nullen unterdrücken:", "Ja"},
        {"Letzte Stelle hochstellen:", "Nein"},
        {"Rundung:", "Halb"},
        {"", ""},
        {"Schriftart:", ""},
        {"Textfarbe:", "0"},
        {"Texthöhe:", "25"},
        {"Ausdehnung:", "0.800"},
        {"Textneigung:", "45"}}},
      {mesh, {{"Netz", ""}, {"Nummer:", "12"}, {"Ebene:", "Vier"}, {"Material:", ""}, {"", ""}}},
      {film, {{"Kamerapfad", ""}, {"Ebene:", "Zwei"}, {"Name:", "Rundgang"}, {"", ""}}},
  };
  for (const Case& c : cases) {
    const Lines lines = Describe(c.obj);
    EXPECT_EQ(lines, c.lines) << "element " << c.obj << "\n" << Show(lines);
  }
}

// More kinds: a void, a marker, a placed symbol without its symbol and
// attributes, a composite block listing all its attributes.
TEST_F(InfoLines, BodiesMarkersSymbolsAndCompositesListTheirLines) {
  int32_t voidRecord = 0;
  PUTLEER(voidRecord, 3, 0, 0, 0, 5);
  const int32_t hollow = Add(2, 4, voidRecord);
  Ao::Marker mark;
  mark.layer = 1;
  mark.colour = -1;
  mark.kind = 2;
  mark.point = PktMemNew(1, 2, 3);
  mark.size = 0.25;
  const int32_t marker = Add(2, 69, mark.Store());
  Ao::BibQuad placed;
  placed.layer = 2;
  placed.colour = 5;
  placed.lineType = 6;
  placed.number = 4;
  const int32_t symbol = Add(2, 6, placed.Store());
  const int32_t type = PUTBAT(0, Str(u"Fenster"), 0, 0, 0);
  int32_t composite = 0;
  PUTVBLK(composite, 0, List({type}), 0, 0, 9);
  ADDOBJ(composite);
  const std::string byLayer = "E (" + std::to_string(layers.GetColour(1)) + ")";
  struct Case {
    int32_t obj;
    Lines lines;
  };
  const Case cases[] = {
      {hollow,
       {{"Leeres Element", ""},
        {"Nummer:", "5"},
        {"Nummer Volles:", "0"},
        {"Ebene:", "Drei"},
        {"Volumen:", "0.000 m3"},
        {"", ""}}},
      {marker,
       {{"Marker", ""},
        {"Ebene:", "Eins"},
        {"Farbe:", byLayer},
        {"Punkttyp:", "Kreis"},
        {"", ""},
        {"Mittelpunkt:", "1.000000"},
        {"", "2.000000"},
        {"", "3.000000"},
        {"Größe:", "0.500000"}}},
      {symbol,
       {{"Bibliothekssymbol", ""},
        {"Nummer:", "4"},
        {"Ebene:", "Zwei"},
        {"Farbe:", "5"},
        {"Linientyp:", "6"},
        {"", ""},
        {"", ""}}},
      {composite, {{"Verbund", ""}, {"Nummer:", "9"}, {"", ""}, {"Attribute:", ""}, {"Typ:", "Fenster"}, {"", ""}}},
  };
  for (const Case& c : cases) {
    const Lines lines = Describe(c.obj);
    EXPECT_EQ(lines, c.lines) << "element " << c.obj << "\n" << Show(lines);
  }
  // A layer factor of 2 halves the marker's size.
  layers.SetFactor(1, 2.0);
  EXPECT_EQ(Describe(marker).back(), (std::pair<std::string, std::string>{"Größe:", "0.250000"}));
}

// The dimension kinds: their lines in number and the values that need a
// conversion (the kind's choice text, the tick type of a height mark).
TEST_F(InfoLines, DimensionsListTheirStyleValues) {
  int32_t style[32] = {};
  reinterpret_cast<int8_t*>(style)[78] = 3;  // a chain's kind, counted from 0
  const int32_t chainStyle = Ints(std::vector<int32_t>(style, style + 31));
  int32_t chainRecord = 0;
  PUTMK(chainRecord, 1, 0, 0, chainStyle, 0, 0, 0, 0);
  const int32_t chain = Add(2, 11, chainRecord);
  int32_t heightRecord = 0;
  PUTHK(heightRecord, 2, 0, Ints(std::vector<int32_t>(19, 0)), 0, 0, 0, 0, 0, Ints({23, 11}));
  const int32_t height = Add(2, 12, heightRecord);
  int32_t angleRecord = 0;
  PUTWK(angleRecord, 3, 5, Ints(std::vector<int32_t>(15, 0)), 0, 0, 0);
  const int32_t angle = Add(2, 13, angleRecord);
  int32_t arcRecord = 0;
  PUTBK(arcRecord, 1, 0, 0, chainStyle, 0, 0, 0, 0);
  const int32_t arc = Add(2, 14, arcRecord);
  int32_t windowRecord = 0;
  PUTFK(windowRecord, 1, 0, chainStyle, 0, 0, 0);
  const int32_t window = Add(2, 15, windowRecord);

  const Lines chainLines = Describe(chain), heightLines = Describe(height), angleLines = Describe(angle),
              arcLines = Describe(arc), windowLines = Describe(window);
  EXPECT_EQ(chainLines.size(), 36u) << Show(chainLines);
  EXPECT_EQ(heightLines.size(), 29u) << Show(heightLines);
  EXPECT_EQ(angleLines.size(), 27u) << Show(angleLines);
  EXPECT_EQ(arcLines.size(), 33u) << Show(arcLines);
  // The window dimension: the arc's lines without the extension lines, the
  // ticks and the text placement.
  ASSERT_EQ(windowLines.size(), 25u) << Show(windowLines);
  EXPECT_EQ(windowLines[0].first, "Fenstermaß");
  for (const char* gone : {"Hilfslinientype:", "Überstand:", "Kotentype:", "Kotengröße:", "Bündigkeit:"})
    EXPECT_TRUE(std::none_of(windowLines.begin(), windowLines.end(), [&](const auto& l) { return l.first == gone; }))
        << gone;
  EXPECT_TRUE(std::equal(windowLines.end() - 5, windowLines.end(), arcLines.end() - 5)) << "the text rows";
  ASSERT_GE(chainLines.size(), 6u);
  EXPECT_EQ(chainLines[4], (std::pair<std::string, std::string>{"Laufmaß <", ""}));
  EXPECT_EQ(chainLines[6].first, "Projektionswinkel:");
  ASSERT_GE(heightLines.size(), 6u);
  EXPECT_EQ(heightLines[5], (std::pair<std::string, std::string>{"Kotentype:", "Typ2"}));
  ASSERT_GE(angleLines.size(), 3u);
  EXPECT_EQ(angleLines[0].first, "Winkelkote");
  EXPECT_EQ(angleLines[2], (std::pair<std::string, std::string>{"2D-Ansicht:", "Grundriss"}));
  // Starting with 90 lines, a chain keeps its first 9.
  Dlg_Info info;
  info.Clear();
  for (int i = 0; i < 90; ++i) info.AddBlankLine();
  info.AddObjectInfo(chain);
  EXPECT_EQ(info.lineCount, 99);
  EXPECT_EQ(U8(info.infoCaptions[94]), "Laufmaß <");
  EXPECT_EQ(info.infoLayer, 1);
}

// A 2D text and the single text that holds it: picked on its figure the
// single text lists itself and then the figure; picked where no figure is
// on the path, its four lines only.
TEST_F(InfoLines, SingleTextsHandOverToThePickedFigure) {
  Ao::Text text;
  text.pen = 3;
  text.font = 2;
  const double corners[6][2] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}, {1, 0}};
  for (int i = 0; i < 6; ++i) text.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
  text.StoreChars(u"Bad #1");
  const int32_t figure = text.CreateObject();
  int32_t single = 0;
  PUTETXT(single, 2, List({figure}), 0);
  ADDOBJ(single);
  const Lines lines = Picked({single, figure}, 1.0, 0.5);
  ASSERT_GE(lines.size(), 8u) << Show(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7), (Lines{{"Einzelner Text", ""},
                                                            {"Ebene:", "Zwei"},
                                                            {"2D-Ansicht:", "Global"},
                                                            {"", ""},
                                                            {"Text:", ""},
                                                            {"Bad ##1", ""},
                                                            {"Farbe:", "3"}}))
      << Show(lines);
  EXPECT_EQ(lines[7].first, "Schriftart:");
  EXPECT_EQ(lines[8], (std::pair<std::string, std::string>{"", ""}));  // a vector font has no style
  EXPECT_EQ(lines[10], (std::pair<std::string, std::string>{"Maßstab:", "1: 50"}));
  EXPECT_EQ(Picked({single, -1}, 1.0, 0.5).size(), 4u);
}

// The figure's ends come in the order of x, then y, then z, whichever way
// it was drawn; -1 for its line type names the layer's.
TEST_F(InfoLines, FigureEndsAreOrderedAndLineTypesResolved) {
  const int32_t vertical = Line(2, 5, 0, 2, 1, 0);
  const int32_t rising = Line(1, 1, 3, 1, 1, 0);
  const Lines up = Describe(vertical), lifted = Describe(rising);
  ASSERT_EQ(up.size(), 12u) << Show(up);
  EXPECT_EQ(up[4].second, "1.000000");  // the lower y first
  EXPECT_EQ(up[10], (std::pair<std::string, std::string>{"Winkel:", "90.000000"}));
  ASSERT_EQ(lifted.size(), 11u) << Show(lifted);  // equal in plan: no angle
  EXPECT_EQ(lifted[5].second, "0.000000");        // the lower z first
  EXPECT_EQ(lifted[9], (std::pair<std::string, std::string>{"Länge:", "3.000000"}));

  Dlg_Info info;
  info.Clear();
  info.infoLayer = 77;  // a layer the table does not know answers line type 1
  info.AddLineTypeLine(-1);
  info.AddLineTypeLine(-3);
  info.AddLineTypeLine(-2);
  EXPECT_EQ(LinesOf(info), (Lines{{"Linientyp:", "E (1)"}, {"Linientyp:", "S"}, {"Linientyp:", "-2"}}));
}

// An area without texts and with empty room attributes: 29 lines, the hatch
// reference line from (0, 0) to (0, 2) giving its angle and scale.
TEST_F(InfoLines, AnAreaListsHatchingRoomAttributesAndExtraTexts) {
  int32_t hatch = 0;
  PUTSCRPAR(hatch, PktMemNew(0, 0, 0), PktMemNew(0, 2, 0), PktMemNew(-2, 0, 0), 3, 7);
  int32_t record = 0;
  PUTFBVOLL(record, 2, 5, 0, 0, 0, 0, hatch);
  const Lines lines = Describe(Add(2, 16, record));
  ASSERT_EQ(lines.size(), 29u) << Show(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10), (Lines{{"Fläche", ""},
                                                             {"Ebene:", "Zwei"},
                                                             {"2D-Ansicht:", "Grundriss"},
                                                             {"", ""},
                                                             {"Schraffur Typ:", "3"},
                                                             {"Schraffur Farbe:", "7"},
                                                             {"Schraffur Winkel:", "90.000"},
                                                             {"Schraffur Skalierung:", "2.000"},
                                                             {"", ""},
                                                             {"", ""}}))
      << Show(lines);
  EXPECT_EQ(lines[10], (std::pair<std::string, std::string>{"Raumnummer:", ""}));
  EXPECT_EQ(lines[16], (std::pair<std::string, std::string>{"Aufbau:", ""}));
  EXPECT_EQ(lines[18], (std::pair<std::string, std::string>{"Zusatz 0:", ""}));
  EXPECT_EQ(lines[27], (std::pair<std::string, std::string>{"Zusatz 9:", ""}));
  EXPECT_EQ(lines[28], (std::pair<std::string, std::string>{"", ""}));
}

// A formatted text of 150 characters, bold and italic, placed 0.01 wide and
// 0.02 high: its first 100 characters, the style of both, two scales.
TEST_F(InfoLines, AFormattedTextShowsItsStartStyleAndScales) {
  auto document = std::make_unique<TirkEditDocument>();
  document->paragraphCount = 1;
  document->AddCharFormat({0, 300, TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic});
  std::u16string text;
  for (int i = 0; i < 150; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  document->length = 150;
  for (int i = 0; i < 150; ++i) {
    document->text[i] = text[static_cast<std::size_t>(i)];
    document->chars[i] = {0, 0, 2, 0};
  }
  FormText3D placed;
  placed.StoreText(*document);
  placed.layer = 4;
  placed.viewCode = 5;
  placed.points[0] = PktMemNew(1, 1, 0);
  placed.points[1] = PktMemNew(1.01, 1, 0);
  placed.points[2] = PktMemNew(1, 1.02, 0);
  int32_t obj = 0;
  Ao::PutObject(placed, FormText3D::kObjClass, FormText3D::kTypeCode, obj);
  const Lines lines = Describe(obj);
  ASSERT_EQ(lines.size(), 16u) << Show(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{{"Erweiterter Text", ""}, {"Ebene:", "Vier"}, {"2D-Ansicht:", "Grundriss"}, {"", ""}}));
  EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{U8(text.substr(0, 100)), ""}));
  EXPECT_EQ(lines[5], (std::pair<std::string, std::string>{"Farbe:", "2"}));
  EXPECT_EQ(lines[7], (std::pair<std::string, std::string>{"", "Fett Kursiv"}));
  EXPECT_EQ(lines[8].first, "Ausrichtung:");
  EXPECT_EQ(lines[12], (std::pair<std::string, std::string>{"Maßstab:", "1:1.00"}));
  EXPECT_EQ(lines[13], (std::pair<std::string, std::string>{"", "1:2.00"}));
  EXPECT_EQ(lines[14], (std::pair<std::string, std::string>{"Textwinkel:", "0.000"}));
  EXPECT_EQ(lines[15].first, "Texthöhe:");
}

// Picked through one of its figures, a body lists its lines and then the
// figure's, whose length is divided by the body's layer factor; a profile
// without material shows an empty material.
TEST_F(InfoLines, ABodyPickedOnItsFigureListsTheFigureAfterItself) {
  layers.SetFactor(3, 2.0);
  int32_t voidRecord = 0;
  PUTLEER(voidRecord, 3, 0, 0, 0, 8);
  const int32_t hollow = Add(2, 4, voidRecord);
  const int32_t edge = Line(0, 0, 0, 4, 0, 0);
  Lines lines = Picked({hollow, edge}, 2.0, 0.0);
  ASSERT_EQ(lines.size(), 6u + 12u) << Show(lines);
  EXPECT_EQ(lines[6].first, "Linie");
  EXPECT_EQ(lines[15], (std::pair<std::string, std::string>{"Länge:", "2.000000"}));

  Ao::Profil profile;
  profile.layer = 1;
  profile.material = -1;
  profile.profileNumber = 17;
  profile.typeText = Str(u"HEB");
  profile.nameText = Str(u"HEB 200");
  lines = Picked({Add(2, 20, profile.Store()), edge}, 2.0, 0.0);
  ASSERT_EQ(lines.size(), 8u + 12u) << Show(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8), (Lines{{"Profil", ""},
                                                            {"Nummer:", "17"},
                                                            {"Ebene:", "Eins"},
                                                            {"Material:", ""},
                                                            {"", ""},
                                                            {"Typ:", "HEB"},
                                                            {"Name:", "HEB 200"},
                                                            {"", ""}}));
  EXPECT_EQ(lines[17], (std::pair<std::string, std::string>{"Länge:", "4.000000"}));
}

// A block describes the body hit inside it after its own lines; with an
// owner its solid's number follows its own.
TEST_F(InfoLines, ABlockListsTheBodyHitInsideIt) {
  Ao::Wand wall;
  wall.layer = 2;
  wall.number = 41;
  const int32_t inside = Add(2, 61, wall.Store());
  int32_t block = 0;
  PUTVBLK(block, 0, 0, 1, inside, 6);
  ADDOBJ(block);
  const Lines lines = Picked({block, inside}, 0.0, 0.0);
  ASSERT_EQ(lines.size(), 10u) << Show(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
            (Lines{{"Makroblock:", ""}, {"Nummer:", "6"}, {"Nummer Volles:", "41"}, {"", ""}, {"Wand", ""}}));
  EXPECT_EQ(lines[8], (std::pair<std::string, std::string>{"Volumen:", "0.000 m3"}));
}

// A record shorter than its kind's is described up to where it ends, and a
// wall whose face lists lead out of the store shows no volume: a line says
// what could not be read.
TEST_F(InfoLines, ADamagedElementIsDescribedAsFarAsItCanBeRead) {
  const uint8_t shortRecord[12] = {};
  const int32_t cut = Add(2, 61, MemPutBytes(shortRecord, sizeof shortRecord));
  EXPECT_EQ(Describe(cut), (Lines{{"Wand", ""}, {"Nicht lesbar:", "Datensatz ab Byte 12 von 100"}}));

  Ao::Wand wall;
  wall.layer = 2;
  wall.number = 31;
  wall.faces[0] = MemMemTop() + 1000;  // a face list beyond the store
  const int32_t broken = Add(2, 61, wall.Store());
  EXPECT_EQ(Describe(broken), (Lines{{"Wand", ""},
                                     {"Nummer:", "31"},
                                     {"Ebene:", "Zwei"},
                                     {"Material:", Describe(broken)[3].second},
                                     {"Nicht lesbar:", "Flächenlisten, kein Volumen"},
                                     {"", ""}}));

  // A line whose points are not in the point store shows them at the origin.
  Ao::Line stray;
  stray.points[0] = PktMemCount() + 40;
  stray.points[1] = PktMemCount() + 41;
  const Lines strayLines = Describe(Add(1, 1, stray.Store()));
  ASSERT_EQ(strayLines.size(), 11u) << Show(strayLines);  // no angle between equal points
  EXPECT_EQ(strayLines[3], (std::pair<std::string, std::string>{"Von:", "0.000000"}));

  // A block whose list and owner name objects the table does not hold.
  int32_t block = 0;
  PUTVBLK(block, 0, List({IdxMemCount() + 50}), 1, IdxMemCount() + 60, 3);
  EXPECT_EQ(Describe(block), (Lines{{"Nummer:", "3"}, {"Nummer Volles:", "0"}, {"", ""}}));

  // An object whose record handle lies outside the store.
  const int32_t lost = Add(2, 18, MemMemTop() + 5);
  EXPECT_EQ(Describe(lost), (Lines{{"Lichtquelle", ""}, {"Nicht lesbar:", "Datensatz ab Byte 0 von 40"}}));
}

class RecordingInfoHost : public InfoDialogHost {
 public:
  struct Dialog : InfoDialog {
    explicit Dialog(RecordingInfoHost& host) : host(host) {}
    void Show(const Dlg_Info& lines) override { host.shown = LinesOf(lines); }
    RecordingInfoHost& host;
  };
  std::unique_ptr<InfoDialog> Open(GraphikInput&) override {
    ++opened;
    return std::make_unique<Dialog>(*this);
  }
  int opened = 0;
  Lines shown;
};

TEST_F(InfoLines, TheCommandDescribesWhatIsPickedUntilTheNextPick) {
  RecordingInfoHost host;
  InfoDialogHost* previous = SetInfoDialogHost(&host);
  SnapWindow(20);
  Line(0, 0, 0, 10, 0, 0);
  RegisterTableCommands(view.Manager(), {1043});
  Run(1043);
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(ViewPrompt(), "Info: Element wählen");
  Pick(5, 0.1);
  ASSERT_FALSE(host.shown.empty());
  EXPECT_EQ(host.shown[0].first, "Linie");
  EXPECT_EQ(host.shown[9], (std::pair<std::string, std::string>{"Länge:", "10.000000"}));
  Pick(5, 15);  // nothing there
  EXPECT_TRUE(host.shown.empty());
  SetInfoDialogHost(previous);
}

}  // namespace
