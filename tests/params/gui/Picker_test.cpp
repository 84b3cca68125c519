#include "params/gui/WxPicker.h"

#include "app/gui/WxIds.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "params/LayerInputs.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamControl.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

// The shell of the tests: every command is in the program but the missing ones.
class ShellWithCommands : public WxParamShell {
 public:
  bool CommandAvailable(int32_t code) override { return missing.count(code) == 0; }
  std::set<int32_t> missing;
};

// The current layer as a picker button in a bar of the main frame.
class LayerPickerOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }

  void SetUp() override {
    for (const char16_t* n : {u"1", u"2", u"3", u"4", u"5"}) {
      ALayer l;
      l.SetName(n);
      layers.Add(l);
    }
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    previousShell = SetParamShell(&shell);
    frame = new wxFrame(nullptr, wxID_ANY, "Ebenen", wxPoint(50, 50));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    button = new WxPickerButton(panel, ToWxId(5007), "0", wxDefaultPosition, wxSize(160, 24));
    sizer->Add(button, 0, wxALL, 8);
    panel->SetSizer(sizer);
    frame->SetClientSize(400, 60);
    shell.SetMainFrame(frame);
    shell.SetActiveView(panel);
    control = std::make_unique<WxParamControl>(button);
    input = CreateParInput(control.get(), 5007, 1);
    control->Attach(input.get());
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }

  void TearDown() override {
    control.reset();
    input.reset();
    frame->Destroy();
    wxYield();
    SetParamShell(previousShell);
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
  }

  // A click on the button's face: the picker that opens, once it is shown,
  // or null when none does.
  WxPickerDialog* OpenByClick(wxUIActionSimulator& sim) {
    const wxRect face = button->GetScreenRect();
    sim.MouseMove(face.GetLeft() + 20, face.GetTop() + face.GetHeight() / 2);
    sim.MouseClick();
    if (!PumpUntil([] { return IsPickerOpen() != 0; })) return nullptr;
    auto* d = dynamic_cast<WxPickerDialog*>(OpenPicker()->window);
    return d && PumpUntil([d] { return d->IsShownOnScreen(); }) ? d : nullptr;
  }

  ALayerTabelle layers;
  CurrentLayerTableScope scope{&layers};
  ParamTable table;
  ParamTable* previousTable = nullptr;
  ParamShell* previousShell = nullptr;
  ShellWithCommands shell;
  wxFrame* frame = nullptr;
  WxPickerButton* button = nullptr;
  std::unique_ptr<WxParamControl> control;
  std::unique_ptr<ParamInput> input;
};

TEST_F(LayerPickerOnScreen, ClickOnARowSetsTheLayerAndClosesThePicker) {
  ASSERT_NE(dynamic_cast<LayerParamBtnInput*>(input.get()), nullptr);
  wxUIActionSimulator sim;
  WxPickerDialog* dialog = OpenByClick(sim);
  ASSERT_NE(dialog, nullptr);
  const wxRect face = button->GetScreenRect();
  // Under the button, at least as wide, all six layers in the list.
  EXPECT_EQ(dialog->GetScreenRect().GetTop(), face.GetBottom() + 1);
  EXPECT_GE(dialog->GetSize().x, face.GetWidth());
  WxPickerList* list = dialog->ListBox();
  ASSERT_EQ(list->Count(), 6);
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(dialog->TakeOverButton()->IsShown());

  const int32_t row = 3;
  const wxRect rowRect = list->GetItemRect(row);
  const wxPoint at = list->ClientToScreen(rowRect.GetPosition() + wxPoint(10, rowRect.GetHeight() / 2));
  sim.MouseMove(at);
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return IsPickerOpen() == 0; }));
  EXPECT_EQ(FindParameter(5007)->GetInt(), layers.GetSortedIndex(row, 1));
  EXPECT_EQ(button->GetLabel(), wxString::Format("%d", layers.GetSortedIndex(row, 1)));
}

