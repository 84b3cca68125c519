// Placed library symbols on the program's document: opened, saved and
// opened again through Datei > Öffnen and Speichern, with the program's
// kernel and drawing services.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "ViewDocTest.h"
#include "app/shell/ViewServices.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "io/DrawingParameters.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoMarker.h"
#include "model/Biblist.h"
#include "params/Parameter.h"
#include "params/ParamRegistry.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "params/RegisterParameters.h"
#include "store/StoreTestEnv.h"
#include "styles/Stil_Text.h"
#include "kernel/style_tables.h"
#include "support/ProgramLineTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class PlacedSymbols : public ViewDocTest<> {
 protected:
  void SetUp() override {
    ViewDocTest::SetUp();
    InitScreenKinds();
    // The program's line types and style lists, which its drawings carry.
    InstallProgramLineTypes();
    styles = SetStyleTableServices(nullptr);
    InstallStyleTables();
    drawing = std::make_unique<OrvFile>(host, std::make_unique<KernelDrawingModel>());
  }
  void TearDown() override {
    drawing.reset();
    ResetDrawingDocument();
    GetLTypTable().InitBuiltins();
    SetStyleTableServices(styles);
    ViewDocTest::TearDown();
  }

  // The placed symbols of the drawing.
  static std::vector<int32_t> Placements() {
    std::vector<int32_t> found;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == 2 && e.type == 6 && e.act > 0) found.push_back(obj);
    }
    return found;
  }
  int Told(const std::string& part) const {
    int n = 0;
    for (const auto& b : messages.boxes) n += b.text.find(part) != std::string::npos;
    return n;
  }

  storetest::HookedStores stores;
  KeptLineTypeServices lineTypes;
  StyleTableServices* styles = nullptr;
  std::unique_ptr<OrvFile> drawing;
};

// A placement whose symbol the drawing does not hold (the file names
// "TISCH"/"Esstisch", its only symbol is "MOEBEL"/"TISCH") stays in the
// drawing and in every save, written with the names it was read with; the
// user is told once when the drawing opens, not at the save's read-back.
TEST_F(PlacedSymbols, APlacementWithoutItsSymbolIsKeptThroughSaveAndOpen) {
  const std::string first = Path("tisch.3d"), second = Path("tisch2.3d");
  std::filesystem::copy_file(std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "seed-every-kind.3d", first);
  ASSERT_TRUE(drawing->OnOpenDocument(first)) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
  const std::string missing = "Symbol TISCH/Esstisch existiert nicht";
  EXPECT_EQ(Told(missing), 1);
  const std::vector<int32_t> placed = Placements();
  ASSERT_EQ(placed.size(), 1u);
  {
    int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
    GETBIBQ(ReadObj(placed[0]).rec, layer, symbol, corners, attached);
    EXPECT_EQ(symbol, 0);
  }

  drawing->SetModifiedFlag(1);
  ASSERT_TRUE(drawing->DoFileSave());
  EXPECT_EQ(Told(missing), 1) << "the save's read-back tells nothing";
  EXPECT_EQ(Placements().size(), 1u);
  const std::string saved = TempFolders::Read(first);
  const std::u16string name = u"Esstisch";
  EXPECT_NE(saved.find(std::string(reinterpret_cast<const char*>(name.data()), 2 * name.size())), std::string::npos);

  ASSERT_TRUE(drawing->OnOpenDocument(first));
  EXPECT_EQ(Told(missing), 2);
  EXPECT_EQ(Placements().size(), 1u);
  ASSERT_TRUE(drawing->OnSaveDocument(second));
  EXPECT_TRUE(TempFolders::Read(second) == saved);
  ASSERT_EQ(Placements().size(), 1u);

  // A copy keeps the names too.
  ADDOBJ(KOPOBJ(Placements()[0]));
  ASSERT_TRUE(drawing->OnSaveDocument(second));
  EXPECT_EQ(Placements().size(), 2u);
}

// A drawing of one placed symbol, "MOEBEL"/"TISCH" (a marker its member),
// as the drawing writer writes it.
void WriteDrawingWithASymbol(const std::string& path) {
  ResetDrawingDocument();
  int32_t marker = 0;
  PUTMARKER(marker, 0, 0, 1, 1, PktMemNew(0.5, 0.5, 0.5), 0.5);
  Ao::BibSym s;
  MemPutWString(s.name, u"MOEBEL");
  MemPutWString(s.description, u"TISCH");
  s.lower = PktMemNew(0, 0, 0);
  s.upper = PktMemNew(1, 1, 1);
  s.base = PktMemNew(0, 0, 0);
  s.members = LISPUSH(0, marker);
  const int32_t symbol = s.Insert();
  int32_t corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] =
        PktMemNew(4.0 + (i == 1 || i == 2 || i == 5 || i == 6), (i == 2 || i == 3 || i == 6 || i == 7), i >= 4);
  int32_t placed = 0;
  PUTBIBQUAD(placed, 0, 5, 6, symbol, corners, 0);
  ADDOBJ(placed);
  ASSERT_TRUE(SaveDrawingFile(path));
  ResetDrawingDocument();
}

