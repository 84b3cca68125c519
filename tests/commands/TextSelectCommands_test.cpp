// Existing texts given new parameters, turned to the text angle and text
// blocks dissolved: the back-ends on texts placed through the text input,
// and the commands driven with picks and F1. Texts read from a file.
#include "commands/TextSelectCommands.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "app/PathTable.h"
#include "commands/TextCommands.h"
#include "commands/TypedTextTest.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "graphics/KernelGraphics.h"
#include "graphics/RecordingOutput.h"
#include "graphics/TextInput.h"
#include "graphics/TextRelayout.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// Every apply switch of the text parameters.
constexpr int32_t kSwitches[] = {5195, 5200, 5203, 5204, 5205, 5206, 5207, 5316, 5317};

class TextSelectTest : public TypedTextTest {
 protected:
  void SetUp() override {
    TypedTextTest::SetUp();
    RegisterTableCommands(view.Manager(), {1221, 1222, 1223, 1225});
    SetParI(5174, 1);
    SetPar(5175, 100.0);
    SetPar(5177, 300.0);
    SetPar(5176, 0.0);
    SetPar(5313, 1.0);
    SetParI(5181, 1);
    SetParI(5314, 1);
    for (int32_t id : kSwitches) SetParI(id, 1);
  }
  static std::vector<int32_t> Lines(int32_t group) { return ListValues(GETATT11(group)); }
  static Punkt3D At(int32_t line, int corner) {
    ObjRef r(line, 0);
    Punkt3D p;
    PktMemGetPunkt(Ao::Text(&r).points[corner], p);
    return p;
  }
  static Ao::Text Record(int32_t line) {
    ObjRef r(line, 0);
    return Ao::Text(&r);
  }
  static double Height(int32_t line) { return (At(line, 3) - At(line, 0)).Length(); }
  static double Width(int32_t line) { return (At(line, 1) - At(line, 0)).Length(); }
  void Apply(int32_t group) {
    int32_t list = LISPUSH(0, group);
    TXTNEUPAR(list);
    EXPECT_EQ(list, 0);
  }
};

// Only the switched-on parameters reach the text: the height doubles about
// the anchor of a right-aligned text, the colour -2 is the current colour;
// undo brings the old record back. Nothing switched on changes nothing.
TEST_F(TextSelectTest, SwitchedOnParametersReachTheTextAndUndoTakesThemBack) {
  SetParI(5181, 3);
  const int32_t group = PlaceText(u"Wohnen", 50, 20);
  const int32_t line = Lines(group)[0];
  const int32_t before = ReadObj(line).rec;
  const double height = Height(line), width = Width(line);
  const Punkt3D anchor = At(line, 4);

  SetPar(5177, 600.0);
  SetParI(5314, -2);
  SetParI(5008, 5);
  Apply(group);
  EXPECT_EQ(ReadObj(line).rec, before) << "no switch on";

  SetParI(5203, 2);
  SetParI(5195, 2);
  Apply(group);
  ASSERT_NE(ReadObj(line).rec, before);
  EXPECT_NEAR(Height(line), 2 * height, 1e-6 * height);
  EXPECT_NEAR(Width(line), width, 1e-6 * width) << "the width is its own switch";
  EXPECT_NEAR((At(line, 4) - anchor).Length(), 0.0, 1e-9);
  EXPECT_NEAR(At(line, 1).x, anchor.x, 1e-9) << "right-aligned: it grows to the left";
  EXPECT_EQ(Record(line).pen, 5);

  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(ReadObj(line).rec, before);
  EXPECT_NEAR(Height(line), height, 1e-9);
}

