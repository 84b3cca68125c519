#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/Cmd_SICH_2DZ.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "support/AnsweredFileDialog.h"
#include "kernel/element_records.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "params/Parameter.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"
#include "commands/dxf/Cmd_SICH_DXF.h"
#include "commands/dxf/DWG.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

// The DXF export command's road: the file written beside its target and
// renamed over it, a failure keeping the previous file, and the DWG road
// ending in the converter's message when the converter is missing.

namespace {

using DxfCommandTest = DxfTest;

}  // namespace

TEST_F(DxfCommandTest, TheDxfFileReplacesThePreviousOneOnlyWhenComplete) {
  BuildHouse();
  TempDir folder("dxfout");
  const std::string base = (folder / "haus").string();
  Cmd_SICH_DXF command;
  ASSERT_EQ(command.Export(nullptr, base), 0);
  const std::string written = FileBytes(base + ".dxf");
  ASSERT_NE(written.find("ENTITIES"), std::string::npos);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A read-only file is not replaced, by the superuser neither.
  ASSERT_EQ(::chmod((base + ".dxf").c_str(), 0444), 0);
  ClearPendingError();
  EXPECT_NE(WriteDxfFile(base + ".dxf", 1), 0);
  EXPECT_EQ(GetPendingErrorId(), 10091);
  EXPECT_EQ(FileBytes(base + ".dxf"), written);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  ASSERT_EQ(::chmod((base + ".dxf").c_str(), 0644), 0);

  // A folder that takes no new file: the export fails and the old file stays.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
  if (::access(folder.Path().c_str(), W_OK) != 0) {
    ClearPendingError();
    EXPECT_NE(WriteDxfFile(base + ".dxf", 1), 0);
    EXPECT_EQ(GetPendingErrorId(), 10091);
    EXPECT_EQ(FileBytes(base + ".dxf"), written);
  }
  ::chmod(folder.Path().c_str(), 0700);
}

TEST_F(DxfCommandTest, TheDwgRoadReportsTheMissingConverterAndLeavesNoFile) {
  BuildHouse();
  TempDir folder("dwgout");
  const std::string base = (folder / "haus").string();
  Cmd_SICH_DXF command;
  command.fileType = 4;
  EXPECT_EQ(command.Export(nullptr, base), 1);
  EXPECT_FALSE(std::filesystem::exists(base + ".dwg"));
  EXPECT_FALSE(std::filesystem::exists(base + ".dxf"));

  ClearPendingError();
  DWG dwg;
  EXPECT_EQ(dwg.DwgToDxf(base + ".dwg", base + ".dxf"), 1);
  EXPECT_EQ(GetPendingErrorId(), 10091);  // a missing DWG file, before any library
  EXPECT_EQ(GetPendingMessage().value, -1);
  TempFile dwgFile("plan", ".dwg");
  dwgFile.Put("AC1015");
  ClearPendingError();
  EXPECT_EQ(dwg.DwgToDxf(dwgFile.Name(), base + ".dxf"), 1);
  EXPECT_EQ(GetPendingErrorId(), 10096);
  EXPECT_EQ(GetPendingMessage().text, DWG::kLibrary);
  EXPECT_FALSE(std::filesystem::exists(base + ".dxf"));
}

// The command as the user drives it: the "Datei:" command 1603 and the save
// dialog with "Senden" of F1, the file mailed only after a good export.
namespace {


// The save dialog with "Senden" (it needs a window): the folder into the
// slot, the name into the parameter, the file type and the answer as the
// test sets them.
struct DxfSendHost : ExportFileHost {
  int32_t ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string&, int32_t& index,
                     bool) override {
    titles.push_back(title);
    offered.push_back(index);
    if (answer < 1) return answer;
    SetPfad(slot, folder);
    FindParameter(param)->SetText("haus");
    index = type;
    return answer;
  }
  void SendFile(const std::string& path, int32_t mode) override {
    sent.push_back(path + "#" + std::to_string(mode) + (std::filesystem::exists(path) ? "" : " (fehlt)"));
  }
  std::string folder;
  int32_t answer = 2, type = 1;
  std::vector<std::string> titles, sent;
  std::vector<int32_t> offered;
};

class DxfExportCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    LTypTableRefresh();
    RegisterTableCommands(view.Manager(), {1307, 1603});
    dialog.emplace(37, "dxfcmd", "grundriss.dxf");
    dir = dialog->Folder();
    int32_t p[2] = {PktMemNew(0, 0, 0), PktMemNew(40, 30, 0)};
    PKTREF(p[0]);
    PKTREF(p[1]);
    ADDOBJ(Records().putPoly(1, LISPUSH(0, Records().putLine(1, 1, p)), 0));
  }
  void TearDown() override {
    SetExportFileHost(previousHost);
    dialog.reset();
    InputTest::TearDown();
  }
  std::optional<AnsweredExportDialog> dialog;
  std::filesystem::path dir;
  ExportFileHost* previousHost = nullptr;
};

}  // namespace

TEST_F(DxfExportCommandTest, TheFileButtonChoosesNameAndFolderOfTheExport) {
  Run(1603);
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].title, "Speichern DXF-Datei");
  EXPECT_EQ(GetPfad(37), dialog->folder);
  EXPECT_EQ(FindParameter(5621)->GetText(-1), "grundriss");
  // F1 of the export (plain dialog, no program host) writes under that name.
  Run(1307);
  Key(kCodeF1);
  EXPECT_NE(FileBytes((dir / "grundriss.dxf").string()).find("ENTITIES"), std::string::npos);
}

TEST_F(DxfExportCommandTest, SendenMailsTheWrittenFileOnlyAfterAGoodExport) {
  DxfSendHost host;
  host.folder = dir.string();
  previousHost = SetExportFileHost(&host);
  SetParI(5623, 2);
  Run(1307);
  Key(kCodeF1);
  ASSERT_EQ(host.titles, std::vector<std::string>{"Speichern DXF-Datei"});
  const std::string dxf = (dir / "haus.dxf").string();
  EXPECT_NE(FileBytes(dxf).find("ENTITIES"), std::string::npos);
  EXPECT_EQ(host.sent, std::vector<std::string>{dxf + "#1"});
  EXPECT_EQ(DxfState().option, 2) << "parameter 5623 reaches the writer";
  EXPECT_EQ(DxfState().format, 1);

  // OK alone sends nothing; the type chosen last is offered next time.
  host.sent.clear();
  host.answer = 1;
  host.type = 2;
  Key(kCodeF1);
  EXPECT_TRUE(host.sent.empty());
  host.answer = 2;
  host.type = 4;
  Key(kCodeF1);
  EXPECT_EQ(host.offered, (std::vector<int32_t>{1, 1, 2}));
  // The DWG road fails here (no converter): nothing is sent, no file is left.
  EXPECT_TRUE(host.sent.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "haus.dwg"));
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.back().find("vovu2d04"), std::string::npos) << boxes.texts.back();
  host.answer = 0;
  Key(kCodeF1);
  EXPECT_TRUE(host.sent.empty());
}

// A text with characters the ANSI code page lacks is still written, with
// '?' for them, and the user is told which file has them; a text the code
// page holds (umlauts, the euro sign) says nothing.
TEST_F(DxfExportCommandTest, CharactersAnsiLacksAreReplacedAndTheUserIsTold) {
  const auto place = [](const std::u16string& text) {
    const int32_t line = MakeTextLine(3, 1, 1, 1, text, 1.0, 2.0, 0.0, 0.3, 0.0, 0.0, 0.5, 0.0);
    ASSERT_GT(line, 0);
    int32_t block = 0;
    PUTTXTB(block, 1, LISPUSH(0, line), 0);
    ADDOBJ(block);
  };
  place(u"K\u00FCche 5 \u20AC");
  Run(1307);
  Key(kCodeF1);
  const std::string path = (dir / "grundriss.dxf").string();
  EXPECT_NE(FileBytes(path).find("K\xFC" "che 5 \x80"), std::string::npos);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];

  place(u"Raum \u03A9 \u2192 2");
  Key(kCodeF1);
  EXPECT_NE(FileBytes(path).find("Raum ? ? 2"), std::string::npos);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0],
            "Warnung 100:\nIn Datei " + path + " sind Zeichen, die der ANSI-Zeichensatz nicht kennt, durch '?' ersetzt !");
}
