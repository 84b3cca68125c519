// Formatted texts made and edited through the text commands, with the
// rich-text editor answered by the test: the placement from the parameter
// bar, the parameters put back after the editor, the text following the
// cursor, the edit as a new record with one undo step, the pick of a glyph
// edge, and the bar's text settings as the editor takes them.
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/TypedTextTest.h"
#include "commands/SnapServices.h"
#include "commands/TextCommands.h"
#include "commands/VisFilterKinds.h"
#include "commands/VisitorSnap.h"
#include "commands/VisitorSnapPoint.h"
#include "commands/formattedtext/EditorParameters.h"
#include "commands/formattedtext/FormTextEditing.h"
#include "commands/formattedtext/RichTextInput.h"
#include "graphics/CadFont.h"
#include "graphics/formattedtext/FormTextDrawing.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "support/FlatFormText.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr int32_t kInput = 1221;
constexpr int32_t kEdit = 1224;
constexpr int32_t kUndo = 1020;
constexpr double kPi = 3.14159265358979323846;

// The editor as the user answers it: loads the document as the real one
// does, lets the test write and change parameters, and ends with OK unless
// told to cancel.
class ScriptedEditor : public TirkEditorHost {
 public:
  int Run(FormText3D* text, void*, int32_t& blank) override {
    ++runs;
    TirkEditDocument& d = EditorDocument();
    if (text)
      text->LoadText(d);
    else
      d.Clear();
    if (action) action(d);
    blank = IsBlankText(d) ? 1 : 0;
    return cancel ? kCancel : kOk;
  }
  std::function<void(TirkEditDocument&)> action;
  bool cancel = false;
  int runs = 0;
};

class FormTextCommandsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    const int32_t number = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GT(number, kCadFontVectorCount);
    font = static_cast<int16_t>(FontNumberToIndex(number));
    InstallFormTextServices();
    previousEditor = SetTirkEditorHost(&editor);
    RegisterTableCommands(view.Manager(), {kInput, kEdit, kUndo});
    SetParI(5784, 2);
    SetPar(5175, 100.0);
    SetPar(5176, 0.0);
    SetParI(5181, 1);
    SetParI(5782, 1);
    SetParI(5783, 1);
    SetPar(5185, 0.0);
    editor.action = [this](TirkEditDocument& d) { Write(d, u"Hallo Welt"); };
  }
  void TearDown() override {
    SetTextPicker(previousPicker);
    SetTirkEditorHost(previousEditor);
    FreeTextEngineFaces();
    CadFontShutdown();
    InputTest::TearDown();
  }
  // The editor's text as the user wrote it: one paragraph, 3 mm DejaVu Sans.
  void Write(TirkEditDocument& d, const std::u16string& text) { FillOneParagraph(d, text, font); }
  struct Points {
    Punkt3D p0, p1, p2;
  };
  static Points PointsOf(int32_t obj) {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    Points p;
    GETPKT(t.points[0], p.p0.x, p.p0.y, p.p0.z);
    GETPKT(t.points[1], p.p1.x, p.p1.y, p.p1.z);
    GETPKT(t.points[2], p.p2.x, p.p2.y, p.p2.z);
    return p;
  }
  static double Distance(const Punkt3D& a, const Punkt3D& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
  // A text placed at (x, y) with the current parameters and left there.
  int32_t Place(double x, double y) {
    Run(kInput);
    Pick(x, y);
    const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
    if (drawing.empty()) return 0;
    Key(kCodeF1);
    return drawing.back();
  }
  void PickForEdit(int32_t obj) {
    picker.pick = {obj, 0};
    previousPicker = SetTextPicker(&picker);
  }

  ScriptedEditor editor;
  FixedTextPicker picker;
  TirkEditorHost* previousEditor = nullptr;
  TextPicker* previousPicker = nullptr;
  int16_t font = 0;
};

