#include <gtest/gtest.h>

#include "kernel/list_walkers.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"

#include <string>
#include <vector>

#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "graphics/DrawServices.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingTestEnv.h"
#include "kernel/undo_journal.h"
#include "model/AoBibQuad.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "platform/codepage.h"
#include "store/FontNumbers.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "styles/NamedPattern.h"
#include "support/ProgramLineTypes.h"
#include "tests/graphics/ShippedFonts.h"

// Inserting one drawing into another: the layers of the file merged by name
// into the document's, the elements moved by the insertion point, one undo
// step, and nothing changed when the insertion is refused or the file fails.

namespace {

class MessageBoxes : public DrawServices {
 public:
  void ShowMessageBox(const std::string& text, const std::string&) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class InsertDrawing : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InitScreenKinds();
    previous_ = SetDrawServices(&boxes_);
    GetDrawingParameters().SetInt(5986, 1);  // layers by name
  }
  void TearDown() override {
    SetDrawServices(previous_);
    DrawingFileTest::TearDown();
  }

  static int32_t AddMarker(int32_t layer, double x, double y, double z) {
    int32_t obj = 0;
    PUTMARKER(obj, layer, 0, 1, 1, NewPoint(x, y, z), 0.5);
    ADDOBJ(obj);
    return obj;
  }
  static Punkt3D MarkerPoint(int32_t obj) {
    ObjRef r(obj, 0);
    Ao::Marker m(&r);
    Punkt3D p;
    PKTGET(m.point, p.x, p.y, p.z);
    return p;
  }
  static std::vector<int32_t> Active() {
    std::vector<int32_t> active;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETATT(obj, 0) >= 0 && ObjRef(obj, 0).activity > 0) active.push_back(obj);
    return active;
  }
  int32_t LayerNamed(const std::u16string& name) {
    for (int32_t i = 0; i < g_LayerTable.GetLayerCount(); ++i)
      if (g_LayerTable.GetLayer(i) && g_LayerTable.GetLayer(i)->name == name) return i;
    return -1;
  }

  // A drawing of two markers on the layer "Möbel" and a wall on "Wände".
  void WriteSource(const TempFile& file) {
    const int32_t furniture = AddLayer(u"Möbel", u"");
    const int32_t walls = AddLayer(u"Wände", u"");
    AddMarker(furniture, 1, 2, 3);
    AddMarker(furniture, 4, 5, 6);
    AddWall(0, 0, 0, 4, 0.3, 2.5, walls);
    ASSERT_TRUE(SaveDrawingFile(file.Path()));
    ResetDrawingDocument();
  }

  // A definition LIB/name of one marker at (x, 0, 0) placed once; the
  // placement's number.
  // A symbol "LIB"/name of the box (0,0,0)-(5,1,1) holding the one member.
  static int32_t NewSymbol(const std::u16string& name, int32_t member) {
    Ao::BibSym symbol;
    MemPutWString(symbol.name, u"LIB");
    MemPutWString(symbol.description, name);
    symbol.lower = PktMemNew(0, 0, 0);
    symbol.upper = PktMemNew(5, 1, 1);
    symbol.base = PktMemNew(0, 0, 0);
    symbol.members = LISPUSH(0, member);
    return symbol.Insert();
  }
  static int32_t PlaceNewSymbol(const std::u16string& name, double x, bool inDrawing = true) {
    int32_t marker = 0;
    PUTMARKER(marker, 0, 0, 1, 1, NewPoint(x, 0, 0), 0.5);
    return Place(NewSymbol(name, marker), inDrawing);
  }
  static int32_t Place(int32_t symbol, bool inDrawing = true) {
    int32_t corners[8];
    for (int k = 0; k < 8; ++k) corners[k] = PktMemNew(5 * (k & 1), (k >> 1) & 1, k >> 2);
    int32_t placed = 0;
    PUTBIBQUAD(placed, 0, 1, 1, symbol, corners, 0);
    if (inDrawing) ADDOBJ(placed);
    return placed;
  }
  // The x of the marker that the placement's definition holds.
  static double PlacedMarkerX(int32_t placed) {
    int32_t layer = 0, symbol = 0, corners[8], attached = 0, number = 0, ref = 0;
    GETBIBQUAD(ObjRef(placed, 0).recordHandle, layer, symbol, corners, attached, number, ref);
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(symbol, name, description, lower, upper, base, members, second);
    return LENLIS(members) == 1 ? MarkerPoint(LISVAL(members)).x : -1;
  }
  static std::u16string PlacedName(int32_t placed) {
    int32_t layer = 0, symbol = 0, corners[8], attached = 0, number = 0, ref = 0;
    GETBIBQUAD(ObjRef(placed, 0).recordHandle, layer, symbol, corners, attached, number, ref);
    std::u16string library, name;
    GetBibSymNames(symbol, library, name);
    return name;
  }
  static std::vector<int32_t> Placements() {
    std::vector<int32_t> placed;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (ObjRef(obj, 0).objClass == 2 && ObjRef(obj, 0).typeCode == 6) placed.push_back(obj);
    return placed;
  }

  MessageBoxes boxes_;
  DrawServices* previous_ = nullptr;
};

