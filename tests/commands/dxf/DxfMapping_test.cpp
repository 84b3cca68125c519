#include "DxfCensus.h"
#include "DxfReadDriver.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "commands/dxf/DxfInput.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "tests/app/MessageRecorder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What the DXF import asks between its passes: the header file of a file
// that brings only entities, the mapping dialog's grids, and "Von Ebene".

namespace {

std::string G(std::initializer_list<std::pair<const char*, const char*>> groups) {
  std::string s;
  for (const auto& [code, value] : groups) s += std::string(code) + "\n" + value + "\n";
  return s;
}

std::string Section(const char* name, const std::string& body) {
  return G({{"0", "SECTION"}, {"2", name}}) + body + G({{"0", "ENDSEC"}});
}

std::string Line(const char* layer, std::initializer_list<std::pair<const char*, const char*>> extra = {}) {
  return G({{"0", "LINE"}, {"8", layer}}) + G(extra) + G({{"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
}

using dxfdriver::LinePens;

// The file dialog's answer for the header-file question.
std::string g_headerChoice;
int g_dialogCalls = 0;
int32_t ChooseHeader(FileDialogRequest& request) {
  ++g_dialogCalls;
  if (g_headerChoice.empty()) return 0;
  const std::filesystem::path path(g_headerChoice);
  request.folder = path.parent_path().string();
  request.fileName = path.filename().string();
  return 1;
}

class DxfMappingTest : public DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    previousDialog_ = SetFileDialog(ChooseHeader);
    g_headerChoice.clear();
    g_dialogCalls = 0;
  }
  void TearDown() override {
    SetFileDialog(previousDialog_);
    DxfInput::SetMappingDialog(nullptr);
    DxfTest::TearDown();
  }
  int Read(const std::string& text) {
    file_.Put(text);
    ClearPendingError();
    return ReadFile(file_);
  }
  std::string Census() {
    DxfCensus c;
    c.Take(GETOBJLIS());
    return c.Text();
  }
  TempFile file_{"mapping", ".dxf"};
  FileDialogFn previousDialog_ = nullptr;
};

const std::string kTables =
    Section("TABLES", G({{"0", "TABLE"}, {"2", "LTYPE"}, {"0", "LTYPE"}, {"2", "EIGEN"}, {"73", "2"}, {"49", "0.5"},
                         {"49", "-0.25"}, {"0", "ENDTAB"}, {"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"},
                         {"2", "WAND"}, {"62", "1"}, {"6", "DASHED"}, {"0", "ENDTAB"}, {"0", "TABLE"}, {"2", "STYLE"},
                         {"0", "STYLE"}, {"2", "TITEL"}, {"0", "ENDTAB"}}));

}  // namespace

TEST_F(DxfMappingTest, ByLayerKeptOrTakenFromTheDxfLayer) {
  // The layer WAND is DXF red (program 2) and DASHED (program 2).
  const std::string text = kTables + Section("ENTITIES", Line("WAND") + Line("WAND", {{"62", "256"}})) +
                           G({{"0", "EOF"}});
  SetParInt(5644, 2);
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LinePens(), (std::vector<std::pair<int32_t, int32_t>>{{-1, -1}, {-1, -1}}));
  ResetDrawingDocument();
  SetParInt(5644, 1);
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(LinePens(), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {2, 2}}));
  SetParInt(5644, 2);
}

namespace {

// What the fake mapping dialog saw, and its answer.
struct Grids {
  std::vector<std::u16string> lineTypes, styles;
  std::vector<std::pair<int32_t, int32_t>> colours;
  int answer = 1;
};
Grids g_grids;

int FakeMappingDialog() {
  g_grids.lineTypes.clear();
  g_grids.styles.clear();
  g_grids.colours.clear();
  for (int32_t r = 0; r < DxfInput::LTypeRowCount(); ++r)
    g_grids.lineTypes.push_back(DxfInput::GetLTypeCell(r, 1) + u"=" + DxfInput::GetLTypeCell(r, 2));
  for (int32_t r = 0; r < DxfInput::StyleRowCount(); ++r)
    g_grids.styles.push_back(DxfInput::GetStyleCell(r, 1) + u"=" + DxfInput::GetStyleCell(r, 2));
  for (int32_t r = 0; r < DxfInput::ColourRowCount(); ++r) {
    int32_t dxf = 0, program = 0;
    DxfInput::GetColourRow(r, dxf, program);
    g_grids.colours.emplace_back(dxf, program);
  }
  // Rows past the end read as nothing.
  int32_t dxf = 0, program = 0;
  DxfInput::GetColourRow(DxfInput::ColourRowCount(), dxf, program);
  EXPECT_EQ(std::make_pair(dxf, program), std::make_pair(1, 1));
  EXPECT_EQ(DxfInput::GetLTypeCell(DxfInput::LTypeRowCount(), 1), u"???");
  EXPECT_EQ(DxfInput::GetStyleCell(-1, 2), u"0");
  if (g_grids.answer == 1) {
    // DXF yellow (2) becomes program colour 9, DASHED (row 1) line type 4;
    // values out of range change nothing.
    DxfInput::SetColourRow(1, 9);
    DxfInput::SetColourRow(0, 256);
    DxfInput::SetLTypeRow(1, 4);
    DxfInput::SetLTypeRow(0, -1);
    DxfInput::SetStyleRow(0, 0);
  }
  return g_grids.answer;
}

}  // namespace

