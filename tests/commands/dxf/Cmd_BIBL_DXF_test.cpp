#include "DxfCensus.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "commands/dxf/Cmd_BIBL_DXF.h"
#include "commands/HeadlessView.h"
#include "io/DrawingFileIO.h"
#include "kernel/kernel_state.h"
#include "kernel/undo_journal.h"
#include "params/Parameter.h"
#include "tests/app/MessageRecorder.h"

#include <gtest/gtest.h>

// The DXF import command's read step and placement: the file read into an
// import list and a private layer table, placed at a click as one undo
// group, or discarded with its layers.

namespace {

class DxfImportCommandTest : public DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    ASSERT_TRUE(SetPfad(36, folder_.Path().string()));
    std::ofstream(folder_ / "plan.dxf") << "0\nSECTION\n2\nENTITIES\n"
                                           "0\nLINE\n8\nNEU\n10\n1\n20\n2\n11\n4\n21\n6\n"
                                           "0\n3DFACE\n8\nNEU\n10\n1\n20\n2\n11\n2\n21\n2\n12\n2\n22\n3\n"
                                           "0\nENDSEC\n0\nEOF\n";
    FindParameter(5620)->SetText("plan.dxf");
  }
  // The elements of the drawing that are switched on.
  static int32_t ActiveCount() {
    int32_t n = 0;
    for (int32_t obj : ListValues(GETOBJLIS())) n += OBJAKTIV(obj);
    return n;
  }
  static std::string Census() {
    DxfCensus c;
    c.Take(GETOBJLIS());
    return c.Text();
  }
  TempDir folder_{"dxfin"};
};

}  // namespace

TEST_F(DxfImportCommandTest, TheImportWaitsAsideAndIsPlacedAtTheClickAsOneUndoGroup) {
  AddWall(0, 0, 0, 4, 0.3, 2.5, 0);
  const int32_t before = ElementCount();
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  // Read aside: neither the elements nor the layer are in the drawing yet.
  EXPECT_EQ(ElementCount(), before);
  EXPECT_LT(g_LayerTable.FindDescription(u"NEU"), 0);
  EXPECT_DOUBLE_EQ(command.Extents()[0], 1.0);
  EXPECT_DOUBLE_EQ(command.Extents()[4], 6.0);

  FindParameter(5627)->SetInt(1);
  UNDOINIT();
  command.Place(10, 20);
  EXPECT_EQ(ElementCount(), before + 2);
  EXPECT_GE(g_LayerTable.FindDescription(u"NEU"), 1);
  // The lower left corner at the click.
  const std::string census = Census();
  EXPECT_NE(census.find("element EFl NEU 1\nelement Poly NEU 1\n"), std::string::npos) << census;
  EXPECT_NE(census.find("bbox 10.000000 20.000000 0.000000 13.000000 24.000000 0.000000"), std::string::npos)
      << census;
  EXPECT_EQ(command.ImportList(), 0);

  UNDOEINGSTAT(0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ActiveCount(), before);
  EXPECT_LT(g_LayerTable.FindDescription(u"NEU"), 0);
}

TEST_F(DxfImportCommandTest, ResetDiscardsTheImportAndItsLayers) {
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  command.Reset();
  EXPECT_EQ(command.ImportList(), 0);
  EXPECT_EQ(command.State(), 0);
  EXPECT_EQ(ElementCount(), 0);
  EXPECT_LT(g_LayerTable.FindDescription(u"NEU"), 0);
}

TEST_F(DxfImportCommandTest, ABadFileReadsNothingAndAnEmptyNameSaysNothing) {
  std::ofstream(folder_ / "kaputt.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n";
  FindParameter(5620)->SetText("kaputt.dxf");
  Cmd_BIBL_DXF command;
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_EQ(command.ImportList(), 0);
  EXPECT_EQ(ElementCount(), 0);
  FindParameter(5620)->SetText("");
  ClearPendingError();
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_EQ(GetPendingErrorId(), 0);
}

TEST_F(DxfImportCommandTest, WhatTheReadLeftOutIsShownAndTheRestWaitsToBePlaced) {
  std::ofstream(folder_ / "gross.dxf") << "0\nSECTION\n2\nENTITIES\n"
                                          "0\nLINE\n10\n1\n20\n2\n11\n4\n21\n6\n"
                                          "0\nCIRCLE\n10\n0\n20\n0\n40\n1e155\n"
                                          "0\nENDSEC\n0\nEOF\n";
  FindParameter(5620)->SetText("gross.dxf");
  MessageRecorder boxes;
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("1 Elemente mit Koordinaten über 1e100 (das erste in Zeile 16)"),
            std::string::npos)
      << boxes.boxes[0].text;
  EXPECT_NE(command.ImportList(), 0);
}

