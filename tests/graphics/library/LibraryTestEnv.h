#pragma once
// What the symbol library tests share: the drawing-file test's kernel and
// model, the screen's kinds and walks, the program's line-type table, and
// a library folder of the test's own in path slot 5.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/PathTable.h"
#include "graphics/DrawServices.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingTestEnv.h"
#include "io/library/Bibliothek3D.h"
#include "kernel/element_list.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "store/PktMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "support/TempFile.h"

class LibraryMessages : public DrawServices {
 public:
  void ShowMessageBox(const std::string& text, const std::string&) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class LibraryTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InitScreenKinds();
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    previous_ = SetDrawServices(&messages_);
    GetDrawingParameters().SetInt(5986, 1);  // layers by number
    savedFolder_ = GetPfad(5);
    SetPfad(5, folder_.Path().string());
  }
  void TearDown() override {
    SetPfad(5, savedFolder_);
    SetDrawServices(previous_);
    SetLineTypeServices(nullptr);
    DrawingFileTest::TearDown();
  }

  Bibliothek3D& Library() { return ProgramLibrary(); }
  std::filesystem::path LibraryPath(const std::string& name) const { return folder_.Path() / (name + ".B3"); }

  // A box solid on the layer with a marker at its corner: the elements of
  // a symbol (not in the drawing's list).
  int32_t BoxElements(double x, double y, double z, double dx, double dy, double dz, int32_t layer) {
    const int32_t solid = AddSolid(x, y, z, dx, dy, dz, layer);
    int32_t drawing = SETOBJLIS(0);
    REMLIS(drawing, solid);
    SETOBJLIS(drawing);
    return LISPUSH(0, solid);
  }

  // Stores a symbol of the elements with the frame and reference point given.
  int32_t Store(const std::u16string& library, const std::u16string& symbol, int32_t elements, Punkt3D lo,
                Punkt3D hi, Punkt3D ref, int32_t attributes = 0) {
    const int32_t a = PktMemNew(lo.x, lo.y, lo.z), b = PktMemNew(hi.x, hi.y, hi.z), c = PktMemNew(ref.x, ref.y, ref.z);
    return Library().StoreSymbol(library, symbol, a, b, c, elements, attributes);
  }
  int32_t StoreBox(const std::u16string& library, const std::u16string& symbol, double size = 1.0) {
    return Store(library, symbol, BoxElements(0, 0, 0, size, size, size, 0), Punkt3D(0, 0, 0),
                 Punkt3D(size, size, size), Punkt3D(0, 0, 0));
  }

  // Little-endian words of a file.
  static std::vector<int32_t> Words(const std::string& bytes) {
    std::vector<int32_t> w(bytes.size() / 4);
    std::memcpy(w.data(), bytes.data(), w.size() * 4);
    return w;
  }

  TempDir folder_{"library"};
  LibraryMessages messages_;
  DrawServices* previous_ = nullptr;
  std::string savedFolder_;
};
