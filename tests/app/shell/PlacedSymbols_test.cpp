// Placed library symbols on the program's document: opened, saved and
// opened again through Datei > Öffnen and Speichern, with the program's
// kernel and drawing services.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/ViewServices.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoBibQuad.h"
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

class SymbolDrawingView : public OrvEingabe {
 public:
  void ClientSize(int32_t& w, int32_t& h) override {
    w = 200;
    h = 100;
  }
};

// The kernel's stores for the program's drawing model.
struct SymbolDrawingStores {
  SymbolDrawingStores() {
    tirk::store::SetStoreFatalHook(storetest::ThrowFault);
    tirk::store::SetStoreTempFileHook(storetest::MakeSwapFile);
    storetest::RestartStores(storetest::DefaultBudget());
  }
  ~SymbolDrawingStores() {
    storetest::EndStores();
    tirk::store::SetStoreTempFileHook(nullptr);
    tirk::store::SetStoreFatalHook(nullptr);
  }
};

class PlacedSymbols : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    SetKernelServices(&kernel);
    SetDrawServices(&draw);
    view = std::make_unique<SymbolDrawingView>();
    view->CreateOutput();
    OrvEingabe::SetActive(view.get());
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
    OrvEingabe::SetActive(nullptr);
    view.reset();
    SetDrawServices(nullptr);
    SetKernelServices(nullptr);
    DocTest::TearDown();
    FreeParamDescs();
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

  SymbolDrawingStores stores;
  KeptLineTypeServices lineTypes;
  StyleTableServices* styles = nullptr;
  ViewKernelServices kernel;
  ViewDrawServices draw;
  std::unique_ptr<SymbolDrawingView> view;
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

}  // namespace
