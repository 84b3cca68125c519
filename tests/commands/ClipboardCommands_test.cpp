// Copying marked elements to the clipboard (1565) and pasting them into
// another document (1564), driven through the command manager with a
// clipboard of the test's own.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "InputTestEnv.h"
#include "LineElements.h"
#include "commands/ClipboardCommands.h"
#include "commands/CommandTable.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

namespace {

constexpr int32_t kCtrl = 2;

class FakeClipboard : public ClipboardHost {
 public:
  bool HasFormat(const char* format) override { return paths.count(format) != 0; }
  bool PutPath(const char* format, const std::string& path) override {
    paths.clear();
    paths[format] = path;
    ++puts;
    return true;
  }
  bool GetPath(const char* format, std::string& path) override {
    const auto it = paths.find(format);
    if (it == paths.end()) return false;
    path = it->second;
    return true;
  }
  std::map<std::string, std::string> paths;
  int puts = 0;
};

class ClipboardTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    SetClipboardHost(&clipboard);
    RegisterTableCommands(view.Manager(), {1564, 1565});
    UNDOINIT();
    CKONST.window[0] = CKONST.window[1] = 0;
    CKONST.window[2] = CKONST.window[3] = 200;
    CALLG.view.windowTenth = 20;
    SetParI(5166, 1);
    line = NewLine(5, 5, 20, 5);
    other = NewLine(100, 100, 120, 100);
  }
  void TearDown() override {
    SetClipboardHost(nullptr);
    SetSelectionRuns({});
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  void PickKeys(double x, double y, int32_t keys) { view.Manager().InputPoint(view, x, y, keys); }
  // A window around the first line, by Ctrl on the first corner.
  void MarkFirstLine() {
    PickKeys(0, 0, kCtrl);
    PickKeys(50, 50, 0);
  }
  // A new document: the elements of the one before go.
  static void NewDocument() {
    SETOBJLIS(0);
    UNDOINIT();
  }
  static std::vector<int32_t> Elements() { return ListValues(GETOBJLIS()); }

  FakeClipboard clipboard;
  int32_t line = 0, other = 0;
};

TEST_F(ClipboardTest, CopyWithReferencePointThenPasteIntoAnotherDocumentAndUndo) {
  Run(1565);
  MarkFirstLine();
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Zwischenablage: Bezugspunkt = <ESC>, Kopieren = <F1>");
  Pick(5, 5);  // the reference point
  EXPECT_EQ(ViewPrompt(), "Zwischenablage: Kopieren = <F1>");
  Key(kCodeF1);
  EXPECT_EQ(view.Manager().Current().id, 0);
  ASSERT_EQ(clipboard.puts, 1);
  const std::string clip = clipboard.paths[kClipFormat3d];
  EXPECT_EQ(clip, ClipFile3d());
  EXPECT_TRUE(std::filesystem::is_regular_file(clip));
  EXPECT_EQ(Elements(), (std::vector<int32_t>{line, other}));

  NewDocument();
  const int32_t own = NewLine(0, 0, 1, 1);
  Run(1564);
  EXPECT_EQ(ViewPrompt(), "Zwischenablage einfügen: Einfügepunkt=<ESC>");
  // The box of the copied line follows the cross-hair from its reference point.
  EXPECT_EQ(view.Track().Mode().kind, 5);
  EXPECT_NE(view.Track().Mode().callback, nullptr);
  Pick(50, 60);
  EXPECT_EQ(view.Manager().Current().id, 0);
  const std::vector<int32_t> after = Elements();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], own);
  EXPECT_EQ(LineEnds(after[1]), (std::vector<double>{50, 60, 65, 60}));
  // One undo step takes the pasted line away; the clip file stays for
  // further pastes, the paste's own copy is gone.
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(after[1], cls, type, act, rec);
  EXPECT_LE(act, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(clip));
  Run(1564);
  Pick(0, 0);
  EXPECT_EQ(LineEnds(Elements().back()), (std::vector<double>{0, 0, 15, 0}));
}

// F1 right after marking copies with the extent's lowest corner as the
// reference point; the heights of the copied elements stay.
TEST_F(ClipboardTest, WithoutReferencePointTheLowestCornerIsTheReferenceAndHeightsStay) {
  int32_t c = 0, t = 0, a = 0, r = 0;
  GETOBJ(line, c, t, a, r);
  int32_t pen = 0, lineType = 0, p[2] = {0, 0};
  GETLIN(r, pen, lineType, p);
  for (int32_t n : p) {
    double x, y, z;
    PktMemGet(n, x, y, z);
    PKTPUT(n, x, y, 3.0);
  }
  Run(1565);
  MarkFirstLine();
  Key(kCodeF1);
  Key(kCodeF1);
  ASSERT_EQ(clipboard.puts, 1);
  NewDocument();
  Run(1564);
  Pick(100, 100);
  const int32_t pasted = Elements().back();
  EXPECT_EQ(LineEnds(pasted), (std::vector<double>{100, 100, 115, 100}));
  GETOBJ(pasted, c, t, a, r);
  GETLIN(r, pen, lineType, p);
  double x, y, z;
  PktMemGet(p[0], x, y, z);
  EXPECT_DOUBLE_EQ(z, 3.0);
}

TEST_F(ClipboardTest, StatesNothingMarkedAndBackspace) {
  Run(1565);
  Key(kCodeF1);  // nothing marked: still marking, nothing written
  auto* copy = dynamic_cast<Cmd_ClipBrdCopy*>(view.Manager().Current().command);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->State(), 0);
  EXPECT_EQ(clipboard.puts, 0);
  MarkFirstLine();
  Key(kCodeF1);
  Pick(5, 5);
  EXPECT_EQ(copy->State(), 3);
  Key(kCodeBackspace);  // the reference point goes
  EXPECT_EQ(copy->State(), 2);
  Key(kCodeBackspace);  // back to marking, the selection kept
  EXPECT_EQ(copy->State(), 0);
  EXPECT_NE(copy->Selection(), 0);
  Key(kCodeF1);
  Key(kCodeF1);
  EXPECT_EQ(clipboard.puts, 1);
}

// Without a drawing on the clipboard the paste is not offered; a clipboard
// naming something that is not a drawing file ends it at once.
TEST_F(ClipboardTest, PasteNeedsADrawingOnTheClipboard) {
  EXPECT_FALSE(view.Manager().IsAvailable(1564));
  Run(1564);
  EXPECT_EQ(view.Manager().Current().id, 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (const std::string& path : {folder.string(), (folder / "missing.3d").string()}) {
    clipboard.paths[kClipFormat3d] = path;
    EXPECT_TRUE(view.Manager().IsAvailable(1564));
    Run(1564);
    EXPECT_EQ(view.Manager().Current().id, 0) << path;
  }
  TempFile notDrawing("clip_text", ".txt");
  notDrawing.Put("kein Zeichnungsinhalt");
  clipboard.paths[kClipFormat3d] = notDrawing.Name();
  Run(1564);
  EXPECT_EQ(view.Manager().Current().id, 0);
  EXPECT_EQ(Elements().size(), 2u);
}

}  // namespace
