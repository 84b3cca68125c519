// Copying marked elements to the clipboard (1565) and pasting them into
// another document (1564), driven through the command manager with a
// clipboard of the test's own; also pasting the 2D sibling's drawings.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "InputTestEnv.h"
#include "LineElements.h"
#include "app/MessageRecorder.h"
#include "commands/ClipboardCommands.h"
#include "commands/CommandTable.h"
#include "graphics/LayerUndoServices.h"
#include "graphics/ScreenStartup.h"
#include "io/Drawing2dBytes.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "model/AFigur.h"
#include "model/ALayer.h"
#include "model/ALayerTabelle.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "store/PktMem.h"
#include "params/AttributeParameters.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "support/TempFile.h"
#include "tests/support/ProgramLineTypes.h"
#include "tests/styles/NamedPattern.h"

namespace {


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

class ClipboardTest : public TwoLinesTest {
 protected:
  void SetUp() override {
    TwoLinesTest::SetUp();
    SetClipboardHost(&clipboard);
    RegisterTableCommands(view.Manager(), {1564, 1565});
  }
  void TearDown() override {
    SetClipboardHost(nullptr);
    TwoLinesTest::TearDown();
  }
  // The copy command on the first line, F1 ending the marking and F1
  // copying without a reference point: one put on the clipboard.
  void CopyFirstLine() {
    Run(1565);
    MarkFirstLine();
    Key(kCodeF1);
    Key(kCodeF1);
    ASSERT_EQ(clipboard.puts, 1);
  }
  // A new document: the elements of the one before go.
  static void NewDocument() {
    SETOBJLIS(0);
    UNDOINIT();
  }
  static std::vector<int32_t> Elements() { return ListValues(GETOBJLIS()); }