TEST_F(DxfImportCommandTest, EveryKindOfImportIsDiscardedOrPlacedAndUndoneWhole) {
  // Outlines closed and open, meshes, faces and blocks: discarded, then
  // placed and undone, the stores stay sound.
  std::ofstream(folder_ / "alles.dxf")
      << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n"
         "0\nCIRCLE\n8\nK\n39\n3\n10\n0\n20\n0\n40\n2\n"
         "0\nARC\n8\nK\n39\n1\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n"
         "0\nARC\n8\nK\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n"
         "0\nLWPOLYLINE\n8\nK\n90\n3\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n42\n0.5\n10\n1\n20\n1\n"
         "0\nLINE\n8\nK\n39\n2\n10\n0\n20\n0\n11\n1\n21\n0\n"
         "0\nPOLYLINE\n8\nK\n70\n64\n0\nVERTEX\n10\n0\n20\n0\n30\n0\n70\n192\n0\nVERTEX\n10\n1\n20\n0\n30\n0\n70\n192\n"
         "0\nVERTEX\n10\n1\n20\n1\n30\n0\n70\n192\n0\nVERTEX\n70\n128\n71\n1\n72\n2\n73\n-3\n0\nSEQEND\n"
         "0\nINSERT\n8\nK\n2\nB\n10\n5\n20\n5\n70\n2\n71\n2\n44\n3\n45\n3\n"
         "0\nENDSEC\n0\nEOF\n";
  FindParameter(5620)->SetText("alles.dxf");
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  command.Reset();
  ASSERT_EQ(command.ReadFile(), 1);
  UNDOINIT();
  command.Place(0, 0);
  EXPECT_EQ(ActiveCount(), 10);  // five outlines, a mesh and an array of four
  UNDOEINGSTAT(0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ActiveCount(), 0);
  REDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ActiveCount(), 10);  // five outlines, a mesh and an array of four
  ResetDrawingDocument();
}

TEST_F(DxfImportCommandTest, SolidsAndPlacedSymbolsMoveWithTheImport) {
  std::ofstream(folder_ / "saeule.dxf")
      << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\nK\n39\n3\n10\n0\n20\n0\n40\n1\n"
         "0\nINSERT\n8\nK\n2\nB\n10\n4\n20\n0\n0\nENDSEC\n0\nEOF\n";
  FindParameter(5620)->SetText("saeule.dxf");
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  // The box of the column and the placed symbol's corners.
  EXPECT_NEAR(command.Extents()[0], -1.0, 1e-12);
  EXPECT_NEAR(command.Extents()[3], 5.0, 1e-12);
  EXPECT_NEAR(command.Extents()[5], 3.0, 1e-12);
  FindParameter(5627)->SetInt(1);
  command.Place(100, 200);
  const std::string census = Census();
  EXPECT_NE(census.find("bbox 100.000000 200.000000 0.000000 106.000000 202.000000 3.000000"), std::string::npos)
      << census;
}

TEST_F(DxfImportCommandTest, APlacementBeyondTheWindowEnlargesItAndOneInsideLeavesIt) {
  const double window[4] = {0, 0, 50, 25};
  std::copy(window, window + 4, CALLG.view.windows[0]);
  CALLG.view.windows[1][0] = 0;
  CALLG.view.windows[1][2] = -1;  // one window
  CALLG.view.windowNumber = 1;
  CALLG.view.aspect = 0.5;
  FindParameter(5627)->SetInt(1);
  // The import spans 3 by 4: at (10, 20) it stays inside.
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  command.Place(10, 20);
  EXPECT_EQ(std::vector<double>(CALLG.view.windows[0], CALLG.view.windows[0] + 4),
            std::vector<double>(window, window + 4));
  EXPECT_TRUE(services_.params.empty());
  // At (100, 200) it reaches to (103, 204): the window runs from the lower
  // of its own corner and the import's less 1, up to 205, twice as wide.
  ASSERT_EQ(command.ReadFile(), 1);
  command.Place(100, 200);
  EXPECT_EQ(std::vector<double>(CALLG.view.windows[0], CALLG.view.windows[0] + 4),
            (std::vector<double>{0, 0, 410, 205}));
  // Zoom level 0 and the new left and right edges, through the kernel's
  // parameter route.
  ASSERT_GE(services_.params.size(), 3u);
  EXPECT_EQ(services_.params[0], std::make_pair(10, 0.0));
  EXPECT_EQ(services_.params[1], std::make_pair(40, 0.0));
  EXPECT_EQ(services_.params[2], std::make_pair(41, 410.0));
}

