// The point file of the quantities export as a user makes it: the name
// first, then F1 writes the marked elements (or, with "A", the whole model)
// into the folder of path slot 12; an existing file is kept unless the user
// agrees to replace it.
#include "commands/Cmd_SICH_MASS.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/PathTable.h"
#include "support/AnsweredFileDialog.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/SectionTestKit.h"
#include "kernel/element_list.h"
#include "model/MatTable.h"
#include "support/FileBytes.h"

namespace {

constexpr int32_t kExport = 1303;
constexpr int32_t kChooseFile = 1601;

class PointFileCommand : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(100);
    RegisterTableCommands(view.Manager(), {kExport, kChooseFile});
    dialog.emplace(12, "pktcmd", "massen.pkt");
    dir = dialog->Folder();
  }
  void TearDown() override {
    dialog.reset();
    InputTest::TearDown();
  }
  std::string Written() const {
    return FileBytes(dir / "massen.PKT");
  }
  static int32_t IntAt(const std::string& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  }

  std::optional<AnsweredExportDialog> dialog;
  std::filesystem::path dir;
};

TEST_F(PointFileCommand, NeedsANameThenWritesTheWholeModelInModeA) {
  const sectiontest::BoxFaces box = sectiontest::BuildBox(10, 0, 0, 6, 0.3, 2.5, 1);
  ADDOBJ(Records().putWall(sectiontest::WallOnBox(box, MatTable::FindOrAdd(u"BETON"), {0, 1, 5, 3, 2, 4})));
  Run(kExport);
  EXPECT_EQ(ViewPrompt(), "Punktdatei erstellen: Markieren = <ESC>, Speichern = <F1>");
  Key(kCodeF1);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "Ungültiger Name !");
  EXPECT_FALSE(std::filesystem::exists(dir / "massen.PKT"));

  // The "Datei:" button chooses the name and the folder.
  Run(kChooseFile);
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].title, "Speichern PKT-Datei");
  EXPECT_EQ(GetPfad(12), dialog->folder);
  SetParI(5628, 4);
  Key(kCodeF1);
  EXPECT_EQ(boxes.texts.back(), "Pkt-Datei gespeichert !");
  const std::string b = Written();
  // Header, the wall (code 3, number, material, six faces of four corners,
  // end), the empty text part.
  ASSERT_EQ(b.size(), 8u + (4 + 4 + 14 + 6 * (4 + 4 * 24) + 4) + 4);
  EXPECT_EQ(b.substr(0, 4), "PKT ");
  EXPECT_EQ(IntAt(b, 4), 2);
  EXPECT_EQ(IntAt(b, 8), 3);
  EXPECT_EQ(b.substr(16, 14), "BETON         ");
  EXPECT_EQ(IntAt(b, b.size() - 4), 0);
  // The command stays current; a second F1 asks before replacing the file,
  // and the answer No keeps it.
  EXPECT_EQ(ViewPrompt(), "Punktdatei erstellen: Markieren = <ESC>, Speichern = <F1>");
  { std::ofstream(dir / "massen.PKT", std::ios::binary) << "alt"; }
  const size_t shown = boxes.texts.size();
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), shown + 1);
  EXPECT_NE(boxes.texts.back().find("existiert bereits"), std::string::npos);
  EXPECT_EQ(Written(), "alt");
}

}  // namespace