// With the line-spacing switch, the second line of a block moves by the
// change of the gap and the third by twice that; the first stays.
TEST_F(TextSelectTest, LineSpacingMovesTheLaterLinesOfABlock) {
  const int32_t block = PlaceText(u"Eins\r\nZwei\r\nDrei", 10, 80);
  ASSERT_EQ(ReadObj(block).type, Ao::TxtB::kTypeCode);
  const std::vector<int32_t> lines = Lines(block);
  ASSERT_EQ(lines.size(), 3u);
  double y[3];
  for (int i = 0; i < 3; ++i) y[i] = At(lines[i], 4).y;
  const double gapChange = 200.0 * 100.0 / 10000.0;
  SetPar(5182, FindParameter(5182)->GetDouble() + 200.0);
  SetParI(5317, 2);
  Apply(block);
  EXPECT_NEAR(At(lines[0], 4).y, y[0], 1e-9);
  EXPECT_NEAR(At(lines[1], 4).y, y[1] - gapChange, 1e-6);
  EXPECT_NEAR(At(lines[2], 4).y, y[2] - 2 * gapChange, 1e-6);
}

// With 5202 on, a group turns about its first line's anchor to the text
// angle; the text's own direction is read from its points.
TEST_F(TextSelectTest, TheGroupTurnsToTheTextAngle) {
  const int32_t block = PlaceText(u"Eins\r\nZwei", 10, 10);
  const std::vector<int32_t> lines = Lines(block);
  const Punkt3D anchor = At(lines[0], 4);
  const double across = At(lines[1], 4).y - anchor.y;
  SetParI(5202, 2);
  SetPar(5176, std::numbers::pi / 2);
  Apply(block);
  const Punkt3D direction = At(lines[0], 5) - At(lines[0], 0);
  EXPECT_NEAR(direction.x, 0.0, 1e-9);
  EXPECT_GT(direction.y, 0.0);
  EXPECT_NEAR((At(lines[0], 4) - anchor).Length(), 0.0, 1e-9);
  // The second line lay below the first; now it lies to its right.
  EXPECT_NEAR(At(lines[1], 4).x - anchor.x, -across, 1e-6);
  EXPECT_NEAR(At(lines[1], 4).y, anchor.y, 1e-6);
}

// Dissolving: the block goes, each of its lines becomes a one-line text on
// the block's layer; undo brings the block back. An empty selection gives
// message 6 and changes nothing.
TEST_F(TextSelectTest, ABlockDissolvesIntoOneTextPerLine) {
  SetParI(5007, 2);
  const int32_t block = PlaceText(u"Eins\r\nZwei\r\nDrei", 10, 80);
  const std::vector<int32_t> lines = Lines(block);
  int32_t list = LISPUSH(0, block);
  TXTBLKLOES(list);
  EXPECT_LT(ReadObj(block).act, 1);
  std::vector<int32_t> groups;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (ReadObj(obj).act > 0 && ReadObj(obj).type == Ao::ETxt::kTypeCode) groups.push_back(obj);
  ASSERT_EQ(groups.size(), 3u);
  std::vector<int32_t> found;
  for (int32_t g : groups) {
    ASSERT_EQ(Lines(g).size(), 1u);
    found.push_back(Lines(g)[0]);
    EXPECT_EQ(GETATT(g, 1), 2);
  }
  std::sort(found.begin(), found.end());
  std::vector<int32_t> expected = lines;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_GT(ReadObj(block).act, 0);
  for (int32_t g : groups) EXPECT_LT(ReadObj(g).act, 1);

  params.messages.clear();
  int32_t empty = 0;
  TXTBLKLOES(empty);
  TXTNEUPAR(empty);
  EXPECT_EQ(params.messages, (std::vector<int32_t>{6, 6}));
}

// The command: a pick selects the text, F1 gives it the new height, and the
// command waits for the next selection.
TEST_F(TextSelectTest, TheCommandAppliesTheParametersToThePickedTexts) {
  SnapWindow(100);
  const int32_t group = PlaceText(u"Wohnen", 20, 20);
  const int32_t line = Lines(group)[0];
  const double height = Height(line);
  SetPar(5177, 450.0);
  SetParI(5203, 2);
  Run(1223);
  EXPECT_EQ(ViewPrompt(), "Textdarstellung neu: Markieren = <ESC>, Neu = <F1>");
  const Punkt3D middle = (At(line, 0) + At(line, 2)) * 0.5;
  Pick(middle.x, middle.y);
  Key(kCodeF1);
  EXPECT_NEAR(Height(line), 1.5 * height, 1e-6 * height);
  EXPECT_EQ(ViewPrompt(), "Textdarstellung neu: Markieren = <ESC>, Neu = <F1>");
}

