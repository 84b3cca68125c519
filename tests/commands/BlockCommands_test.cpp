// Blocks grouped and dissolved with the commands as a user drives them:
// picks, F1, and the undo step of each.
#include "commands/BlockCommands.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/TextCommands.h"
#include "commands/TypedTextTest.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "graphics/TextInput.h"
#include "kernel/attribute_type.h"
#include "kernel/attributes.h"
#include "kernel/block_sources.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoBat.h"
#include "model/AoText.h"
#include "model/MacroBlocks.h"
#include "kernel/macro_renewal.h"
#include "store/KernelText.h"
#include "model/AoVBlock.h"
#include "model/ObjRef.h"
#include "model/attributes/BlockAttrElements.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/Parameter.h"
#include "store/PktMem.h"

#include <string>

namespace {

class BlockCommandsTest : public TypedTextTest {
 protected:
  void SetUp() override {
    TypedTextTest::SetUp();
    RegisterTableCommands(view.Manager(), {1221, 1274, 1275, 1276, 1277});
    SetParI(5174, 1);
    SetPar(5175, 100.0);
    SetPar(5177, 300.0);
  }
  // A text placed at (x, y); the middle of its first line.
  Punkt3D Place(const std::u16string& text, double x, double y) {
    const int32_t group = PlaceText(text, x, y);
    ObjRef r(ListValues(GETATT11(group))[0], 0);
    const Ao::Text line(&r);
    Punkt3D a, c;
    PktMemGetPunkt(line.points[0], a);
    PktMemGetPunkt(line.points[2], c);
    return (a + c) * 0.5;
  }

 public:
  // The text at (x, y) grouped alone with 1274.
  void MakeGroupAt(const Punkt3D& at) {
    Run(1274);
    Pick(at.x, at.y);
    Key(kCodeF1);
  }
  std::vector<int32_t> ActiveNow() { return Active(); }

 protected:
  std::vector<int32_t> Active() {
    std::vector<int32_t> active;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).act > 0) active.push_back(obj);
    return active;
  }
};