  FakeClipboard clipboard;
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

// A line type the pasted drawing brings is appended to the table and offered
// by the line-type parameters at once.
TEST_F(ClipboardTest, APastedLineTypeIsOfferedAtOnce) {
  const KeptLineTypeServices kept;
  InstallLineTypeTable();
  LTypTable& table = GetLTypTable();
  table.InitBuiltins();
  const int32_t number = table.Add(NamedPattern(u"KLIPPSTRICH", {0.5, 0.2})) + 1;
  ASSERT_EQ(number, 33);
  AFigur f(line, 0);
  f.lineType = static_cast<int16_t>(number);
  f.UpdateFData();
  ASSERT_NO_FATAL_FAILURE(CopyFirstLine());

  NewDocument();
  table.InitBuiltins();
  LTypTableRefresh();
  ASSERT_EQ(LineTypeCount(), 32);
  Run(1564);
  Pick(50, 60);
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_EQ(table.count, 33);
  EXPECT_EQ(AFigur(Elements()[0], 0).lineType, 33);
  EXPECT_EQ(LineTypeCount(), 33);
  table.InitBuiltins();
  LTypTableRefresh();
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
  ASSERT_NO_FATAL_FAILURE(CopyFirstLine());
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

// A dimension whose points reach outside the marked elements stays behind
// when the marking ends, unmarked; one that measures only marked elements
// stays in the choice, which the slot of the marked elements holds.
TEST_F(ClipboardTest, DimensionsReachingOutsideTheChoiceStayBehind) {
  const auto dimension = [](std::vector<int32_t> measured) {
    int32_t array = 0, handle = 0, obj = 0;
    MEMPUTI(array, measured.data(), static_cast<int32_t>(measured.size()));
    PUTFK(handle, 1, 0, 0, 0, array, 0);
    NEWOBJ(obj, 2, 15, 1, handle);
    ADDOBJ(obj);
    return obj;
  };
  int32_t c = 0, t = 0, a = 0, r = 0, pen = 0, lineType = 0, ends[2] = {0, 0}, far[2] = {0, 0};
  GETOBJ(line, c, t, a, r);
  GETLIN(r, pen, lineType, ends);
  GETOBJ(other, c, t, a, r);
  GETLIN(r, pen, lineType, far);
  const int32_t inside = dimension({ends[0], ends[1]});
  const int32_t reaching = dimension({ends[0], far[0]});
  // The three marked as the selection marks them.
  struct Copy : Cmd_ClipBrdCopy {
    using Cmd_ClipBrdCopy::selection;
  } copy;
  ASSERT_EQ(copy.Start(view, 0, 0), 1);
  for (int32_t obj : {line, inside, reaching}) KernelSelectAdd(copy.selection, obj, 4);
  ASSERT_EQ(ListValues(copy.selection).size(), 3u);
  copy.Key(view, kCodeF1);
  EXPECT_EQ(copy.State(), 2);
  std::vector<int32_t> kept = ListValues(copy.selection);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<int32_t>{line, inside}));
  int32_t slot = 0;
  GETMARKLIS(4, slot);
  EXPECT_EQ(slot, copy.selection);
  copy.End(view, 1);
  // Without the line it measures the dimension goes too, whatever the
  // marking before tagged: nothing is left to copy.
  ASSERT_EQ(copy.Start(view, 0, 0), 1);
  KernelSelectAdd(copy.selection, inside, 4);
  copy.Key(view, kCodeF1);
  EXPECT_EQ(copy.State(), 0);
  EXPECT_EQ(copy.selection, 0);
  copy.End(view, 1);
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

// A 2D drawing as the 2D sibling puts it on the clipboard: window 1 of its
// windows section is the drawing's box, window 2 holds the reference point
// and the second corner. One line on file layer 7 "Möbel".
Drawing2dBytes Clip2dHead() {
  Drawing2dBytes d(21);
  d.Extents(10, 10, 30, 20);
  d.I32(3).I32(1).F64(10).F64(10).F64(30).F64(20);
  d.I32(2).F64(12).F64(11).F64(30).F64(20).I32(0).I32(0);
  d.Layers({{7, u"7", u"Möbel"}});
  return d;
}

std::string Clip2d() {
  Drawing2dBytes d = Clip2dHead();
  d.BeginObjects().I32(1).I32(1).Line(7, 10, 10, 30, 20);
  return d.EndObjects().End().Data();
}

class Clipboard2dTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    SetParI(5986, 1);
    GetDrawingParameters().SetInt(5986, 1);
    CALLG.view.kind = 0;
    // The program's journal steps of the layer table.
    previousUndo = SetUndoServices(&undoServices);
  }
  void TearDown() override {
    SetUndoServices(previousUndo);
    ClipboardTest::TearDown();
  }
  void PutClip(const std::string& bytes) {
    clip.Put(bytes);
    clipboard.paths[kClipFormat2d] = clip.Name();
  }
  // The ends of the first figure of a polygon.
  static std::vector<double> FigureEnds(int32_t obj) {
    const Ao::ByObject<Ao::Poly> p(obj);
    const Ao::ByObject<Ao::Line> l(ListValues(p.object.figureList)[0]);
    std::vector<double> ends;
    for (int32_t n : l.object.points) {
      double x, y, z;
      PktMemGet(n, x, y, z);
      ends.insert(ends.end(), {x, y});
    }
    return ends;
  }
  TempFile clip{"clip2d", ".2d"};
  MessageRecorder boxes;
  LayerUndoServices undoServices;
  UndoServices* previousUndo = nullptr;
};

