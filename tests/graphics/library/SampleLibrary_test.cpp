// The sample libraries of samples/bibliothek are written by the program:
// doors, windows and furniture built here from solids and stored as the
// library commands store them, then compared with the files kept in the
// repository and opened again. With TIRK_WRITE_SAMPLES=1 in the
// environment the files are written anew instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/library/LibraryTestEnv.h"
#include "platform/codepage.h"

#include "tests/support/SamplesDir.h"

namespace {

namespace fs = std::filesystem;

// A box of a symbol: its corner and size.
struct Part {
  double x, y, z, dx, dy, dz;
};

struct SampleSymbol {
  const char16_t* name;
  std::vector<Part> parts;
  Punkt3D reference;
};

struct SampleLibrary {
  const char* file;
  const char16_t* library;
  const char16_t* layer;
  std::vector<SampleSymbol> symbols;
};

// Sizes in metres; each symbol's frame is the box around its parts, its
// reference point where it is set: the hinge side of a door, the middle of
// a window's sill, a table's corner.
const std::vector<SampleLibrary>& Libraries() {
  static const std::vector<SampleLibrary> libraries = {
      {"TUEREN.B3",
       u"TUEREN",
       u"Türen",
       {{u"T885", {{0, 0, 0, 0.06, 0.24, 2.01}, {0.945, 0, 0, 0.06, 0.24, 2.01}, {0, 0, 2.01, 1.005, 0.24, 0.06},
                   {0.06, 0.1, 0, 0.885, 0.04, 2.01}},
         Punkt3D(0, 0, 0)},
        {u"T1010", {{0, 0, 0, 0.06, 0.24, 2.135}, {1.07, 0, 0, 0.06, 0.24, 2.135}, {0, 0, 2.135, 1.13, 0.24, 0.06},
                    {0.06, 0.1, 0, 1.01, 0.04, 2.135}},
         Punkt3D(0, 0, 0)},
        {u"T2FL", {{0, 0, 0, 0.06, 0.24, 2.135}, {1.76, 0, 0, 0.06, 0.24, 2.135}, {0, 0, 2.135, 1.82, 0.24, 0.06},
                   {0.06, 0.1, 0, 0.849, 0.04, 2.135}, {0.911, 0.1, 0, 0.849, 0.04, 2.135}},
         Punkt3D(0, 0, 0)}}},
      {"FENSTER.B3",
       u"FENSTER",
       u"Fenster",
       {{u"F100", {{0, 0, 0, 1.0, 0.12, 0.06}, {0, 0, 1.14, 1.0, 0.12, 0.06}, {0, 0, 0.06, 0.06, 0.12, 1.08},
                   {0.94, 0, 0.06, 0.06, 0.12, 1.08}, {0.06, 0.05, 0.06, 0.88, 0.02, 1.08}},
         Punkt3D(0.5, 0, 0)},
        {u"F150", {{0, 0, 0, 1.5, 0.12, 0.06}, {0, 0, 1.14, 1.5, 0.12, 0.06}, {0, 0, 0.06, 0.06, 0.12, 1.08},
                   {1.44, 0, 0.06, 0.06, 0.12, 1.08}, {0.72, 0, 0.06, 0.06, 0.12, 1.08},
                   {0.06, 0.05, 0.06, 0.66, 0.02, 1.08}, {0.78, 0.05, 0.06, 0.66, 0.02, 1.08}},
         Punkt3D(0.75, 0, 0)}}},
      {"MOEBEL.B3",
       u"MOEBEL",
       u"Möbel",
       {{u"TISCH", {{0, 0, 0.72, 1.6, 0.9, 0.04}, {0.05, 0.05, 0, 0.06, 0.06, 0.72}, {1.49, 0.05, 0, 0.06, 0.06, 0.72},
                    {0.05, 0.79, 0, 0.06, 0.06, 0.72}, {1.49, 0.79, 0, 0.06, 0.06, 0.72}},
         Punkt3D(0, 0, 0)},
        {u"STUHL", {{0, 0, 0.44, 0.45, 0.45, 0.03}, {0, 0, 0, 0.04, 0.04, 0.44}, {0.41, 0, 0, 0.04, 0.04, 0.44},
                    {0, 0.41, 0, 0.04, 0.04, 0.9}, {0.41, 0.41, 0, 0.04, 0.04, 0.9}, {0, 0.41, 0.6, 0.45, 0.04, 0.3}},
         Punkt3D(0.225, 0, 0)},
        {u"BETT", {{0, 0, 0, 1.0, 2.1, 0.3}, {0.05, 0.05, 0.3, 0.9, 2.0, 0.15}, {0, 0, 0, 1.0, 0.05, 0.8}},
         Punkt3D(0, 0, 0)},
        {u"SCHRANK", {{0, 0, 0, 1.2, 0.6, 2.2}}, Punkt3D(0, 0, 0)}}},
  };
  return libraries;
}

class SampleLibraries : public LibraryTest {
 protected:
  // The library's symbols stored into the folder of path slot 5.
  void Make(const SampleLibrary& library) {
    const int32_t layer = AddLayer(library.layer, u"");
    for (const SampleSymbol& s : library.symbols) {
      int32_t elements = 0;
      Punkt3D lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9);
      for (const Part& p : s.parts) {
        const int32_t box = BoxElements(p.x, p.y, p.z, p.dx, p.dy, p.dz, layer);
        if (elements == 0)
          elements = box;
        else
          LISSPLICE(LASTCELL(elements), box);
        lo = Punkt3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Punkt3D(std::max(hi.x, p.x + p.dx), std::max(hi.y, p.y + p.dy), std::max(hi.z, p.z + p.dz));
      }
      ASSERT_EQ(Store(library.library, s.name, elements, lo, hi, s.reference), 0);
    }
  }
};

