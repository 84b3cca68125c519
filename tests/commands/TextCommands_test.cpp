// The text input and the text edit, driven as a user drives them, with the
// dialogs answered by the test.
#include "commands/TextCommands.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/TypedTextTest.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"

#include <deque>
#include <string>

namespace {

constexpr int32_t kInput = 1221;
constexpr int32_t kEdit = 1224;

// Answers the dialogs from a queue: each answer is the text, or cancel.
class ScriptedDialogs : public TextEditHost {
 public:
  bool EditText(std::u16string& text) override { return Next(text); }
  bool EditLine(std::u16string& text) override {
    shown.push_back(text);
    return Next(text);
  }
  std::deque<std::pair<bool, std::u16string>> answers;
  std::vector<std::u16string> shown;

 private:
  bool Next(std::u16string& text) {
    if (answers.empty()) return false;
    const auto [ok, answer] = answers.front();
    answers.pop_front();
    if (ok) text = answer;
    return ok;
  }
};

class TextCommandsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    previousHost_ = SetTextEditHost(&dialogs);
    previousPicker_ = SetTextPicker(&picker);
    RegisterTableCommands(view.Manager(), {kInput, kEdit});
    SetParI(5174, 1);
    SetPar(5175, 100.0);
    SetPar(5177, 300.0);
    SetPar(5176, 0.0);
    SetParI(5181, 1);
  }
  void TearDown() override {
    SetTextPicker(previousPicker_);
    SetTextEditHost(previousHost_);
    CadFontShutdown();
    InputTest::TearDown();
  }
  static std::vector<std::u16string> Lines(int32_t group) {
    std::vector<std::u16string> lines;
    for (int32_t line : ListValues(GETATT11(group))) {
      ObjRef r(line, 0);
      lines.push_back(Ao::Text(&r).String());
    }
    return lines;
  }
  static Punkt3D Anchor(int32_t line) {
    ObjRef r(line, 0);
    Punkt3D p;
    PktMemGetPunkt(Ao::Text(&r).points[4], p);
    return p;
  }

  ScriptedDialogs dialogs;
  FixedTextPicker picker;
  TextEditHost* previousHost_ = nullptr;
  TextPicker* previousPicker_ = nullptr;
};

// Two typed lines make a text block in typed order (escapes resolved, the
// empty last line makes nothing); the next point places it.
TEST_F(TextCommandsTest, TypedLinesBecomeABlockThatTheNextPointPlaces) {
  Run(kInput);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  dialogs.answers.push_back({true, u"Wohnen\r\n20 #Gx\r\n"});
  Pick(10, 10);
  const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(ReadObj(drawing[0]).type, Ao::TxtB::kTypeCode);
  EXPECT_EQ(Lines(drawing[0]), (std::vector<std::u16string>{u"Wohnen", u"20 \u00B0x"}));
  EXPECT_EQ(ViewPrompt(), "Textposition = <ESC>, OK = <F1>");
  const std::vector<int32_t> lines = ListValues(GETATT11(drawing[0]));
  const Punkt3D second = Anchor(lines[1]);
  EXPECT_NEAR(Anchor(lines[0]).x, 10.0, 1e-9);
  EXPECT_LT(second.y, 10.0);
  Pick(40, 25);
  EXPECT_NEAR(Anchor(lines[0]).x, 40.0, 1e-9);
  EXPECT_NEAR(Anchor(lines[0]).y, 25.0, 1e-9);
  EXPECT_NEAR(Anchor(lines[1]).y - 25.0, second.y - 10.0, 1e-9);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  // One line makes a 3D text; a cancelled dialog makes nothing.
  dialogs.answers.push_back({true, u"Bad"});
  dialogs.answers.push_back({false, u""});
  Pick(0, 50);
  Key(kCodeF1);
  Pick(0, 80);
  const std::vector<int32_t> after = ListValues(GETOBJLIS());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(ReadObj(after[1]).type, Ao::ETxt::kTypeCode);
  EXPECT_NEAR(Anchor(ListValues(GETATT11(after[1]))[0]).y, 50.0, 1e-9);
  // While a text is placed the input is open in the undo journal; Backspace
  // leaves the text at its start point and asks for the next one.
  dialogs.answers.push_back({true, u"Flur"});
  Pick(5, 60);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeBackspace);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(ViewPrompt(), "Texteingabe: Anfangspunkt = <ESC>");
  Pick(70, 70);
  const std::vector<int32_t> last = ListValues(GETOBJLIS());
  ASSERT_EQ(last.size(), 3u);
  EXPECT_NEAR(Anchor(ListValues(GETATT11(last[2]))[0]).x, 5.0, 1e-9);
}