namespace {
int32_t ChoosePlan(FileDialogRequest& request) {
  request.fileName = "Plan.DWG";
  return 1;
}
}  // namespace

// The name the bar's "Datei:" button chose keeps its extension, which tells
// the read step a DWG file from a DXF file.
TEST_F(DxfImportCommandTest, TheChosenFileKeepsItsExtension) {
  const FileDialogFn previous = SetFileDialog(ChoosePlan);
  HeadlessView view;
  Cmd_DLG_BIBL_DXF choose;
  choose.Start(view, 0, 0);
  SetFileDialog(previous);
  EXPECT_EQ(FindParameter(5620)->GetText(0), "Plan.DWG");
}

namespace {

// For each placed symbol of the drawing, in list order, its definition's
// library and symbol names and the points of its members' figures.
std::vector<std::string> WhatThePlacedSymbolsShow() {
  std::vector<std::string> shown;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (act <= 0 || cls != 2 || type != 6) continue;
    const int32_t symbol = DxfInput::PartsOf(cls, type, rec).symbol;
    std::u16string library, name;
    GetBibSymNames(symbol, library, name);
    std::string s = tirk::platform::Utf16ToUtf8(library + u"/" + name);
    for (int32_t m = GETATT(symbol, 17), member = 0; LISNEXT(m, member) != 0;) {
      GETOBJ(member, cls, type, act, rec);
      DxfInput::ForEachFigurePoint(DxfInput::PartsOf(cls, type, rec).figures, [&](int32_t point) {
        double p[3];
        PKTGET(point, p[0], p[1], p[2]);
        char text[96];
        std::snprintf(text, sizeof text, " (%g %g %g)", p[0], p[1], p[2]);
        s += text;
      });
    }
    shown.push_back(s);
  }
  return shown;
}

// The symbol names of the drawing's symbol definitions, in list order.
std::vector<std::u16string> SymbolDefinitionNames() {
  std::vector<std::u16string> names;
  for (int32_t cursor = GetBiblistHead(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    std::u16string library, name;
    GetBibSymNames(obj, library, name);
    names.push_back(name);
  }
  return names;
}

}  // namespace

