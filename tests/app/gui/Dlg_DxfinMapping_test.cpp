#include "app/gui/dxf/Dlg_DxfinMapping.h"

#include "app/ErrorReport.h"
#include "app/gui/WxIds.h"
#include "commands/dxf/DxfInput.h"
#include "commands/dxf/DxfReadDriver.h"
#include "commands/dxf/DxfTestEnv.h"
#include "params/gui/WxTestSupport.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

// The mapping dialog of the DXF import over a real read: its grids show
// what the file used, and what is typed into them holds for the second pass.

namespace {

std::string G(std::initializer_list<std::pair<const char*, const char*>> groups) {
  std::string s;
  for (const auto& [code, value] : groups) s += std::string(code) + "\n" + value + "\n";
  return s;
}

// Pen and line type of the first figure of the drawing's first polygon.
std::pair<int32_t, int32_t> FirstLinePen() {
  const auto pens = dxfdriver::LinePens();
  return pens.empty() ? std::pair<int32_t, int32_t>{0, 0} : pens.front();
}

struct Seen {
  wxString title;
  int lineTypeRows = -1, fontRows = -1, colourRows = -1;
  wxString lineType1, lineType2, font1, font2, colour1, colour2, colour2After, header;
  bool gridsInPlace = false;
};
Seen g_seen;
bool g_confirm = true;

int RunDialog() {
  auto* d = new Dlg_DxfinMapping(nullptr);
  g_seen.title = d->GetTitle();
  Dlg_DxfinMapping::XGridLTypen* lt = d->LineTypeGrid();
  Dlg_DxfinMapping::XGridFonts* fonts = d->FontGrid();
  Dlg_DxfinMapping::XGridFarben* colours = d->ColourGrid();
  g_seen.lineTypeRows = lt->GetNumberRows();
  g_seen.fontRows = fonts->GetNumberRows();
  g_seen.colourRows = colours->GetNumberRows();
  g_seen.lineType1 = lt->GetCellValue(0, 0);
  g_seen.lineType2 = lt->GetCellValue(0, 1);
  g_seen.font1 = fonts->GetCellValue(0, 0);
  g_seen.font2 = fonts->GetCellValue(0, 1);
  g_seen.colour1 = colours->GetCellValue(0, 0);
  g_seen.colour2 = colours->GetCellValue(0, 1);
  g_seen.header = lt->GetColLabelValue(0) + "|" + lt->GetColLabelValue(1);
  // The grids stand where the template puts them: line types and fonts on
  // the left, one above the other, colours on the right.
  g_seen.gridsInPlace = lt->GetPosition().y < fonts->GetPosition().y &&
                        colours->GetPosition().x > lt->GetPosition().x + lt->GetSize().x / 2 &&
                        lt->IsCellEditControlEnabled() == false && lt->IsReadOnly(0, 0) && !lt->IsReadOnly(0, 1) &&
                        colours->IsReadOnly(0, 0) && !colours->IsReadOnly(0, 1);
  // Typed: DXF red becomes colour 9, DASHED line type 4; a text is not taken.
  colours->SetCellValue(0, 1, "9");
  colours->SetCellValue(0, 1, "neun");
  lt->SetCellValue(0, 1, "4");
  fonts->SetCellValue(0, 1, "x");
  g_seen.colour2After = colours->GetCellValue(0, 1);
  d->Destroy();
  Settle();
  return g_confirm ? 1 : 0;
}

class DlgDxfinMappingTest : public DxfTest {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    DxfTest::SetUp();
    DxfInput::SetMappingDialog(RunDialog);
    g_seen = Seen{};
  }
  void TearDown() override {
    DxfInput::SetMappingDialog(nullptr);
    DxfTest::TearDown();
  }
};

}  // namespace

TEST_F(DlgDxfinMappingTest, TheGridsShowTheFilesNamesAndTakeWhatIsTyped) {
  TempFile file("mapping", ".dxf");
  file.Put(G({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"62", "1"}, {"6", "DASHED"}, {"10", "0"},
              {"20", "0"}, {"11", "1"}, {"21", "1"}, {"0", "TEXT"}, {"7", "STANDARD"}, {"10", "0"}, {"20", "0"},
              {"0", "ENDSEC"}, {"0", "EOF"}}));
  for (const bool confirm : {true, false}) {
    g_confirm = confirm;
    ResetDrawingDocument();
    ClearPendingError();
    const int32_t before = ElementCount();
    EXPECT_EQ(DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(file.Name()), u"", 1.0), confirm ? 0 : 1);
    EXPECT_EQ(g_seen.title, "DXF-Import");
    EXPECT_EQ(g_seen.lineTypeRows, 1);
    EXPECT_EQ(g_seen.fontRows, 1);
    EXPECT_EQ(g_seen.colourRows, 1);
    EXPECT_EQ(g_seen.lineType1, "DASHED");
    EXPECT_EQ(g_seen.lineType2, "2");
    EXPECT_EQ(g_seen.font1, "STANDARD");
    EXPECT_EQ(g_seen.font2, "4");
    EXPECT_EQ(g_seen.colour1, "1");
    EXPECT_EQ(g_seen.colour2, "2");
    EXPECT_EQ(g_seen.colour2After, "9");
    EXPECT_EQ(g_seen.header, "DXF|Tirk");
    EXPECT_TRUE(g_seen.gridsInPlace);
    EXPECT_EQ(ElementCount(), before + (confirm ? 1 : 0));
    if (confirm) {
      EXPECT_EQ(FirstLinePen(), std::make_pair(9, 4));
    }
  }
}