// While a new text waits for its place, the boxes of its lines follow the
// cursor: of seven lines the first three, the widest of the fourth to the
// sixth and the last, relative to the first line's anchor.
TEST_F(TextSelectTest, TheDragOutlineKeepsFiveBoxesOfTheLines) {
  typed.text = u"a\r\nbb\r\nccc\r\ndddd\r\neeeeeeeeee\r\nff\r\ng";
  Run(1221);
  Pick(10, 80);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  EXPECT_EQ(mode.kind, 8);
  EXPECT_NE(mode.callback, nullptr);
  const int32_t block = ListValues(GETOBJLIS()).back();
  const std::vector<int32_t> lines = Lines(block);
  ASSERT_EQ(lines.size(), 7u);
  double records[5][8];
  int32_t count = 0;
  TEXTUMRISS(block, records, 5, count);
  ASSERT_EQ(count, 5);
  const Punkt3D anchor = At(lines[0], 4);
  const int32_t expected[5] = {0, 1, 2, 4, 6};
  for (int i = 0; i < 5; ++i)
    for (int c = 0; c < 4; ++c) {
      const Punkt3D p = At(lines[static_cast<std::size_t>(expected[i])], c);
      EXPECT_NEAR(records[i][2 * c], p.x - anchor.x, 1e-9) << i << " " << c;
      EXPECT_NEAR(records[i][2 * c + 1], p.y - anchor.y, 1e-9) << i << " " << c;
    }
  Key(kCodeF1);
  view.Track().GetMode(mode);
  EXPECT_NE(mode.kind, 8);
  TEXTUMRISS(0, records, 5, count);
  EXPECT_EQ(count, 0);
}

// The boxes the cursor feedback draws are those the text's lines are laid
// out in: with the cross-hair on the anchor where the text stands, and at
// the target where the text then lands.
TEST_F(TextSelectTest, TheDraggedBoxesLieOnTheLinesBoxes) {
  typed.text = u"Wohnen\r\nKüche";
  Run(1221);
  Pick(10, 80);
  const int32_t block = ListValues(GETOBJLIS()).back();
  const std::vector<int32_t> lines = Lines(block);
  ASSERT_EQ(lines.size(), 2u);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  ASSERT_NE(mode.callback, nullptr);
  auto drawn = [&](const Punkt3D& at) {
    RecordingOutput output(100, 100, Box(0, 0, 100, 100));
    view.Track().effectiveX = at.x;
    view.Track().effectiveY = at.y;
    mode.callback(output, view.Track(), 1);
    std::vector<std::vector<double>> out;
    for (const auto& p : output.primitives)
      if (p.kind == "line") out.push_back(p.values);
    return out;
  };
  auto expectBoxes = [&](const std::vector<std::vector<double>>& got) {
    ASSERT_EQ(got.size(), 8u);
    for (std::size_t i = 0; i < 2; ++i)
      for (int c = 0; c < 4; ++c) {
        const Punkt3D p = At(lines[i], c), q = At(lines[i], (c + 1) % 4);
        const std::vector<double>& l = got[4 * i + static_cast<std::size_t>(c)];
        EXPECT_NEAR(l[0], p.x, 1e-9) << i << " " << c;
        EXPECT_NEAR(l[1], p.y, 1e-9) << i << " " << c;
        EXPECT_NEAR(l[2], q.x, 1e-9) << i << " " << c;
        EXPECT_NEAR(l[3], q.y, 1e-9) << i << " " << c;
      }
  };
  expectBoxes(drawn(At(lines[0], 4)));
  const Punkt3D target(55, 30, 0);
  const std::vector<std::vector<double>> dragged = drawn(target);
  Pick(target.x, target.y);
  EXPECT_NEAR(At(lines[0], 4).x, target.x, 1e-9);
  EXPECT_NEAR(At(lines[0], 4).y, target.y, 1e-9);
  expectBoxes(dragged);
}