// Editing shows the stored text in its edit form; a changed text replaces
// the line and undo brings the old one back; an unchanged one changes
// nothing.
TEST_F(TextCommandsTest, EditingReplacesALineAndUndoRestoresIt) {
  Run(kInput);
  dialogs.answers.push_back({true, u"K##che"});
  Pick(10, 10);
  Key(kCodeF1);
  const int32_t group = ListValues(GETOBJLIS()).front();
  const int32_t line = ListValues(GETATT11(group)).front();
  const int32_t before = ReadObj(line).rec;
  picker.pick = {group, line};
  Run(kEdit);
  EXPECT_EQ(ViewPrompt(), "Texteditieren: Text markieren = <ESC>");
  dialogs.answers.push_back({false, u""});
  Pick(10, 10);
  EXPECT_EQ(dialogs.shown.back(), u"K##che") << "a stored number sign is shown doubled";
  EXPECT_EQ(ReadObj(line).rec, before);
  dialogs.answers.push_back({true, u"K\u00FCche 12"});
  Pick(10, 10);
  EXPECT_NE(ReadObj(line).rec, before);
  EXPECT_EQ(Lines(group), std::vector<std::u16string>{u"K\u00FCche 12"});
  EXPECT_NEAR(Anchor(line).x, 10.0, 1e-9);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(ReadObj(line).rec, before);
  EXPECT_EQ(Lines(group), std::vector<std::u16string>{u"K#che"});
  // Trailing blanks alone are no change.
  dialogs.answers.push_back({true, u"K#che \t"});
  Pick(10, 10);
  EXPECT_EQ(ReadObj(line).rec, before);
}

// A line longer than a text element holds keeps its first 254 characters,
// typed or edited, and the user is told; a line that fits, also with codes
// that resolve into fewer characters or blanks beyond its end, says nothing.
TEST_F(TextCommandsTest, ALineLongerThanATextHoldsIsCutAndTheUserIsTold) {
  const std::string told = "Warnung 103:\nTextzeilen haben höchstens 254 Zeichen: längere Zeilen sind gekürzt !";
  struct Case {
    std::u16string typed;
    std::vector<std::u16string> stored;
    bool cut;
  };
  const std::u16string a254(254, u'a');
  std::u16string signs;  // 200 doubled number signs: 200 characters
  for (int i = 0; i < 200; ++i) signs += u"##";
  const std::vector<Case> cases = {
      {a254, {a254}, false},
      {a254 + std::u16string(40, u' '), {a254}, false},
      {std::u16string(signs.substr(0, 254)), {std::u16string(127, u'#')}, false},
      {a254 + u"b", {a254}, true},
      {u"Flur\r\n" + std::u16string(300, u'c'), {u"Flur", std::u16string(254, u'c')}, true},
  };
  for (const Case& c : cases) {
    SETOBJLIS(0);
    boxes.texts.clear();
    Run(kInput);
    dialogs.answers.push_back({true, c.typed});
    Pick(10, 10);
    Key(kCodeF1);
    const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
    ASSERT_EQ(drawing.size(), 1u) << c.typed.size();
    EXPECT_EQ(Lines(drawing[0]), c.stored) << c.typed.size();
    EXPECT_EQ(boxes.texts, c.cut ? std::vector<std::string>{told} : std::vector<std::string>{}) << c.typed.size();
  }
  // Edited: a line too long is cut and told, one that fits is not.
  const int32_t group = ListValues(GETOBJLIS()).front();
  const int32_t line = ListValues(GETATT11(group)).front();
  picker.pick = {group, line};
  Run(kEdit);
  for (const auto& [typed, cut] : {std::pair{std::u16string(260, u'e'), true}, std::pair{std::u16string(3, u'f'), false}}) {
    boxes.texts.clear();
    dialogs.answers.push_back({true, typed});
    Pick(10, 10);
    EXPECT_EQ(Lines(group).front(), typed.substr(0, 254));
    EXPECT_EQ(boxes.texts, cut ? std::vector<std::string>{told} : std::vector<std::string>{}) << typed.size();
  }
}

}  // namespace