// The bundle filter under the list: opened on the bundle that parameter
// 5987 names, it lists that bundle's layers; OK keeps the chosen filter,
// Cancel does not.
TEST_F(LayerPickerOnScreen, TheBundleFilterListsItsLayersAndIsKeptOnOk) {
  g_LayerBundles.Clear();
  LayerBuendel* walls = g_LayerBundles.AddNew();
  walls->name = u"Wände";
  walls->Resize(2);
  walls->SetLayer(0, 2);
  walls->SetLayer(1, 4);
  FindParameter(5987)->SetText("WÄNDE");
  wxUIActionSimulator sim;
  auto choose = [](WxPickerDialog& d, int entry) {
    auto* filter = dynamic_cast<wxComboBox*>(d.FindWindow(ToWxId(4589)));
    ASSERT_NE(filter, nullptr);
    filter->SetSelection(entry);
    wxCommandEvent e(wxEVT_COMBOBOX, filter->GetId());
    e.SetEventObject(filter);
    e.SetInt(entry);
    filter->ProcessWindowEvent(e);
  };
  auto rows = [](WxPickerDialog& d) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < d.ListBox()->Count(); ++i) out.push_back(d.ListBox()->ItemData(i));
    return out;
  };

  WxPickerDialog* dialog = OpenByClick(sim);
  ASSERT_NE(dialog, nullptr);
  auto* filter = dynamic_cast<wxComboBox*>(dialog->FindWindow(ToWxId(4589)));
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->GetCount(), 2u);
  EXPECT_EQ(filter->GetSelection(), 1);
  EXPECT_EQ(rows(*dialog), (std::vector<int32_t>{2, 4}));
  // The filter ends where the list ends.
  EXPECT_EQ(filter->GetScreenRect().GetRight(), dialog->ListBox()->GetScreenRect().GetRight());
  // Opening the filter's list with the mouse leaves the picker open.
  const wxRect box = filter->GetScreenRect();
  sim.MouseMove(box.GetRight() - 8, box.GetTop() + box.GetHeight() / 2);  // its arrow
  sim.MouseClick();
  // The open list takes the activation from the picker.
  EXPECT_TRUE(PumpUntil([dialog] { return !dialog->IsActive(); }));
  Settle();
  EXPECT_NE(IsPickerOpen(), 0);
  sim.Char(WXK_ESCAPE);  // closes the list, not the picker
  EXPECT_TRUE(PumpUntil([dialog] { return dialog->IsActive(); }));
  Settle();
  ASSERT_NE(IsPickerOpen(), 0);
  choose(*dialog, 0);
  EXPECT_EQ(rows(*dialog).size(), 6u);
  OpenPicker()->OnCancel();
  ASSERT_TRUE(PumpUntil([] { return IsPickerOpen() == 0; }));
  EXPECT_EQ(FindParameter(5987)->GetText(0), "WÄNDE");  // Cancel keeps the filter

  dialog = OpenByClick(sim);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(rows(*dialog), (std::vector<int32_t>{2, 4}));
  choose(*dialog, 0);
  const wxRect rowRect = dialog->ListBox()->GetItemRect(4);
  sim.MouseMove(dialog->ListBox()->ClientToScreen(rowRect.GetPosition() + wxPoint(10, rowRect.GetHeight() / 2)));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return IsPickerOpen() == 0; }));
  EXPECT_EQ(FindParameter(5987)->GetText(0), " Alle");
  EXPECT_EQ(FindParameter(5007)->GetInt(), layers.GetSortedIndex(4, 1));
  g_LayerBundles.Clear();
}

}  // namespace

namespace {

// The take-over button and F7 start the layer take-over only while the
// program has its command; without it the button is greyed and F7 leaves
// the picker open.
TEST_F(LayerPickerOnScreen, TakeOverIsOfferedOnlyWithItsCommand) {
  // The commands the view is asked to start (kept past the test's end).
  static std::vector<intptr_t> started;
  button->GetParent()->Bind(EVT_PARAM_MESSAGE, [](ParamMessageEvent& e) {
    if (e.message == kMsgCommandNotify) started.push_back(e.lParam);
    e.Skip();
  });
  wxUIActionSimulator sim;
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "command present" : "command missing");
    shell.missing.clear();
    if (!present) shell.missing.insert(1998);
    started.clear();
    WxPickerDialog* dialog = OpenByClick(sim);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([dialog] { return dialog->ListBox()->HasFocus(); }));
    EXPECT_TRUE(dialog->TakeOverButton()->IsShown());
    EXPECT_EQ(dialog->TakeOverButton()->IsEnabled(), present);
    sim.Char(WXK_F7);
    if (present) {
      ASSERT_TRUE(PumpUntil([] { return IsPickerOpen() == 0 && !started.empty(); }));
      EXPECT_EQ(started, std::vector<intptr_t>{1998});
    } else {
      Settle();
      EXPECT_EQ(IsPickerOpen(), 1);
      EXPECT_TRUE(started.empty());
      CloseOpenPicker(nullptr);
      ASSERT_TRUE(PumpUntil([] { return IsPickerOpen() == 0; }));
    }
  }
}

TEST_F(LayerPickerOnScreen, LayerComboListsTheLayersAndTakesTheChosenOne) {
  auto* combo = new WxOwnerDrawnCombo(button->GetParent(), ToWxId(5007));
  WxParamControl comboControl(combo);
  auto comboInput = CreateParInput(&comboControl, 5007, 1);
  ASSERT_NE(dynamic_cast<LayerParamInput*>(comboInput.get()), nullptr);
  comboControl.Attach(comboInput.get());
  UpdateParControl(5007, &comboControl);
  ASSERT_EQ(combo->GetCount(), 6u);
  EXPECT_EQ(combo->GetSelection(), 0);
  EXPECT_EQ(comboControl.GetItemData(4), layers.GetSortedIndex(4, 1));

  combo->SetSelection(4);
  wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
  chosen.SetEventObject(combo);
  chosen.SetInt(4);
  combo->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(FindParameter(5007)->GetInt(), layers.GetSortedIndex(4, 1));
  // The picker button shows the new layer too.
  EXPECT_EQ(button->GetLabel(), wxString::Format("%d", layers.GetSortedIndex(4, 1)));
  comboControl.Attach(nullptr);
  FindParameter(5007)->RemoveInput(comboInput.get());
}

}  // namespace
