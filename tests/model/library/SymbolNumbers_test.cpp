// The numbers of anonymous library symbols: kept, shifted above the
// drawing's during a merge, and still counted after it; which symbols count
// as imported.
#include <gtest/gtest.h>

#include <string>

#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/ModelObjectEnv.h"
#include "store/KernelText.h"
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

}  // namespace
