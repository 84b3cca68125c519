// The numbers of anonymous library symbols: kept, shifted above the
// drawing's during a merge, and still counted after it; which symbols count
// as imported.
#include <gtest/gtest.h>

#include <string>

#include "model/ALayerTabelle.h"
#include "model/AoBibSym.h"
#include "model/LayerSavedState.h"
#include "model/Biblist.h"
#include "model/ModelObjectEnv.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

std::u16string Renumbered(const char16_t* name, const char16_t* description) {
  std::u16string d = description;
  RenumberSymbolName(name, d);
  return d;
}

TEST(SymbolNumbers, AMergeShiftsAboveTheHighestAndItsNumbersStayCounted) {
  ResetSymbolNumbers();
  EXPECT_EQ(Renumbered(u"*U", u"7"), u"7");
  EXPECT_EQ(Renumbered(u"*U", u"3"), u"3");
  EXPECT_EQ(HighestSymbolNumber(), 7);
  BeginSymbolMerge();
  EXPECT_EQ(Renumbered(u"*", u"1"), u"9");
  EXPECT_EQ(Renumbered(u"*", u"5"), u"13");
  EXPECT_EQ(Renumbered(u"*", u"4a"), u"12") << "what follows the digits goes";
  EXPECT_EQ(Renumbered(u"TUER", u"5"), u"5") << "a named symbol keeps its description";
  EXPECT_EQ(Renumbered(u"*", u"x"), u"x");
  EXPECT_EQ(HighestSymbolNumber(), 13);
  EndSymbolMerge();
  // A second drawing merged later gets numbers above the first one's.
  EXPECT_EQ(HighestSymbolNumber(), 13);
  BeginSymbolMerge();
  EXPECT_EQ(Renumbered(u"*", u"1"), u"15");
  EndSymbolMerge();
  EXPECT_EQ(Renumbered(u"*", u"2"), u"2") << "outside a merge nothing moves";
  ResetSymbolNumbers();
  EXPECT_EQ(HighestSymbolNumber(), -1);
}

// A number beyond the numbers handed out is no group number, nor is one a
// merge would move beyond them: such a symbol keeps its name, and the
// merges after it still move the numbers they can.
TEST(SymbolNumbers, NumbersBeyondTheLastOneKeepTheirNames) {
  ResetSymbolNumbers();
  EXPECT_EQ(Renumbered(u"*U", u"99999999999"), u"99999999999");
  EXPECT_EQ(Renumbered(u"*U", u"-99999999999"), u"-99999999999");
  EXPECT_EQ(HighestSymbolNumber(), -1);
  EXPECT_EQ(Renumbered(u"*U", u"2147483600"), u"2147483600");
  EXPECT_EQ(HighestSymbolNumber(), 2147483600);
  BeginSymbolMerge();
  EXPECT_EQ(Renumbered(u"*", u"46"), u"2147483647");
  EXPECT_EQ(Renumbered(u"*", u"47"), u"47") << "moved it would lie beyond the last number";
  EXPECT_EQ(HighestSymbolNumber(), 2147483647);
  EndSymbolMerge();
  // Above the last number nothing can be moved, and the next merge's base
  // does not wrap round into the negative numbers.
  BeginSymbolMerge();
  EXPECT_EQ(Renumbered(u"*", u"0"), u"0");
  EXPECT_EQ(Renumbered(u"*", u"7"), u"7");
  EXPECT_EQ(HighestSymbolNumber(), 2147483647);
  EndSymbolMerge();
  ResetSymbolNumbers();
}

class ImportedSymbols : public ModelObjectTest {};

TEST_F(ImportedSymbols, AnonymousDxfAndXrefSymbolsCountAsImported) {
  for (const auto& [name, imported] : {std::pair{u"*U", 1}, {u"xref", 1}, {u"Dxf", 1}, {u"DXFS", 0}, {u"TUER", 0}}) {
    Ao::BibSym s;
    MemPutWString(s.name, name);
    MemPutWString(s.description, u"1");
    s.lower = PktMemNew(0, 0, 0);
    s.upper = PktMemNew(1, 1, 1);
    s.base = PktMemNew(0, 0, 0);
    const int32_t obj = s.Insert();
    EXPECT_EQ(IsImportedSymbol(obj), imported) << std::string(name[0] == u'*' ? "*U" : "named");
  }
  Biblist::Clear();
}

// A symbol that goes releases the layer set and the layer-state block kept
// with it: every saved layer record with its texts, the array and the
// headers; empty entries of the array are skipped. The word store's top
// only grows while nothing comes back: symbols made and released again and
// again leave it where the first one left it.
TEST_F(ImportedSymbols, ASymbolThatGoesFreesItsStoredLayersAndLayerStates) {
  const auto makeAndRelease = [] {
    Ao::BibSym s;
    MemPutWString(s.name, u"TUER");
    MemPutWString(s.description, u"1");
    ALayer a;
    a.name = u"3";
    a.description = u"Waende";
    ALayer b;
    b.name = u"17";
    const int32_t entries[3] = {tirk::model::SaveLayerState(a), 0, tirk::model::SaveLayerState(b)};
    const int32_t header[2] = {3, MemPutBytes(entries, sizeof entries)};
    s.layerTable = MemPutBytes(header, sizeof header);
    const int32_t triple[3] = {7, 8, MemPutBytes(entries, 8)};
    s.layerState = MemPutBytes(triple, sizeof triple);
    const int32_t obj = s.Insert();
    BibSymAddRef(obj);
    FREEBIBSYM(obj, 0);
  };
  makeAndRelease();
  int32_t reserved = 0, usedBefore = 0, usedAfter = 0;
  MemStats(reserved, usedBefore);
  for (int i = 0; i < 20; ++i) makeAndRelease();
  MemStats(reserved, usedAfter);
  EXPECT_EQ(usedAfter, usedBefore) << "the stored blocks must go with the symbol";
  // The table the release runs on is not touched.
  ALayerTabelle scratch;
  scratch.FreeSnapshot(0);
  EXPECT_EQ(scratch.GetLayerCount(), 1);
  Biblist::Clear();
}

}  // namespace