// Two files whose blocks share a name, and one of them imported twice: each
// placed symbol shows its own file's block, also once the drawing is saved
// and opened again; the file imported twice brings its block once.
TEST_F(DxfImportCommandTest, BlocksOfOneNameKeepTheirOwnContents) {
  const auto file = [&](const char* name, const char* line) {
    std::ofstream(folder_ / name) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
                                  << "0\nLINE\n8\nMOEBEL\n" << line << "0\nENDBLK\n0\nENDSEC\n"
                                  << "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMOEBEL\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
                                  << "0\nENDSEC\n0\nEOF\n";
  };
  file("quer.dxf", "10\n0\n20\n0\n11\n1\n21\n0\n");
  file("hoch.dxf", "10\n0\n20\n0\n11\n0\n21\n2\n");
  Cmd_BIBL_DXF command;
  FindParameter(5627)->SetInt(2);
  for (const char* name : {"quer.dxf", "hoch.dxf", "quer.dxf"}) {
    FindParameter(5620)->SetText(name);
    ASSERT_EQ(command.ReadFile(), 1) << name;
    command.Place(0, 0);
  }
  const std::vector<std::string> shown = WhatThePlacedSymbolsShow();
  EXPECT_EQ(shown, (std::vector<std::string>{"DXF/TISCH (0 0 0) (1 0 0)", "DXF/TISCH_1 (0 0 0) (0 2 0)",
                                              "DXF/TISCH (0 0 0) (1 0 0)"}));
  int32_t definitions = 0;
  for (int32_t cursor = GetBiblistHead(), obj = 0; LISNEXT(cursor, obj) != 0;) ++definitions;
  EXPECT_EQ(definitions, 2);
  TempFile saved("tische", ".3d");
  ASSERT_TRUE(SaveDrawingFile(saved.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(ReadDrawingFile(saved.Path()));
  EXPECT_EQ(WhatThePlacedSymbolsShow(), shown);
}

// An import given up before it is placed, or one that brings no element,
// leaves the drawing's symbols as they were: its blocks are not saved with
// the drawing.
TEST_F(DxfImportCommandTest, ADiscardedImportTakesItsSymbolsWithIt) {
  std::ofstream(folder_ / "stuhl.dxf") << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
                                          "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
                                          "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
                                          "0\nENDSEC\n0\nEOF\n";
  std::ofstream(folder_ / "nurblock.dxf") << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTISCH\n10\n0\n20\n0\n30\n0\n"
                                             "0\nLINE\n10\n0\n20\n0\n11\n2\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  Cmd_BIBL_DXF command;
  FindParameter(5620)->SetText("stuhl.dxf");
  ASSERT_EQ(command.ReadFile(), 1);
  command.Place(0, 0);
  ASSERT_EQ(SymbolDefinitionNames(), std::vector<std::u16string>{u"STUHL"});
  // The same file again, and then a file of its own, given up.
  ASSERT_EQ(command.ReadFile(), 1);
  command.Reset();
  FindParameter(5620)->SetText("nurblock.dxf");
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_EQ(SymbolDefinitionNames(), std::vector<std::u16string>{u"STUHL"});
  std::ofstream(folder_ / "anders.dxf") << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
                                           "0\nLINE\n10\n0\n20\n0\n11\n3\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
                                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
                                           "0\nENDSEC\n0\nEOF\n";
  FindParameter(5620)->SetText("anders.dxf");
  ASSERT_EQ(command.ReadFile(), 1);
  command.Reset();
  EXPECT_EQ(SymbolDefinitionNames(), std::vector<std::u16string>{u"STUHL"});
  // Saved, the drawing holds the one symbol it places.
  TempFile saved("verworfen", ".3d");
  ASSERT_TRUE(SaveDrawingFile(saved.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(ReadDrawingFile(saved.Path()));
  EXPECT_EQ(SymbolDefinitionNames(), std::vector<std::u16string>{u"STUHL"});
}


// A block that holds only what makes no element (a POINT) makes no symbol,
// and its inserts place nothing, also from inside another block; what the
// rest of the file makes is placed, and the drawing it makes reads back as
// it was saved, with no placement of a symbol it does not hold.
TEST_F(DxfImportCommandTest, ABlockOfOnlyAPointPlacesNothingAndTheDrawingReadsBack) {
  std::ofstream(folder_ / "punkt.dxf") << "0\nSECTION\n2\nBLOCKS\n"
                                          "0\nBLOCK\n2\nPUNKT\n10\n0\n20\n0\n30\n0\n"
                                          "0\nPOINT\n8\nMOEBEL\n10\n1\n20\n1\n30\n0\n0\nENDBLK\n"
                                          "0\nBLOCK\n2\nSTUHL\n10\n0\n20\n0\n30\n0\n"
                                          "0\nINSERT\n8\nMOEBEL\n2\nPUNKT\n10\n5\n20\n5\n30\n0\n"
                                          "0\nLINE\n8\nMOEBEL\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n"
                                          "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                          "0\nINSERT\n8\nMOEBEL\n2\nPUNKT\n10\n0\n20\n0\n30\n0\n"
                                          "0\nINSERT\n8\nMOEBEL\n2\nSTUHL\n10\n2\n20\n0\n30\n0\n"
                                          "0\nLINE\n8\nMOEBEL\n10\n0\n20\n3\n11\n4\n21\n3\n"
                                          "0\nENDSEC\n0\nEOF\n";
  std::ofstream(folder_ / "nurpunkt.dxf") << "0\nSECTION\n2\nBLOCKS\n"
                                             "0\nBLOCK\n2\nPUNKT\n10\n0\n20\n0\n30\n0\n"
                                             "0\nPOINT\n10\n1\n20\n1\n30\n0\n0\nENDBLK\n"
                                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                             "0\nINSERT\n2\nPUNKT\n10\n0\n20\n0\n30\n0\n"
                                             "0\nENDSEC\n0\nEOF\n";
  MessageRecorder boxes;
  Cmd_BIBL_DXF command;
  FindParameter(5627)->SetInt(2);
  // Nothing but the insert of the point: nothing to place, no symbol kept.
  FindParameter(5620)->SetText("nurpunkt.dxf");
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_TRUE(SymbolDefinitionNames().empty());
  FindParameter(5620)->SetText("punkt.dxf");
  ASSERT_EQ(command.ReadFile(), 1);
  command.Place(0, 0);
  // One placement, of the block with the line; the point's block is none.
  const std::vector<std::string> shown = WhatThePlacedSymbolsShow();
  EXPECT_EQ(shown, (std::vector<std::string>{"DXF/STUHL (0 0 0) (1 0 0)"}));
  EXPECT_EQ(SymbolDefinitionNames(), std::vector<std::u16string>{u"STUHL"});
  const std::string census = Census();
  TempFile saved("punkt", ".3d");
  ASSERT_TRUE(SaveDrawingFile(saved.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(ReadDrawingFile(saved.Path()));
  EXPECT_EQ(WhatThePlacedSymbolsShow(), shown);
  EXPECT_EQ(Census(), census);
  EXPECT_TRUE(boxes.boxes.empty());
}
