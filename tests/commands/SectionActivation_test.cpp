#include <gtest/gtest.h>

#include "InputTestEnv.h"

#include <cstring>
#include <string>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/ViewSwitch.h"
#include "io/NamedViews.h"
#include "kernel/KernelServices.h"
#include "kernel/drawing_view_state.h"
#include "kernel/kernel_state.h"
#include "kernel/section_list.h"
#include "kernel/view_reset.h"
#include "kernel/view_store.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"
#include "model/SectionView.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/StoreTestEnv.h"

namespace {

// The kernel's parameters are the document's, and the sections are stored
// back as in the program.

class Dialogs : public ViewNameDialogs {
 public:
  int32_t ChooseSection() override { return section; }
  int32_t ChooseNamedView() override { return -1; }
  int32_t section = -1;
};

std::string SectionNameParameter() {
  const Parameter* p = FindParameter(5163);
  return p ? p->GetText(0) : std::string();
}

class SectionActivation : public RegisteredDocumentOn<StoreTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    previous = SetKernelServices(&services);
    int32_t result = 0;
    ANSICHTRESET(0, result);
    EMNAMENINIT();
    SCHNITTINIT();
    for (int v = 1; v <= kViewCodes; ++v) CBEFEHL.viewFlags[v] = -1;
    SetCurrentAnsiPar(AnsiPar{});
    RegisterTableCommands(view.Manager(), {1110, 1111, 1116, 1121, 1122});
  }
  void TearDown() override {
    SetViewNameDialogs(nullptr);
    SetKernelServices(previous);
    ENDEANSDAT();
    RegisteredDocumentOn::TearDown();
  }
  // A section of the current view with its own matrix and window 1.
  static int32_t Add(const char16_t* name, double shift, double window) {
    CALLG.view.worldToView[12] = shift;
    CALLG.view.windows[1][2] = window;
    CALLG.view.windowNumber = 2;
    CALLG.view.lowerLimit = -5.0;
    CALLG.view.upperLimit = 0.0;
    const int32_t h = CreateSectionFromView(name);
    InsertSection(h);
    return h;
  }
  static ASchnitt Section(int32_t handle) {
    ASchnitt s;
    s.Load(handle);
    return s;
  }
  DocumentParamServices services;
  KernelServices* previous = nullptr;
  GraphikInput view;
};

TEST_F(SectionActivation, SwitchingToASectionMakesItTheViewAndLeavingStoresItBack) {
  const int32_t a = Add(u"A", 10.0, 100.0);
  const int32_t b = Add(u"B", 20.0, 200.0);
  ASSERT_EQ(Section(a).number, 6);
  ASSERT_EQ(Section(b).number, 7);
  CALLG.view.kind = 0;
  g_CurSectionNo = 0;

  EXPECT_EQ(SwitchView(6, 2), 1);
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_EQ(g_CurSectionNo, 7);
  EXPECT_EQ(CDATEI.sectionMode, 1);
  EXPECT_EQ(CALLG.view.worldToView[12], 20.0);
  EXPECT_EQ(CALLG.view.windows[1][2], 200.0);
  EXPECT_EQ(SectionNameParameter(), "B");
  int32_t code = 0, section = 0;
  FindParameter(5031)->SetInt(7);
  GetViewCode(code, section);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(section, 2);

  // Zoomed in B, with the oblique projection switched on: leaving B for A
  // stores both into B, and the name parameter is emptied before A's.
  CALLG.view.windows[1][2] = 250.0;
  FindParameter(5032)->SetInt(2);
  EXPECT_EQ(SwitchView(6, 1), 1);
  EXPECT_EQ(g_CurSectionNo, 6);
  EXPECT_EQ(CALLG.view.windows[1][2], 100.0);
  EXPECT_EQ(SectionNameParameter(), "A");
  EXPECT_EQ(Section(b).windows[1][2], 250.0);
  EXPECT_EQ(Section(b).projection, 2);
  FindParameter(5032)->SetInt(1);
  EXPECT_EQ(SwitchView(6, 2), 1);
  EXPECT_EQ(CALLG.view.windows[1][2], 250.0) << "B comes back as it was left";
  EXPECT_EQ(Section(a).projection, 0);

  // A position past the list only stores the view, and still answers 1.
  EXPECT_EQ(SwitchView(6, 5), 1);
  EXPECT_EQ(g_CurSectionNo, 7);
}

TEST_F(SectionActivation, MenuIdsAndTheDialogChooseTheSection) {
  Add(u"Nord", 1.0, 100.0);
  Add(u"Ost", 2.0, 200.0);
  CALLG.view.kind = 0;
  EXPECT_FALSE(view.Manager().IsAvailable(1116)) << "no dialog without its window";
  EXPECT_TRUE(view.Manager().IsAvailable(1121));
  view.Manager().Execute(view, 1121, 0);
  EXPECT_EQ(CALLG.view.worldToView[12], 1.0);
  EXPECT_EQ(CurrentSectionIndex(), 0);

  Dialogs dialogs;
  SetViewNameDialogs(&dialogs);
  EXPECT_TRUE(view.Manager().IsAvailable(1116));
  dialogs.section = 1;
  view.Manager().Execute(view, 1116, 0);
  EXPECT_EQ(CurrentSectionIndex(), 1);
  EXPECT_EQ(CALLG.view.worldToView[12], 2.0);
  // Cancelled: nothing switches.
  dialogs.section = -1;
  view.Manager().Execute(view, 1110, 0);
  view.Manager().Execute(view, 1116, 0);
  EXPECT_EQ(CALLG.view.kind, 0);
}

// A stored drawing's view names its section by the view code.
TEST_F(SectionActivation, StoredViewCodeMakesTheSectionCurrent) {
  double identity[16] = {};
  for (int i = 0; i < 16; i += 5) identity[i] = 1.0;
  const double window[3] = {};
  ANSDATENSETZ(0, identity, identity, window, -5.0, 0.0, 0.0, 1, 9);
  EXPECT_EQ(CALLG.view.kind, 6);
  EXPECT_EQ(g_CurSectionNo, 9);
  EXPECT_EQ(Services().GETSCHNITTCODE(), 9);
  ANSDATENSETZ(0, identity, identity, window, -5.0, 0.0, 0.0, 0, 2);
  EXPECT_EQ(CALLG.view.kind, 2);
}

// The name list of the named views: the name in 13 columns, then the kind.
TEST_F(SectionActivation, NamedViewTextsPadTheNameAndNameTheKind) {
  SaveNamedView(u"AB");
  CALLG.view.kind = 5;
  SaveNamedView(u"ZWOELFZEICHN");
  CALLG.view.kind = 6;
  SaveNamedView(u"S");
  std::vector<std::u16string> texts;
  std::u16string text;
  for (int32_t cursor = FirstNamedView(); NextNamedViewText(cursor, text) != 0;) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"AB           (Drauf)", u"S            ( )",
                                                u"ZWOELFZEICHN (Perspektive)"}));
  EXPECT_TRUE(NamedViewExists(u"ab"));
  EXPECT_FALSE(NamedViewExists(u"abc"));
}

}  // namespace