TEST_F(InsertDrawing, LayersMapByNameElementsMoveAndOneUndoTakesItBack) {
  TempFile source("insert_source");
  WriteSource(source);
  // The document has "Wände" at another place and a marker of its own.
  AddLayer(u"Putz", u"");
  const int32_t walls = AddLayer(u"Wände", u"");
  const int32_t own = AddMarker(walls, 0, 0, 0);
  const int32_t layers = g_LayerTable.GetLayerCount();

  DrawingFileResult failure;
  ASSERT_EQ(InsertDrawingFile(source.Path(), 10, 20, 30, failure), 0);
  const std::vector<int32_t> after = ListValues(GETOBJLIS());
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], own);
  // "Möbel" is new, "Wände" is the document's own.
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layers + 1);
  const int32_t furniture = LayerNamed(u"Möbel");
  ASSERT_GT(furniture, 0);
  EXPECT_EQ(GETATT(after[1], 1), furniture);
  EXPECT_EQ(GETATT(after[2], 1), furniture);
  EXPECT_EQ(GETATT(after[3], 1), walls);
  const Punkt3D p = MarkerPoint(after[1]), q = MarkerPoint(after[2]);
  EXPECT_DOUBLE_EQ(p.x, 11);
  EXPECT_DOUBLE_EQ(p.y, 22);
  EXPECT_DOUBLE_EQ(p.z, 33);
  EXPECT_DOUBLE_EQ(q.x, 14);
  EXPECT_DOUBLE_EQ(q.z, 36);

  int32_t result = -1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Active(), std::vector<int32_t>{own});
  EXPECT_EQ(LayerNamed(u"Möbel") < 0 || g_LayerTable.GetLayer(LayerNamed(u"Möbel"))->IsDeleted(), true);
  REDOAUSF(result);
  EXPECT_EQ(Active().size(), 4u);
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(InsertDrawing, LockedTargetLayerRefusesAndLeavesTheDocumentAsItWas) {
  TempFile source("insert_locked");
  WriteSource(source);
  AddLayer(u"Möbel", u"");
  const int32_t walls = AddLayer(u"Wände", u"");
  g_LayerTable.SetLocked(walls, 1);
  AddMarker(walls, 0, 0, 0);
  const int32_t layers = g_LayerTable.GetLayerCount();
  const int32_t points = PktMemCount();

  DrawingFileResult failure;
  EXPECT_EQ(InsertDrawingFile(source.Path(), 0, 0, 0, failure), 1);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layers);
  for (int32_t i = 0; i < layers; ++i) EXPECT_EQ(g_LayerTable.IsLocked(i) != 0, i == walls) << i;
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_NE(boxes_.texts[0].find("gesperrte Ebenen"), std::string::npos);
  EXPECT_NE(boxes_.texts[0].find("Wände"), std::string::npos);
  // The points the refused elements took are given back.
  int32_t live = 0;
  for (int32_t n = points + 1; n <= PktMemCount(); ++n) live += PKTGETREF(n) > 0;
  EXPECT_EQ(live, 0);
}

TEST_F(InsertDrawing, DamagedFileChangesNothing) {
  TempFile source("insert_damaged"), cut("insert_cut");
  WriteSource(source);
  AddMarker(0, 0, 0, 0);
  const std::string bytes = Slurp(source.Path());
  cut.Put(bytes.substr(0, bytes.size() - 40));
  DrawingFileResult failure;
  EXPECT_EQ(InsertDrawingFile(cut.Path(), 0, 0, 0, failure), -1);
  EXPECT_NE(failure.code, 0);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), 1);
  int32_t result = -1;
  UNDOAUSF(result);
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
}