// While the text dialog is open, the text cursor marks the start point:
// the base mark of one cell and the height mark, drawn in XOR before the
// dialog and again (erased) after it.
TEST_F(TextSelectTest, TheTextCursorMarksTheStartPointDuringTheDialog) {
  RecordingOutput output(100, 100, Box(0, 0, 100, 100));
  GraphikOutput* previous = g_curOutput;
  g_curOutput = &output;
  SetParI(5181, 3);
  double wx = 0, wy = 0, hx = 0, hy = 0, lx = 0, ly = 0;
  TEXTVEKT(wx, wy, hx, hy, lx, ly, 1);
  typed.text = u"Bad";
  Run(1221);
  Pick(40, 30);
  g_curOutput = previous;
  ASSERT_EQ(output.primitives.size(), 4u);
  const std::vector<double> base{40, 30, 40 - wx, 30 - wy}, height{40, 30, 40 + hx, 30 + hy};
  for (int pass = 0; pass < 2; ++pass) {
    const auto& b = output.primitives[static_cast<std::size_t>(2 * pass)];
    const auto& h = output.primitives[static_cast<std::size_t>(2 * pass + 1)];
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(b.values[static_cast<std::size_t>(i)], base[static_cast<std::size_t>(i)], 1e-9) << "right-aligned";
      EXPECT_NEAR(h.values[static_cast<std::size_t>(i)], height[static_cast<std::size_t>(i)], 1e-9);
    }
    EXPECT_EQ(b.attributes.drawMode, 7) << "XOR";
  }
}

// A text file's lines become a block (a tab a blank, a long line cut and
// the cut told, the empty line only a step down) that the next point
// places; a file that is not there and an empty name give their messages
// and no text.
TEST_F(TextSelectTest, TheLinesOfATextFileBecomeABlock) {
  const TempDir textFolder("tirk_text_file");
  ASSERT_FALSE(textFolder.Path().empty());
  const std::filesystem::path& folder = textFolder.Path();
  const std::string previousFolder = GetPfad(18);
  SetPfad(18, folder.string());
  {
    std::ofstream out(folder / "raum.txt", std::ios::binary);
    out << "Wohnen\tEssen\r\n\r\n" << std::string(600, 'x') << "\nK\xFC" "che";
  }
  FindParameter(5192)->SetText("raum.txt");
  Run(1222);
  EXPECT_EQ(ViewPrompt(), "Text von Datei: Anfangspunkt = <ESC>");
  Pick(10, 50);
  const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(ReadObj(drawing[0]).type, Ao::TxtB::kTypeCode);
  std::vector<std::u16string> texts;
  for (int32_t line : Lines(drawing[0])) texts.push_back(Record(line).String());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Wohnen Essen", std::u16string(254, u'x'), u"K\u00FCche"}));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Warnung 103:\nTextzeilen haben höchstens 254 Zeichen: längere Zeilen sind gekürzt !");
  const std::vector<int32_t> lines = Lines(drawing[0]);
  const double below = At(lines[0], 4).y - At(lines[1], 4).y;
  EXPECT_NEAR(At(lines[2], 4).y - At(lines[1], 4).y, -below / 2, 1e-6) << "the empty line is one step";
  EXPECT_EQ(ViewPrompt(), "Textposition = <ESC>, OK = <F1>");
  Pick(30, 60);
  EXPECT_NEAR(At(lines[0], 4).x, 30.0, 1e-9);

  boxes.texts.clear();
  FindParameter(5192)->SetText("fehlt.txt");
  Pick(0, 0);
  FindParameter(5192)->SetText("");
  Pick(0, 0);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].find("fehlt.txt"), std::string::npos) << boxes.texts[0];
  EXPECT_EQ(boxes.texts[1], "Ungültiger Name !");
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  SetPfad(18, previousFolder);
}

}  // namespace