// The group commands that mark elements first prompt for the marking.
TEST_F(BlockCommandsTest, EachGroupCommandPromptsForItsMarking) {
  const struct {
    int32_t id;
    const char16_t* prompt;
  } cases[] = {{1274, u"Verbund definieren: Markieren = <ESC>, Ende = <F1>"},
               {1275, u"Verbund editieren: Markieren = <ESC>, Editieren = <F1>"},
               {1277, u"Verbund, Makro lösen: Markieren = <ESC>, Lösen = <F1>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Run(c.id);
    EXPECT_EQ(Text(view.Manager().GetCurrentPrompt()), Text(c.prompt));
  }
}

TEST_F(BlockCommandsTest, PickedElementsAreGroupedAndTheBlockDissolvedAgain) {
  SnapWindow(100);
  const Punkt3D first = Place(u"Wohnen", 20, 20);
  const Punkt3D second = Place(u"Kochen", 20, 60);
  const std::vector<int32_t> loose = Active();
  ASSERT_EQ(loose.size(), 2u);

  Run(1274);
  EXPECT_EQ(ViewPrompt(), "Verbund definieren: Markieren = <ESC>, Ende = <F1>");
  Pick(first.x, first.y);
  Pick(second.x, second.y);
  Key(kCodeF1);
  const std::vector<int32_t> grouped = Active();
  ASSERT_EQ(grouped.size(), 1u);
  const int32_t block = grouped[0];
  EXPECT_EQ(ReadObj(block).cls, Ao::VBlock::kObjClass);
  EXPECT_EQ(ListValues(GETATT(block, 17)).size(), 2u);
  EXPECT_EQ(ViewPrompt(), "Verbund definieren: Markieren = <ESC>, Ende = <F1>");

  Run(1277);
  EXPECT_EQ(ViewPrompt(), "Verbund, Makro lösen: Markieren = <ESC>, Lösen = <F1>");
  Pick(first.x, first.y);
  Key(kCodeF1);
  EXPECT_EQ(Active(), loose);
  EXPECT_LT(ReadObj(block).act, 1);

  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(Active(), grouped);
  UNDOAUSF(result);
  EXPECT_EQ(Active(), loose);
  EXPECT_TRUE(params.messages.empty());
}

// The attribute type chosen before a block is defined goes into that block
// only: the next block is made without it.
TEST_F(BlockCommandsTest, TheAttributeTypeGoesIntoOneBlockOnly) {
  InstallBlockAttributeSource();
  SnapWindow(100);
  const Punkt3D first = Place(u"Fenster", 20, 20);
  const Punkt3D second = Place(u"T\u00fcr", 20, 60);
  FindParameter(kBlockAttrTypeParam)->SetText("FENSTER");
  BlockAttrDef width;
  width.Clear();
  width.SetName(u"BREITE");
  width.SetValue(u"1,01");
  BlockAttrSet(0, width);
  const auto group = [&](const Punkt3D& at) {
    Run(1274);
    Pick(at.x, at.y);
    Key(kCodeF1);
    return Active().back();
  };
  const int32_t window = group(first);
  EXPECT_EQ(ListValues(GETATT(window, 19)).size(), 2u) << "the type and its one attribute";
  EXPECT_EQ(FindParameter(kBlockAttrTypeParam)->GetText(0), "");
  EXPECT_EQ(BlockAttrCount(), 0);
  const int32_t door = group(second);
  EXPECT_NE(door, window);
  EXPECT_TRUE(ListValues(GETATT(door, 19)).empty());
  SetBlockSources(nullptr);
  SetAttributeListReset(nullptr);
}

// A macro block of the type and designation made of the text at (x, y):
// grouped with 1274, then given the attributes and the macro record a
// macro run leaves.
int32_t MacroBlock(BlockCommandsTest& t, const Punkt3D& at, std::u16string_view type, std::u16string_view name) {
  t.MakeGroupAt(at);
  const int32_t block = t.ActiveNow().back();
  auto text = [](std::u16string_view v) {
    int32_t h = 0;
    MemPutWString(h, v);
    return h;
  };
  const int32_t attributes = LISPUSH(LISPUSH(0, PUTBAT(1, text(type), 0, text(name), 0)), PUTBAT(0, text(type), 0, 0, 0));
  ObjRef r(block, 0);
  Ao::VBlock b(&r);
  b.attributes = attributes;
  b.macro = 7;
  b.Update();
  return block;
}

TEST_F(BlockCommandsTest, MacroRenewalKeepsToTheFirstMacrosTypeAndDesignation) {
  SnapWindow(100);
  const Punkt3D f1 = Place(u"F1", 20, 20), f1b = Place(u"F1b", 20, 60), f2 = Place(u"F2", 60, 20),
                door = Place(u"T1", 60, 60);
  const int32_t a = MacroBlock(*this, f1, u"Fenster", u"F 1");
  const int32_t b = MacroBlock(*this, f1b, u"Fenster", u"F 1");
  const int32_t c = MacroBlock(*this, f2, u"Fenster", u"F 2");
  const int32_t d = MacroBlock(*this, door, u"Tuer", u"T 1");
  std::u16string type, designation;
  ASSERT_EQ(GetBlockTypeTexts(a, type, designation), 1);
  EXPECT_EQ(type, u"Fenster");
  EXPECT_EQ(designation, u"F 1");

  // "Nur Gleiche": after the first block only those of its type and
  // designation join; in window mode the first point still picks.
  SetParI(5638, 1);
  SetParI(5017, 2);
  Run(1276);
  EXPECT_EQ(ViewPrompt(), "Definiere erstes Makro");
  Pick(f1.x, f1.y);
  EXPECT_EQ(ViewPrompt(), "Makro(s) neu: Definiere Fenster 1. Punkt, Neu = <F1>");
  Pick(0, 0);
  Pick(100, 100);
  int32_t slot = 0;
  GETMARKLIS(4, slot);
  std::vector<int32_t> chosen = ListValues(slot);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<int32_t>{a, b}));

  // F1 queues them; no compiled macro runs here: the first one is reported
  // and the queue is empty again, the command back at its start.
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("ffnen der Datei 7"), std::string::npos) << boxes.texts[0];
  EXPECT_EQ(MacroRenewalQueue(), 0);
  EXPECT_EQ(ViewPrompt(), "Definiere erstes Makro");

  // "Verschiedene": every window of the type.
  SetParI(5638, 2);
  Pick(f1.x, f1.y);
  Pick(0, 0);
  Pick(100, 100);
  GETMARKLIS(4, slot);
  chosen = ListValues(slot);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<int32_t>{a, b, c}));
  (void)d;
}

}  // namespace