// A library symbol definition the document holds already is read past.
TEST_F(InsertDrawing, KnownSymbolDefinitionIsNotTakenTwice) {
  Bytes b = Header(2203);
  b.I32(14).I32(3).Units(u"LIB").I32(5).Units(u"STUHL").I32(0);
  for (int i = 1; i <= 3; ++i) b.I32(i).F64(i).F64(0).F64(0);
  b.I32(0).I32(0);
  b.I32(1).I32(0).I32(-1);
  TempFile file("insert_symbol");
  file.Put(b.Data());
  DrawingFileResult failure;
  ASSERT_EQ(InsertDrawingFile(file.Path(), 0, 0, 0, failure), 0) << failure.code << " " << failure.value;
  ASSERT_EQ(InsertDrawingFile(file.Path(), 5, 0, 0, failure), 0);
  ASSERT_EQ(LENLIS(GetBiblistHead()), 1);
  std::u16string library, name;
  GetBibSymNames(LISVAL(GetBiblistHead()), library, name);
  EXPECT_EQ(name, u"STUHL");
}

// A drawing whose symbol has a name the document's other symbol has: its
// placements keep their own content under the name and a number, saved
// and opened again too; the same drawing inserted again, or one whose
// symbol is the document's, brings no symbol of its own.
TEST_F(InsertDrawing, ASymbolOfAKnownNameKeepsItsOwnContent) {
  TempFile other("insert_other"), saved("insert_saved");
  PlaceNewSymbol(u"STUHL", 2);
  ASSERT_TRUE(SaveDrawingFile(other.Path()));
  ResetDrawingDocument();
  const int32_t own = PlaceNewSymbol(u"STUHL", 1);
  DrawingFileResult failure;
  ASSERT_EQ(InsertDrawingFile(other.Path(), 0, 0, 0, failure), 0) << failure.code;
  ASSERT_EQ(InsertDrawingFile(other.Path(), 10, 0, 0, failure), 0) << failure.code;
  std::vector<int32_t> placed = Placements();
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0], own);
  EXPECT_EQ(LENLIS(GetBiblistHead()), 2);
  const std::vector<std::pair<std::u16string, double>> expected = {{u"STUHL", 1}, {u"STUHL_1", 2}, {u"STUHL_1", 2}};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(PlacedName(placed[i]), expected[i].first) << i;
    EXPECT_EQ(PlacedMarkerX(placed[i]), expected[i].second) << i;
  }
  ASSERT_TRUE(SaveDrawingFile(saved.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(saved.Path()));
  placed = Placements();
  ASSERT_EQ(placed.size(), 3u);
  for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(PlacedMarkerX(placed[i]), expected[i].second) << i;
  // The saved drawing inserted into itself: both symbols are the ones it has.
  ASSERT_EQ(InsertDrawingFile(saved.Path(), 0, 5, 0, failure), 0) << failure.code;
  EXPECT_EQ(LENLIS(GetBiblistHead()), 2);
  placed = Placements();
  ASSERT_EQ(placed.size(), 6u);
  for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(PlacedMarkerX(placed[i]), expected[i % 3].second) << i;
}

// A symbol of the file that places a symbol of a known name is its own
// symbol too when the placed one differs, and the document's when the
// placed one is the document's.
TEST_F(InsertDrawing, ASymbolPlacingARenamedSymbolIsRenamedWithIt) {
  TempFile outer("insert_outer");
  const auto placeOuter = [&](double x) {
    const int32_t inner = PlaceNewSymbol(u"BEIN", x, false);
    return Place(NewSymbol(u"TISCH", inner));
  };
  for (const double x : {1.0, 3.0}) {
    SCOPED_TRACE(x);
    placeOuter(3);
    ASSERT_TRUE(SaveDrawingFile(outer.Path()));
    ResetDrawingDocument();
    placeOuter(x);
    DrawingFileResult failure;
    ASSERT_EQ(InsertDrawingFile(outer.Path(), 0, 0, 0, failure), 0) << failure.code;
    const std::vector<int32_t> placed = Placements();
    ASSERT_EQ(placed.size(), 2u);
    const bool same = x == 3.0;
    EXPECT_EQ(LENLIS(GetBiblistHead()), same ? 2 : 4);
    EXPECT_EQ(PlacedName(placed[1]), same ? u"TISCH" : u"TISCH_1");
    int32_t layer = 0, symbol = 0, corners[8], attached = 0, number = 0, ref = 0;
    GETBIBQUAD(ObjRef(placed[1], 0).recordHandle, layer, symbol, corners, attached, number, ref);
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(symbol, name, description, lower, upper, base, members, second);
    ASSERT_EQ(LENLIS(members), 1);
    EXPECT_EQ(PlacedName(LISVAL(members)), same ? u"BEIN" : u"BEIN_1");
    EXPECT_EQ(PlacedMarkerX(LISVAL(members)), 3.0);
    ResetDrawingDocument();
  }
}