TEST_F(DxfMappingTest, TheMappingDialogShowsWhatTheFileUsedAndItsChangesHold) {
  const std::string text =
      kTables + Section("ENTITIES", Line("WAND", {{"62", "1"}, {"6", "EIGEN"}}) +
                                        Line("WAND", {{"62", "2"}, {"6", "DASHED"}}) +
                                        G({{"0", "TEXT"}, {"7", "STANDARD"}, {"10", "0"}, {"20", "0"}})) +
      G({{"0", "EOF"}});
  DxfInput::SetMappingDialog(FakeMappingDialog);
  SetParInt(5644, 1);
  g_grids = Grids{};
  ASSERT_EQ(Read(text), 0);
  SetParInt(5644, 2);
  // Line types in the order they came: the table's EIGEN (0: made from its
  // dashes), then DASHED; CONTINUOUS is no name this file brought.
  EXPECT_EQ(g_grids.lineTypes, (std::vector<std::u16string>{u"EIGEN=0", u"DASHED=2"}));
  EXPECT_EQ(g_grids.styles, (std::vector<std::u16string>{u"TITEL=0", u"STANDARD=4"}));
  EXPECT_EQ(g_grids.colours, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 4}}));
  const auto pens = LinePens();
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0].first, 2);
  EXPECT_GT(pens[0].second, 9);  // a new pattern
  EXPECT_EQ(pens[1], std::make_pair(9, 4));

  // "Abbrechen": nothing is made and nothing is shown.
  ResetDrawingDocument();
  const int32_t before = ElementCount();
  g_grids.answer = 0;
  EXPECT_EQ(Read(text), 1);
  EXPECT_EQ(GetPendingErrorId(), 1);
  EXPECT_EQ(ElementCount(), before);
}

TEST_F(DxfMappingTest, AFileWithoutColoursHasNoColourRows) {
  DxfInput::SetMappingDialog(FakeMappingDialog);
  g_grids = Grids{};
  g_grids.answer = 2;  // anything but 1 cancels
  EXPECT_EQ(Read(Section("ENTITIES", Line("0")) + G({{"0", "EOF"}})), 1);
  EXPECT_TRUE(g_grids.colours.empty());
  EXPECT_TRUE(g_grids.styles.empty());
}

TEST_F(DxfMappingTest, AFileOfOnlyEntitiesTakesItsTablesAndBlocksFromAHeaderFile) {
  TempFile header("header", ".dxf");
  header.Put(kTables +
             Section("BLOCKS", G({{"0", "BLOCK"}, {"2", "TUER"}, {"10", "0"}, {"20", "0"}}) + Line("0") +
                                   G({{"0", "ENDBLK"}})) +
             Section("ENTITIES", Line("WAND") + Line("WAND")) + G({{"0", "EOF"}}));
  const std::string text =
      Section("ENTITIES", Line("WAND") + G({{"0", "INSERT"}, {"2", "TUER"}, {"10", "5"}, {"20", "0"}})) +
      G({{"0", "EOF"}});
  SetParInt(5644, 1);
  // No file chosen: the block stays unknown, the layer takes the default colour.
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(g_dialogCalls, 1);
  EXPECT_EQ(Census().find("placed"), std::string::npos) << Census();
  EXPECT_EQ(LinePens(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
  // The header file chosen: asked once, read in both passes, its entities left out.
  ResetDrawingDocument();
  g_headerChoice = header.Name();
  g_dialogCalls = 0;
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(g_dialogCalls, 1);
  const std::string census = Census();
  EXPECT_NE(census.find("placed TUER 1\n"), std::string::npos) << census;
  EXPECT_EQ(LinePens(), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
  SetParInt(5644, 2);
}

TEST_F(DxfMappingTest, ABrokenHeaderFileAsksWhetherToGoOn) {
  TempFile header("broken", ".dxf");
  header.Put(G({{"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}}));  // ends without EOF
  g_headerChoice = header.Name();
  const std::string text = Section("ENTITIES", Line("0")) + G({{"0", "EOF"}});
  MessageRecorder boxes;
  boxes.answer = kBoxNo;
  const int32_t before = ElementCount();
  EXPECT_EQ(Read(text), 1);
  EXPECT_EQ(GetPendingErrorId(), 1);
  EXPECT_EQ(ElementCount(), before);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Fehler 1 in Zeile 6!"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[0].text.find("Trotzdem übersetzen ?"), std::string::npos);
  boxes.answer = kBoxYes;
  EXPECT_EQ(Read(text), 0);
  EXPECT_EQ(ElementCount(), before + 1);
  EXPECT_EQ(boxes.boxes.size(), 2u);  // the second pass does not ask again

  // A header file that cannot be opened asks with the system's error number.
  if (::geteuid() != 0) {
    ::chmod(header.Name().c_str(), 0);
    boxes.answer = kBoxNo;
    EXPECT_EQ(Read(text), 1);
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_NE(boxes.boxes[2].text.find("Fehler 13 in Zeile 0!"), std::string::npos) << boxes.boxes[2].text;
    ::chmod(header.Name().c_str(), 0600);
  }
}

TEST_F(DxfMappingTest, ADimensionUsesItsBlockAsAnInsertDoes) {
  // A block whose dimension draws through the block itself is no drawing.
  const std::string text =
      Section("BLOCKS", G({{"0", "BLOCK"}, {"2", "*D1"}, {"0", "DIMENSION"}, {"2", "*D1"}, {"12", "0"}, {"22", "0"},
                           {"0", "ENDBLK"}})) +
      Section("ENTITIES", G({{"0", "DIMENSION"}, {"8", "MASSE"}, {"2", "*D1"}, {"12", "0"}, {"22", "0"}})) +
      G({{"0", "EOF"}});
  EXPECT_EQ(Read(text), 1);
  EXPECT_EQ(GetPendingErrorId(), 10300);
  EXPECT_EQ(GetPendingMessage().value, 10);
}