// Both formats on the clipboard: the 2D drawing is taken, its reference
// point lands on the picked point, its layer joins the document, and one
// undo step takes line and layer away again.
TEST_F(Clipboard2dTest, The2dDrawingIsPreferredPlacedByItsReferenceAndUndoneInOneStep) {
  PutClip(Clip2d());
  TempFile other3d("clip3d", ".3d");
  other3d.Put("nicht gelesen");
  clipboard.paths[kClipFormat3d] = other3d.Name();
  EXPECT_STREQ(ClipboardDrawingFormat(), kClipFormat2d);
  const int32_t layerCount = layers.GetLayerCount();
  Run(1564);
  auto* paste = dynamic_cast<Cmd_ClipBrdPaste*>(view.Manager().Current().command);
  ASSERT_NE(paste, nullptr);
  EXPECT_TRUE(paste->Is2d());
  EXPECT_EQ(std::vector<double>(paste->Extent(), paste->Extent() + 6), (std::vector<double>{10, 10, 0, 30, 20, 0}));
  EXPECT_EQ(std::vector<double>(paste->Reference(), paste->Reference() + 2), (std::vector<double>{12, 11}));
  EXPECT_EQ(ViewPrompt(), "Zwischenablage einfügen: Einfügepunkt=<ESC>");
  Pick(50, 60);
  EXPECT_EQ(view.Manager().Current().id, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::vector<int32_t> after = Elements();
  ASSERT_EQ(after.size(), 3u);
  const int32_t pasted = after[2];
  EXPECT_EQ(FigureEnds(pasted), (std::vector<double>{48, 59, 68, 69}));
  const int32_t layer = GETATT(pasted, 1);
  ASSERT_GE(layer, 0);
  ASSERT_LT(layer, layers.GetLayerCount());
  EXPECT_EQ(layers.GetLayer(layer)->name, u"7");
  EXPECT_EQ(layers.GetLayer(layer)->description, u"Möbel");
  EXPECT_NE(layer, GETATT(line, 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(clip.Name())) << "the clip file stays for further pastes";

  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(OBJAKTIV(pasted), 0);
  EXPECT_EQ(OBJAKTIV(line), 1);
  // The layer the paste brought is deleted again.
  EXPECT_GE(layer, layerCount);
  EXPECT_NE(layers.IsDeleted(layer), 0);
}

// A clip whose header does not hold what the paste needs ends the paste at
// its start without a message; one whose objects are damaged, or a paste
// outside the top view, is refused at the point with its message. The
// document stays as it was.
TEST_F(Clipboard2dTest, DamagedClipsAndOtherViewsChangeNothing) {
  const std::string whole = Clip2d();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> atStart = {
      {"no windows section", Drawing2dBytes(21).Extents().Layers({{7, u"7", u"A"}}).End().Data()},
      {"no window 2", Drawing2dBytes(21).Extents().I32(3).I32(1).F64(0).F64(0).F64(1).F64(1).I32(0).I32(0).Data()},
      {"window 1 missing", Drawing2dBytes(21).Extents().I32(3).I32(2).F64(0).F64(0).F64(1).F64(1).I32(0).Data()},
      // frame 12, extents 36, tag and window 1 40, then window 2's number and reference
      {"cut in window 2", whole.substr(0, 12 + 36 + 40 + 4 + 16)},
      {"not a 2D drawing", "3d  " + whole.substr(4)},
  };
  for (const Case& c : atStart) {
    PutClip(c.bytes);
    EXPECT_TRUE(view.Manager().IsAvailable(1564)) << c.what;
    Run(1564);
    EXPECT_EQ(view.Manager().Current().id, 0) << c.what;
  }
  EXPECT_TRUE(boxes.boxes.empty());

  const int32_t layerCount = layers.GetLayerCount();
  const std::vector<int32_t> before = Elements();
  // An object code the format does not have.
  Drawing2dBytes damaged = Clip2dHead();
  damaged.BeginObjects().I32(1).I32(1).Line(7, 10, 10, 30, 20).I32(99).I32(1).EndObjects().End();
  PutClip(damaged.Data());
  Run(1564);
  ASSERT_NE(view.Manager().Current().id, 0);
  Pick(50, 60);
  EXPECT_EQ(view.Manager().Current().id, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Fehler beim Lesen der Datei"), std::string::npos) << boxes.boxes[0].text;

  PutClip(whole);
  CALLG.view.kind = 1;
  ASSERT_NE(GETANSKD(), 0);
  Run(1564);
  Pick(50, 60);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "Fehler 2DIN 001:\nEinfügen von 2D-Daten nur in der Draufsicht!");
  EXPECT_EQ(Elements(), before);
  EXPECT_EQ(layers.GetLayerCount(), layerCount);
}

// At the program's end each clip file goes unless the clipboard names it.
TEST_F(Clipboard2dTest, ClipFilesGoAtTheEndUnlessTheClipboardNamesThem) {
  const std::string path2d = ClipFile2d(), path3d = ClipFile3d();
  ASSERT_FALSE(path2d.empty());
  EXPECT_EQ(std::filesystem::path(path2d).filename(), "_2dclip.___");
  EXPECT_EQ(std::filesystem::path(path2d).parent_path(), std::filesystem::path(path3d).parent_path());
  for (const std::string& p : {path2d, path3d}) std::ofstream(p) << "x";
  clipboard.paths = {{kClipFormat2d, path2d}};
  DeleteClipFiles();
  EXPECT_TRUE(std::filesystem::exists(path2d));
  EXPECT_FALSE(std::filesystem::exists(path3d));
  clipboard.paths.clear();
  DeleteClipFiles();
  EXPECT_FALSE(std::filesystem::exists(path2d));
}

}  // namespace