double PointX(int32_t point) {
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  return x;
}

// An older drawing file that holds two definitions of one name: the first
// is the one its placements meant, the second, when it differs, is kept
// under the name and a number, and one alike is the first again.
TEST_F(InsertDrawing, AFileWithTwoDefinitionsOfOneNameKeepsBoth) {
  for (const double second : {1.0, 2.0}) {
    SCOPED_TRACE(second);
    Bytes b = Header(2203);
    for (const int k : {0, 1}) {
      const double x = k == 0 ? 1.0 : second;
      b.I32(14).I32(3).Units(u"LIB").I32(5).Units(u"STUHL").I32(0);
      for (int i = 1; i <= 3; ++i) b.I32(i + 3 * k).F64(i * x).F64(0).F64(0);
      b.I32(0).I32(0);
    }
    b.I32(1).I32(0).I32(-1);
    TempFile file("two_definitions");
    file.Put(b.Data());
    const DrawingFileResult opened = OpenDrawingFile(file.Path());
    ASSERT_TRUE(opened) << opened.code << " " << opened.value;
    const int32_t first = Biblist::Find(u"LIB", u"STUHL"), kept = Biblist::Find(u"LIB", u"STUHL_1");
    ASSERT_GT(first, 0);
    EXPECT_EQ(LENLIS(GetBiblistHead()), second == 1.0 ? 1 : 2);
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, list2 = 0;
    GETBIBSYM(first, name, description, lower, upper, base, members, list2);
    EXPECT_EQ(PointX(upper), 2.0);
    if (second == 2.0) {
      ASSERT_GT(kept, 0);
      GETBIBSYM(kept, name, description, lower, upper, base, members, list2);
      EXPECT_EQ(PointX(upper), 4.0);
    } else {
      EXPECT_EQ(kept, 0);
    }
    ResetDrawingDocument();
  }
}

}  // namespace

namespace {

// A symbol of the file is taken for the document's symbol of its name when
// its members are the same once the file's line-type numbers are mapped to
// the document's: the same pattern under another number is the same
// symbol, another pattern under the same number or under a number the file
// does not have is not.
TEST_F(InsertDrawing, ASymbolAlikeOnceItsLineTypesAreMappedIsTheDocuments) {
  KeptLineTypeServices kept;
  InstallProgramLineTypes();
  LTypTable& table = GetLTypTable();
  const auto placeWithLine = [](int32_t lineType) {
    int32_t line = 0;
    const int32_t points[2] = {NewPoint(0, 0, 0), NewPoint(5, 0, 0)};
    PUTLIN(line, 1, lineType, points);
    return Place(NewSymbol(u"TISCH", line));
  };
  const auto lineTypeOf = [](int32_t definition) {
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(definition, name, description, lower, upper, base, members, second);
    int32_t pen = 0, lineType = 0, points[2];
    if (LENLIS(members) == 1) GETLIN(ReadObj(LISVAL(members)).rec, pen, lineType, points);
    return lineType;
  };
  // The file's symbol draws in "STRICH", its line type 33.
  TempFile source("insert_line_types");
  placeWithLine(table.Add(NamedPattern(u"STRICH", {0.5, 0.2})) + 1);
  ASSERT_TRUE(SaveDrawingFile(source.Path()));
  for (const char16_t* own : {u"STRICH", u"PUNKT", u"STRICHPUNKT"}) {
    SCOPED_TRACE(tirk::platform::Utf16ToUtf8(own));
    ResetDrawingDocument();
    table.InitBuiltins();
    // The document has "PUNKT" as 33, "STRICH" as 34, "STRICHPUNKT" as 35.
    const int32_t punkt = table.Add(NamedPattern(u"PUNKT", {0.1, 0.1})) + 1;
    const int32_t strich = table.Add(NamedPattern(u"STRICH", {0.5, 0.2})) + 1;
    const int32_t strichPunkt = table.Add(NamedPattern(u"STRICHPUNKT", {0.5, 0.1, 0.1, 0.1})) + 1;
    ASSERT_EQ(punkt, 33);
    const std::u16string_view ownName(own);
    placeWithLine(ownName == u"STRICH" ? strich : ownName == u"PUNKT" ? punkt : strichPunkt);
    DrawingFileResult failure;
    ASSERT_EQ(InsertDrawingFile(source.Path(), 0, 0, 0, failure), 0) << failure.code;
    const bool same = own == std::u16string_view(u"STRICH");
    EXPECT_EQ(LENLIS(GetBiblistHead()), same ? 1 : 2);
    const int32_t copy = Biblist::Find(u"LIB", u"TISCH_1");
    EXPECT_EQ(copy > 0, !same);
    if (copy > 0) {
      EXPECT_EQ(lineTypeOf(copy), strich);
    }
    const std::vector<int32_t> placed = Placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(PlacedName(placed[1]), same ? u"TISCH" : u"TISCH_1");
  }
  ResetDrawingDocument();
  table.InitBuiltins();
}

}  // namespace