// The written text becomes a type-64 element at the picked point, placed by
// the scale and angle of the bar, on the current layer; it follows the cursor
// and stays where the second point puts it. One undo takes it away.
TEST_F(FormTextCommandsTest, WrittenTextIsPlacedAndFollowsTheCursor) {
  SetPar(5175, 50.0);
  SetPar(5176, kPi / 6);
  SetPar(5185, 2.0);
  SetParI(5007, 3);
  Run(kInput);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  Pick(10, 20);
  const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
  ASSERT_EQ(drawing.size(), 1u);
  const int32_t obj = drawing[0];
  const ObjEntry e = ReadObj(obj);
  EXPECT_EQ(e.cls, 2);
  EXPECT_EQ(e.type, 64);
  EXPECT_EQ(ViewPrompt(), "Textposition = <ESC>, OK = <F1>");
  {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    EXPECT_EQ(t.layer, 3);
    EXPECT_EQ(t.viewCode, 0);
    EXPECT_LT(t.box[0], t.box[2]);
    EXPECT_GT(t.box[1], t.box[3]);
    EXPECT_EQ(t.width, EditorDocument().width);
  }
  Points p = PointsOf(obj);
  EXPECT_NEAR(p.p0.x, 10.0, 1e-9);
  EXPECT_NEAR(p.p0.y, 20.0, 1e-9);
  EXPECT_NEAR(p.p0.z, 2.0, 1e-9);
  EXPECT_NEAR(p.p1.x - p.p0.x, 0.5 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(p.p1.y - p.p0.y, 0.5 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(p.p2.x - p.p0.x, -0.5 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(p.p2.y - p.p0.y, 0.5 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(p.p2.z, 2.0, 1e-9);

  // A new angle on the bar turns it about its insertion point at once.
  SetPar(5176, 0.0);
  view.Manager().InputParameter(view, 5176);
  p = PointsOf(obj);
  EXPECT_NEAR(p.p0.x, 10.0, 1e-9);
  EXPECT_NEAR(p.p1.x - p.p0.x, 0.5, 1e-9);
  EXPECT_NEAR(p.p1.y - p.p0.y, 0.0, 1e-9);
  SetBarInt(5181, 2);
  {
    ObjRef r(obj, 0);
    EXPECT_EQ(FormText3D(&r).GetHorzAlign(), 1);
  }

  Pick(40, 25);
  p = PointsOf(obj);
  EXPECT_NEAR(p.p0.x, 40.0, 1e-9);
  EXPECT_NEAR(p.p0.y, 25.0, 1e-9);
  EXPECT_NEAR(p.p1.x, 40.5, 1e-9);
  EXPECT_NEAR(p.p2.y, 25.5, 1e-9);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  // Placed: a later change of the bar leaves it alone.
  SetPar(5176, 1.0);
  view.Manager().InputParameter(view, 5176);
  EXPECT_NEAR(PointsOf(obj).p1.y, 25.0, 1e-9);

  Run(kUndo);
  EXPECT_LE(ReadObj(obj).act, 0);
}

// Picking the start point itself leaves the text where it is; F1 right
// after writing leaves it at the start point.
TEST_F(FormTextCommandsTest, FinalPointOnTheStartOrF1KeepsTheText) {
  Run(kInput);
  Pick(5, 5);
  const int32_t first = ListValues(GETOBJLIS()).back();
  Pick(5, 5);
  EXPECT_NEAR(PointsOf(first).p0.x, 5.0, 1e-9);
  Pick(8, 8);
  const int32_t second = ListValues(GETOBJLIS()).back();
  ASSERT_NE(second, first);
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  Pick(30, 30);  // a new text, not a move of the second
  EXPECT_NEAR(PointsOf(second).p0.x, 8.0, 1e-9);
}

// A cancelled editor makes nothing and puts back the angle and alignments
// it changed; a text of blanks only is never made.
TEST_F(FormTextCommandsTest, CancelRestoresTheParametersAndBlanksMakeNothing) {
  SetPar(5176, 0.25);
  editor.cancel = true;
  editor.action = [](TirkEditDocument&) {
    FindParameter(5176)->SetDouble(1.5);
    FindParameter(5782)->SetInt(3);
    FindParameter(5175)->SetDouble(20.0);
  };
  Run(kInput);
  Pick(1, 1);
  EXPECT_EQ(editor.runs, 1);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
  EXPECT_DOUBLE_EQ(FindParameter(5176)->GetDouble(), 0.25);
  EXPECT_EQ(ParI(5782), 1);
  EXPECT_DOUBLE_EQ(FindParameter(5175)->GetDouble(), 100.0);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");

  editor.cancel = false;
  editor.action = [this](TirkEditDocument& d) { Write(d, u"  \t \r  "); };
  Pick(1, 1);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

// The view assignment: 2 gives the current view's code (a top view 5),
// anything else 0.
TEST_F(FormTextCommandsTest, ViewAssignmentGivesTheViewCode) {
  struct Case {
    int32_t viewKind, assignment, code;
  } cases[] = {{4, 2, 4}, {4, 1, 0}, {0, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewKind * 10 + c.assignment);
    CALLG.view.kind = c.viewKind;
    SetParI(5186, c.assignment);
    const int32_t obj = Place(1, 1);
    ASSERT_GT(obj, 0);
    ObjRef r(obj, 0);
    EXPECT_EQ(FormText3D(&r).viewCode, c.code);
  }
  CALLG.view.kind = 0;
}

// The edit: only the scale from 1:100 to 1:50 halves the frame and keeps
// p0; a new angle on a mirrored flat text keeps it mirrored; a text in a
// vertical plane keeps its orientation and takes only the scale; an edit
// that changes nothing makes no new record. A new record is one undo step.
TEST_F(FormTextCommandsTest, EditMakesANewRecordFromTheEditorsPlacement) {
  const int32_t obj = Place(10, 10);
  ASSERT_GT(obj, 0);
  PickForEdit(obj);
  const int32_t oldRecord = ReadObj(obj).rec;

  editor.action = [](TirkEditDocument&) {};  // nothing changed
  Run(kEdit);
  Pick(10, 10);
  EXPECT_EQ(editor.runs, 2);
  EXPECT_EQ(ReadObj(obj).rec, oldRecord);

  editor.action = [](TirkEditDocument&) { FindParameter(5175)->SetDouble(50.0); };
  Pick(10, 10);
  const int32_t newRecord = ReadObj(obj).rec;
  EXPECT_NE(newRecord, oldRecord);
  Points p = PointsOf(obj);
  EXPECT_NEAR(p.p0.x, 10.0, 1e-9);
  EXPECT_NEAR(Distance(p.p0, p.p1), 0.5, 1e-9);
  EXPECT_NEAR(Distance(p.p0, p.p2), 0.5, 1e-9);
  // The bar shows what it showed before the edit.
  EXPECT_DOUBLE_EQ(FindParameter(5175)->GetDouble(), 100.0);
  {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    TirkEditDocument d;
    t.LoadText(d);
    EXPECT_EQ(std::u16string(d.text, d.text + d.length), u"Hallo Welt");
  }
  Run(kUndo);
  EXPECT_EQ(ReadObj(obj).rec, oldRecord);
  Run(kEdit);

  // Mirrored: p2 on the right of p1's direction.
  {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    PUTPKT(t.points[2], 10.0, 9.0, 0.0);
  }
  editor.action = [](TirkEditDocument&) { FindParameter(5176)->SetDouble(kPi / 2); };
  Pick(10, 10);
  p = PointsOf(obj);
  EXPECT_NEAR(p.p1.x - p.p0.x, 0.0, 1e-9);
  EXPECT_NEAR(p.p1.y - p.p0.y, 1.0, 1e-9);
  // Turned a quarter, the mirrored height axis points along +x.
  EXPECT_NEAR(p.p2.x - p.p0.x, 1.0, 1e-9);
  EXPECT_NEAR(p.p2.y - p.p0.y, 0.0, 1e-9);

  // Standing upright: only the scale counts.
  {
    ObjRef r(obj, 0);
    FormText3D t(&r);
    PUTPKT(t.points[1], 11.0, 10.0, 0.0);
    PUTPKT(t.points[2], 10.0, 10.0, 1.0);
  }
  editor.action = [](TirkEditDocument&) {
    FindParameter(5176)->SetDouble(1.0);
    FindParameter(5175)->SetDouble(200.0);
  };
  Pick(10, 10);
  p = PointsOf(obj);
  EXPECT_NEAR(p.p1.x - p.p0.x, 2.0, 1e-9);
  EXPECT_NEAR(p.p1.y - p.p0.y, 0.0, 1e-9);
  EXPECT_NEAR(p.p2.z - p.p0.z, 2.0, 1e-9);
  EXPECT_NEAR(p.p2.x - p.p0.x, 0.0, 1e-9);
}

// The real pick: a click on the text's box finds it through the snap, and
// the edit opens the editor on its text; a plain snap meets the glyph edges.
TEST_F(FormTextCommandsTest, ClickOnTheTextOpensTheEditorAndGlyphEdgesSnap) {
  SnapWindow(40);
  const int32_t obj = Place(10, 10);
  ASSERT_GT(obj, 0);
  Punkt3D corners[4];
  {
    ObjRef r(obj, 0);
    FormText3D(&r).GetBoxCorners(1, corners);
  }
  std::u16string seen;
  editor.action = [&seen](TirkEditDocument& d) { seen.assign(d.text, d.text + d.length); };
  Run(kEdit);
  const double y = corners[3].y + (corners[0].y - corners[3].y) * 0.5;
  TextPick found;
  bool hit = false;
  for (double dx = 0.0; dx < 0.02 && !hit; dx += 0.0005) hit = GetTextPicker().Pick(corners[0].x + dx, y, found);
  ASSERT_TRUE(hit);
  EXPECT_EQ(found.group, obj);
  EXPECT_EQ(found.line, 0);
  EXPECT_TRUE(EditFormText(obj) == false);  // unchanged: no new record
  EXPECT_EQ(seen, u"Hallo Welt");

  // Inside the box, a little right of its left side: the H's left stem.
  VisitorSnap snap;
  RunVisitorFiltered(snap, nullptr, Punkt3D(corners[0].x + 0.02, y, 0), ActiveWindowBox());
  ASSERT_EQ(snap.foundFlag, 1);
  EXPECT_EQ(snap.snapInfo.kind, VSnapInfo::kSegment);
  EXPECT_EQ(snap.snapInfo.GetPathElem(0), obj);
  double sx = 0, sy = 0;
  snap.snapInfo.GetPoint(&sx, &sy, nullptr);
  EXPECT_GT(sx, corners[0].x);
  EXPECT_LT(sx, corners[0].x + 0.1);
  EXPECT_GT(sy, corners[3].y);
  EXPECT_LT(sy, corners[0].y);

  // The point snap takes only the insertion point, with its number, also
  // from the middle of the text where glyph corners lie nearer.
  ObjRef r(obj, 0);
  const FormText3D text(&r);
  Punkt3D p0, p1, p2;
  text.GetPoints(0, p0, p1, p2);
  VisitorSnapPoint point;
  VisFilter1::Punkt filter(&point);
  const double mx = (corners[0].x + corners[1].x) / 2;
  RunVisitorFiltered(point, &filter, Punkt3D(mx, y, 0), ActiveWindowBox());
  ASSERT_EQ(point.foundFlag, 1);
  EXPECT_EQ(point.snapInfo.GetPointNumber(), text.points[0]);
  point.snapInfo.GetPoint(&sx, &sy, nullptr);
  EXPECT_NEAR(sx, p0.x, 1e-9);
  EXPECT_NEAR(sy, p0.y, 1e-9);
}

// The bar's text settings as the editor takes them.
TEST_F(FormTextCommandsTest, BarSettingsAsTheEditorTakesThem) {
  SetParI(5174, 3);  // a CAD font
  SetParI(5177, 4000);
  SetParI(5314, -2);
  SetParI(5008, 5);
  SetParI(5671, 4);
  SetParI(5673, 1);
  SetParI(5674, 1);
  RichCharFormat f;
  CharFormatFromParameters(f);
  EXPECT_EQ(f.style, DefaultFontIndex());
  EXPECT_EQ(f.height, 300);
  EXPECT_EQ(f.textColour, PaletteIndexToColor(5));
  EXPECT_EQ(f.effects, RichCharFormat::kBold | RichCharFormat::kItalic);
  SetParI(5174, font + 10);
  SetParI(5177, 25);
  SetParI(5673, 2);
  SetParI(5183, 2);
  RichCharFormat g;
  CharFormatFromParameters(g);
  EXPECT_EQ(g.style, font);
  EXPECT_EQ(g.height, 250);
  EXPECT_TRUE(g.effects & RichCharFormat::kStrikeout);
  EXPECT_TRUE(g.effects & RichCharFormat::kAllCaps);
  EXPECT_FALSE(g.effects & RichCharFormat::kUnderline);

  for (const auto& [value, alignment] :
       {std::pair{1, RichParaFormat::kLeft}, {2, RichParaFormat::kCentre}, {3, RichParaFormat::kRight}}) {
    SetParI(5181, value);
    RichParaFormat pf;
    ParaFormatFromParameters(pf);
    EXPECT_EQ(pf.alignment, alignment);
    EXPECT_EQ(pf.mask, RichParaFormat::kMaskAlignment);
  }

  std::string label = "x";
  LoadFormBarLabel(5175, label);
  EXPECT_EQ(label, "Ms 1:");
  LoadFormBarLabel(5176, label);
  EXPECT_EQ(label, "Wi:");
  LoadFormBarLabel(5181, label);
  EXPECT_EQ(label, "Wi:");
  EXPECT_EQ(GetFontStyleName(4), "Fett Kursiv");
  EXPECT_EQ(PointsEqual2D(0, 0, 0.0000005, 0), 1);
  EXPECT_EQ(PointsEqual2D(0, 0, 0.000001, 0), 0);
  EXPECT_EQ(PointsEqual2D(1, 0, 1, 0.5), 0);
}

}  // namespace
