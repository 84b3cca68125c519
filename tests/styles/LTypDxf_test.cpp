#include "styles/LTypDxf.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "NamedPattern.h"

#include "graphics/LMSymbol.h"
#include "io/DxfGroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// Line types in DXF: the names of an export, the LTYPE entries as the text
// of a DXF file, and the patterns that a DXF file's definitions make.

namespace {

class LTypDxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLineTypeTable();
    LTypTable& t = GetLTypTable();
    t.InitBuiltins();
    // Numbers 33 to 39, then KANTE at 40.
    for (char16_t c = u'A'; c < u'A' + 7; ++c) {
      const char16_t name[] = {u'P', c, 0};
      t.Add(NamedPattern(name, {0.2, 0.1}));
    }
    t.Add(NamedPattern(u"KANTE", {0.8, 0.2}));
    LTypTableRefresh();
    LTypDxfNamesInit();
  }
  void TearDown() override {
    GetLTypTable().InitBuiltins();
    LTypTableRefresh();
    LTypDxfNamesInit();
  }
  static std::string Entry(int32_t number, int32_t format) {
    DxfGroups dxf(format, 0x20);
    LTypWriteDxfEntry(dxf, number);
    return dxf.Text();
  }
};

}  // namespace

TEST_F(LTypDxfTest, EachNumberHasItsExportNameAndTheMappingFileRenamesTheFixedSlots) {
  const struct {
    int32_t number;
    const char16_t* name;
  } names[] = {{1, u"CONTINUOUS"}, {2, u"GESTRICHELT"}, {12, u"VERDECKTX2"}, {25, u"RAND2"}, {26, u"LINIENTYP26"},
               {32, u"LINIENTYP32"}, {40, u"KANTE"}, {0, u"CONTINUOUS"}, {41, u"CONTINUOUS"}};
  for (const auto& n : names) EXPECT_EQ(LTypDxfName(n.number), n.name) << n.number;

  LTypSetDxfName(0, u"ERSTER");
  LTypSetDxfName(4, u"ByBlock");
  LTypSetDxfName(5, u"bylayer");
  LTypSetDxfName(1, u"DASHED");
  LTypSetDxfName(32, u"HINTER");
  LTypSetDxfName(8, u"EIN_NAME_DER_LAENGER_IST_ALS_EINUNDDREISSIG");
  EXPECT_EQ(LTypDxfName(1), u"CONTINUOUS");
  EXPECT_EQ(LTypDxfName(2), u"DASHED");
  EXPECT_EQ(LTypDxfName(5), u"GETRENNT");
  EXPECT_EQ(LTypDxfName(6), u"PUNKT");
  EXPECT_EQ(LTypDxfName(9), u"EIN_NAME_DER_LAENGER_IST_ALS_EI");
  EXPECT_EQ(LTypDxfName(33), u"PA");
  // The next export starts from the defaults again.
  LTypDxfNamesInit();
  EXPECT_EQ(LTypDxfName(2), u"GESTRICHELT");
}

TEST_F(LTypDxfTest, AnEntryListsTheDashesAndGapsOfItsPattern) {
  EXPECT_EQ(Entry(2, 1),
            "  0\nLTYPE\n  2\nGESTRICHELT\n 70\n    64\n  3\n???\n 72\n    65\n"
            " 73\n     2\n 40\n0.400000\n 49\n0.300000\n 49\n-0.100000\n");
  // Above format 1: a handle, the subclass markers and a 74 after each 49.
  EXPECT_EQ(Entry(40, 2),
            "  0\nLTYPE\n  5\n20\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nKANTE\n"
            " 70\n    64\n  3\n???\n 72\n    65\n 73\n     2\n 40\n1.000000\n 49\n0.800000\n 74\n     0\n"
            " 49\n-0.200000\n 74\n     0\n");
  EXPECT_EQ(Entry(1, 1), "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n    64\n  3\n???\n 72\n    65\n 73\n     0\n 40\n0.000000\n");
  EXPECT_EQ(Entry(0, 1), "");
  EXPECT_EQ(Entry(41, 1), "");

  // A symbol between the dash and the gap is left out.
  LMProgramReset(nullptr, 0);
  const double a[2] = {0, 0}, b[2] = {0, 0.1};
  LMProgramPutLine(a, b);
  LMProgramPutByte(0);
  LMSymbolRef tick(new GraphikOutput::LMSymbol(LMProgramGetSize()));
  LMProgramCopyTo(tick->Program());
  LinienMuster p;
  p.SetName(u"ZAUN");
  p.elements[0] = {1, 0.5, {}};
  p.elements[1] = {2, 0.0, tick};
  p.elements[2] = {0, 0.2, {}};
  p.elementCount = 3;
  p.Finish();
  const int32_t number = GetLTypTable().Add(p) + 1;
  LTypDxfNamesInit();
  EXPECT_EQ(Entry(number, 1),
            "  0\nLTYPE\n  2\nZAUN\n 70\n    64\n  3\n???\n 72\n    65\n"
            " 73\n     2\n 40\n0.700000\n 49\n0.500000\n 49\n-0.200000\n");
}

TEST_F(LTypDxfTest, ADefinitionMakesOrReplacesAPatternByName) {
  LTypTable& t = GetLTypTable();
  const int32_t count = t.count;
  const double twenty[20] = {0.5, -0.1, 0.5, -0.1, 0.5, -0.1, 0.5, -0.1, 0.5, -0.1,
                             0.5, -0.1, 0.5, -0.1, 0.5, -0.1, 0.5, -0.1, 0.5, -0.1};
  const double gapFirst[2] = {-0.1, 0.5};
  const double notANumber[2] = {0.5, -std::numeric_limits<double>::infinity()};
  EXPECT_EQ(LTypFromDxf(twenty, 20, u"LANG"), 1);
  EXPECT_EQ(LTypFromDxf(twenty, 1, u"KURZ"), 1);
  EXPECT_EQ(LTypFromDxf(gapFirst, 2, u"LUECKE"), 1);
  EXPECT_EQ(LTypFromDxf(notANumber, 2, u"UNENDLICH"), 1);
  const double huge[2] = {0.5, -2e5};
  EXPECT_EQ(LTypFromDxf(huge, 2, u"RIESIG"), 1);
  EXPECT_EQ(t.count, count);

  const double kante[2] = {0.5, -0.25};
  EXPECT_EQ(LTypFromDxf(kante, 2, u"kante"), 40);
  EXPECT_EQ(t.count, count);
  const LinienMuster* p = t.At(39);
  ASSERT_EQ(p->elementCount, 2);
  EXPECT_EQ(p->elements[0].kind, 1);
  EXPECT_EQ(p->elements[0].value, 0.5);
  EXPECT_EQ(p->elements[1].kind, 0);
  EXPECT_EQ(p->elements[1].value, 0.25);
  EXPECT_DOUBLE_EQ(p->period, 0.75);

  const double dashDot[4] = {0.5, -0.1, 0.0, -0.1};
  EXPECT_EQ(LTypFromDxf(dashDot, 4, u"STRICHPUNKT_DXF"), count + 1);
  EXPECT_EQ(t.Find(u"STRICHPUNKT_DXF"), count);
  EXPECT_EQ(GetLinienMusterCount(), count + 1);
}