namespace {

// A symbol holding a text is taken for the document's symbol of its name
// when its text is in the same face, by the face's name: the file's font
// table numbers its faces by its own count, and a face of the document
// that the file does not name is no face of the file's symbol.
TEST_F(InsertDrawing, ASymbolsTextIsComparedByTheNameOfItsFace) {
  ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  InstallCadFontTable();
  struct Fonts {
    ~Fonts() {
      ResetDrawingDocument();
      RemoveCadFontTable();
      SetObjectTableMarker(nullptr);
      CadFontShutdown();
      ResetFontNrTable();
    }
  } fonts;
  const int32_t serif = FindFontByName(u"DejaVu Serif"), mono = FindFontByName(u"DejaVu Sans Mono");
  ASSERT_GT(std::min(serif, mono), 10) << "the test needs the DejaVu faces";
  ASSERT_NE(serif, mono);
  const int32_t layer = AddLayer(u"5", u"Texte");
  const auto placeWithText = [layer](int32_t font) {
    Ao::Text t;
    t.pen = 1;
    t.font = static_cast<int16_t>(font);
    t.justification = 1;
    const double corners[6][2] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
    t.StoreChars(u"Ausgang");
    int32_t block = 0;
    PUTTXTB(block, layer, LISPUSH(0, t.CreateObject()), 0);
    return Place(NewSymbol(u"SCHILD", block));
  };
  const auto fontOf = [](int32_t definition) {
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(definition, name, description, lower, upper, base, members, second);
    if (LENLIS(members) != 1) return -1;
    const int32_t lines = GETATT11(LISVAL(members));
    if (LENLIS(lines) != 1) return -1;
    ObjRef line(LISVAL(lines), 0);
    return static_cast<int32_t>(Ao::Text(&line).font);
  };

  // The file's symbol writes its text in "DejaVu Serif", the file's only
  // face, and reads back in it.
  TempFile source("insert_fonts");
  placeWithText(serif);
  ASSERT_TRUE(SaveDrawingFile(source.Path()));
  ResetDrawingDocument();
  const DrawingFileResult opened = OpenDrawingFile(source.Path());
  ASSERT_TRUE(opened) << opened.code << " " << opened.value;
  ASSERT_EQ(fontOf(Biblist::Find(u"LIB", u"SCHILD")), serif);

  for (const int32_t own : {serif, mono}) {
    SCOPED_TRACE(tirk::platform::Utf16ToUtf8(GetFontName(own)));
    ResetDrawingDocument();
    placeWithText(own);
    DrawingFileResult failure;
    ASSERT_EQ(InsertDrawingFile(source.Path(), 0, 0, 0, failure), 0) << failure.code;
    const bool same = own == serif;
    EXPECT_EQ(LENLIS(GetBiblistHead()), same ? 1 : 2);
    const std::vector<int32_t> placed = Placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(PlacedName(placed[1]), same ? u"SCHILD" : u"SCHILD_1");
    EXPECT_EQ(fontOf(Biblist::Find(u"LIB", u"SCHILD")), own);
    if (!same) {
      EXPECT_EQ(fontOf(Biblist::Find(u"LIB", u"SCHILD_1")), serif);
    }
  }
}

}  // namespace