TEST_F(SampleLibraries, DoorsWindowsAndFurnitureAreWhatTheProgramWritesAndOpenAgain) {
  const fs::path kept = fs::path(TIRK_SAMPLES_DIR) / "bibliothek";
  const char* write = std::getenv("TIRK_WRITE_SAMPLES");
  if (write && std::string(write) == "1") {
    fs::create_directories(kept);
    for (const SampleLibrary& l : Libraries()) fs::remove(kept / l.file);
    SetPfad(5, kept.string());
    for (const SampleLibrary& l : Libraries()) Make(l);
    return;
  }
  for (const SampleLibrary& l : Libraries()) Make(l);
  for (const SampleLibrary& l : Libraries()) {
    EXPECT_TRUE(Slurp(LibraryPath(std::string(l.file).substr(0, std::string(l.file).size() - 3))) ==
                Slurp(kept / l.file))
        << (kept / l.file) << " is not what the program writes now";
  }

  // The kept libraries open: every symbol with its frame and its parts.
  ResetDrawingDocument();
  Biblist::Clear();
  SetPfad(5, kept.string());
  for (const SampleLibrary& l : Libraries()) {
    std::vector<std::u16string> names;
    for (const SampleSymbol& s : l.symbols) names.push_back(s.name);
    EXPECT_EQ(Library().ListSymbols(kept / l.file), names);
    for (const SampleSymbol& s : l.symbols) {
      int32_t definition = 0;
      ASSERT_EQ(Library().LoadSymbol(l.library, s.name, definition), 0) << tirk::platform::Utf16ToUtf8(s.name);
      int32_t lower = 0, upper = 0, base = 0, members = 0;
      GETBSYMB(definition, lower, upper, base, members);
      EXPECT_EQ(LENLIS(members), static_cast<int32_t>(s.parts.size()));
      Punkt3D ref;
      PktMemGetPunkt(base, ref);
      EXPECT_DOUBLE_EQ(ref.x, s.reference.x);
    }
  }
  EXPECT_GE(g_LayerTable.FindName(u"Möbel"), 0) << "the symbols' layers come with them";
}

}  // namespace
