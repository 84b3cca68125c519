#include "commands/Cmd_TRAF_SCHN.h"

#include <gtest/gtest.h>

#include "InputTestEnv.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "kernel/section_list.h"
#include "kernel/views.h"
#include "model/SectionStore.h"

namespace {

class SectionCommand : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    for (int v = 1; v <= kViewCodes; ++v) CBEFEHL.viewFlags[v] = -1;
    const double window[4] = {0, 0, 100, 80};
    std::memcpy(CALLG.view.windows[0], window, sizeof window);
    RegisterTableCommands(view.Manager(), {1213});
    Run(1213);
  }
  static std::vector<std::u16string> Names() {
    std::vector<std::u16string> out;
    std::u16string name;
    for (int32_t cursor = GetSectionList(); NextSectionName(cursor, name) != 0;) out.push_back(name);
    return out;
  }
  // A section along the x axis with its rear boundary 3 away, generated.
  void Define() {
    KernelIdentity(CALLG.view.worldToView);
    KernelIdentity(CALLG.view.viewToWorld);
    CALLG.view.kind = 0;
    Pick(0, 0);
    EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 2. Punkt");
    Pick(10, 0);
    EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Hintere Grenze <ESC>, generieren <F1>");
    Pick(4, -6);
    Pick(4, -3);  // only the last rear boundary counts
    Key(kCodeF1);
  }
};

TEST_F(SectionCommand, ALineAndARearBoundaryDefineAndStoreTheSection) {
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
  Define();
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_DOUBLE_EQ(CALLG.view.lowerLimit, -3);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"SCHNITT"}));
  EXPECT_EQ(GetCurSectionNo(), 6);
  // The default name is replaced without a question.
  Define();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"SCHNITT"}));
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(CBEFEHL.viewFlags[6], -3);
}

TEST_F(SectionCommand, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
  FindParameter(5163)->SetText("  Nord ");
  Define();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord"}));
  // The recorder answers OK, not Yes: the definition stays pending.
  Define();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Schnitt existiert bereits!\nÜberschreiben ?");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Nord"}));
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Hintere Grenze <ESC>, generieren <F1>");
}

TEST_F(SectionCommand, CoincidentLinePointsKeepTheState) {
  Pick(1, 1);
  Pick(1, 1);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 2. Punkt");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definieren eines Schnittes: Linie 1. Punkt");
}

}  // namespace