// A drawing of one marker.
void WriteDrawingWithAMarker(const std::string& path) {
  ResetDrawingDocument();
  int32_t marker = 0;
  PUTMARKER(marker, 0, 0, 1, 1, PktMemNew(1, 2, 0), 0.5);
  ADDOBJ(marker);
  ASSERT_TRUE(SaveDrawingFile(path));
  ResetDrawingDocument();
}

// Another drawing with a placed symbol inserted into the drawing (the
// library menu's 3D drawing insertion), then taken back: the drawing is
// saved as it was before, without the symbol the insertion brought; done
// again, the symbol is saved with its placement; and taken back again. A
// deleted placement's symbol is not saved either.
TEST_F(PlacedSymbols, AnUndoneInsertionLeavesNoSymbolInTheSavedDrawing) {
  WriteDrawingWithASymbol(Path("tisch.3d"));
  WriteDrawingWithAMarker(Path("plan.3d"));
  UNDOINIT();
  RegisterTableCommands(view->Manager(), {1287, 1020, 1021, 1251});
  ASSERT_TRUE(drawing->OnOpenDocument(Path("plan.3d")));
  // The file to insert, placed as it was drawn.
  SetPfad(17, dir);
  FindParameter(5194)->SetText("tisch");
  FindParameter(5196)->SetInt(3);
  GetDrawingParameters().SetInt(5986, 1);
  ASSERT_TRUE(drawing->SaveCopyTo(Path("opened.3d")));
  const std::string opened = TempFolders::Read(Path("opened.3d"));

  view->Manager().Execute(*view, 1287, 0);
  view->Manager().InputPoint(*view, 0, 0, 0);
  ASSERT_EQ(Placements().size(), 1u);
  ASSERT_GT(Biblist::Find(u"MOEBEL", u"TISCH"), 0);
  ASSERT_TRUE(drawing->SaveCopyTo(Path("inserted.3d")));
  const std::string inserted = TempFolders::Read(Path("inserted.3d"));

  const struct {
    int32_t command;
    const std::string& saved;
  } steps[] = {{1020, opened}, {1021, inserted}, {1020, opened}};
  for (const auto& step : steps) {
    view->Manager().Execute(*view, step.command, 0);
    ASSERT_TRUE(drawing->SaveCopyTo(Path("step.3d")));
    EXPECT_TRUE(TempFolders::Read(Path("step.3d")) == step.saved) << step.command;
    EXPECT_EQ(Placements().size(), step.command == 1021 ? 1u : 0u) << step.command;
  }

  // Inserted again and its placement deleted (marked in a window): the
  // symbol is not saved either; the deletion undone, it is.
  constexpr int32_t kCtrl = 2;
  view->Manager().Execute(*view, 1021, 0);
  ASSERT_EQ(Placements().size(), 1u);
  SETFENSTER(-5.0, -5.0, 15.0, 15.0);
  view->Manager().Execute(*view, 1251, 0);
  view->Manager().InputPoint(*view, -2, -2, kCtrl);
  view->Manager().InputPoint(*view, 8, 3, 0);
  view->Manager().InputKey(*view, kCodeF1);
  ASSERT_TRUE(Placements().empty());
  const std::u16string library = u"MOEBEL";
  const std::string name(reinterpret_cast<const char*>(library.data()), 2 * library.size());
  ASSERT_TRUE(drawing->SaveCopyTo(Path("step.3d")));
  EXPECT_EQ(TempFolders::Read(Path("step.3d")).find(name), std::string::npos);
  view->Manager().Execute(*view, 1020, 0);
  ASSERT_EQ(Placements().size(), 1u);
  ASSERT_TRUE(drawing->SaveCopyTo(Path("step.3d")));
  EXPECT_NE(TempFolders::Read(Path("step.3d")).find(name), std::string::npos);
}

// A placement refused because the library has no such symbol changes
// nothing and leaves the drawing unchanged for the program, so that
// closing it asks nothing; an insertion that is done marks it.
TEST_F(PlacedSymbols, ARefusedPlacementLeavesTheDrawingUnchanged) {
  WriteDrawingWithASymbol(Path("tisch.3d"));
  WriteDrawingWithAMarker(Path("plan.3d"));
  UNDOINIT();
  RegisterTableCommands(view->Manager(), {1282, 1287});
  ASSERT_TRUE(drawing->OnOpenDocument(Path("plan.3d")));
  ASSERT_FALSE(drawing->IsModified());
  FindParameter(5057)->SetText("MOEBEL");
  FindParameter(5058)->SetText("SCHRANK");
  view->Manager().Execute(*view, 1282, 0);
  view->Manager().InputPoint(*view, 0, 0, 0);
  EXPECT_EQ(Told("Symbol SCHRANK existiert nicht"), 1);
  EXPECT_TRUE(Placements().empty());
  EXPECT_FALSE(drawing->IsModified());

  SetPfad(17, dir);
  FindParameter(5194)->SetText("tisch");
  FindParameter(5196)->SetInt(3);
  GetDrawingParameters().SetInt(5986, 1);
  view->Manager().Execute(*view, 1287, 0);
  view->Manager().InputPoint(*view, 0, 0, 0);
  EXPECT_EQ(Placements().size(), 1u);
  EXPECT_TRUE(drawing->IsModified());
}

}  // namespace
