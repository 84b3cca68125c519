#include "params/gui/ParamPPage.h"

#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxParamWindow.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cmath>
#include <map>

// A property page on working copies: OK and Apply hand the changed copies
// to the document and report each once, the end of the page drops the rest.

namespace {

constexpr int kEdit = 5678;      // a whole number
constexpr int kDouble = 5074;    // a floating-point number
constexpr int kRadio = 5677;     // options 8126 to 8128

template <typename Base>
class Page : public Base {
 public:
  explicit Page(wxWindow* parent) : Base(parent, 1665, true) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    edit = new wxTextCtrl(this, ToWxId(kEdit), "");
    sizer->Add(edit);
    sizer->Add(new wxTextCtrl(this, ToWxId(kDouble), ""));
    for (int option : {8126, 8127, 8128})
      sizer->Add(new wxRadioButton(this, ToWxId(option), "o", wxDefaultPosition, wxDefaultSize,
                                   option == 8126 ? wxRB_GROUP : 0));
    next = new wxTextCtrl(this, wxID_ANY, "");
    sizer->Add(next);
    list = new wxListBox(this, wxID_ANY);
    sizer->Add(list);
    this->SetSizer(sizer);
    this->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { menus.push_back(FromWxId(e.GetId())); });
  }
  void OnParamChanged(int32_t id) override { changed.push_back(id); }
  wxTextCtrl* edit = nullptr;
  wxTextCtrl* next = nullptr;
  wxListBox* list = nullptr;
  std::vector<int32_t> changed;
  std::vector<int> menus;
};

// The view that hears of the document's changes (the shell hands it the
// reports without a handler of its own).
class ViewShell : public WxParamShell {
 public:
  ParamWindow* ActiveView() override { return window.get(); }
  std::unique_ptr<WxParamWindow> window;
};

// The view that hears of the document's changes.
class View : public wxPanel {
 public:
  explicit View(wxWindow* parent) : wxPanel(parent) {
    Bind(EVT_PARAM_MESSAGE, [this](ParamMessageEvent& e) {
      if (e.message == kMsgParamChanged) ++reports[static_cast<int32_t>(e.wParam)];
    });
  }
  std::map<int32_t, int> reports;
};

class ParamPPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    previousShell = SetParamShell(&shell);
    frame = new wxFrame(nullptr, wxID_ANY, "Seite");
    view = new View(frame);
    shell.SetMainFrame(frame);
    shell.window = std::make_unique<WxParamWindow>(view);
  }
  void TearDown() override {
    frame->Destroy();
    Settle();
    SetParamShell(previousShell);
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
  ViewShell shell;
  ParamShell* previousShell = nullptr;
  wxFrame* frame = nullptr;
  View* view = nullptr;
};

TEST_F(ParamPPageTest, ApplyAndOkReportEachChangeOnceAndTheEndDropsTheRest) {
  auto* page = new Page<ParamPPage>(frame);
  page->BindParameters();
  EXPECT_EQ(page->InputCount(), 5);
  EXPECT_EQ(page->edit->GetValue(), "10");
  Type(page->edit, "25");
  EXPECT_EQ(FindParameter(kEdit)->GetInt(), 10);  // a copy until Apply
  EXPECT_EQ(page->IsIntChanged(kEdit), 1);
  EXPECT_EQ(page->IsDoubleChanged(kDouble), 0);
  EXPECT_EQ(page->IsIntChanged(5006), 0);  // not held
  page->OnOK();                            // Apply
  EXPECT_EQ(FindParameter(kEdit)->GetInt(), 25);
  EXPECT_EQ(page->IsIntChanged(kEdit), 0);
  Type(page->edit, "30");
  page->OnOK();                            // OK
  EXPECT_TRUE(PumpUntil([this] { return view->reports[kEdit] == 2; }));
  EXPECT_EQ(view->reports.count(kDouble), 0u);
  // A change left without OK never reaches the document.
  Type(page->edit, "40");
  page->Destroy();
  Settle();
  EXPECT_EQ(FindParameter(kEdit)->GetInt(), 30);
  EXPECT_EQ(view->reports[kEdit], 2);
}

TEST_F(ParamPPageTest, AnOptionReportsItsParameterAndTheAccessorsKeepToHeldIds) {
  auto* page = new Page<ParamPPage>(frame);
  page->BindParameters();
  Click(page->FindWindow(ToWxId(8128)));
  EXPECT_TRUE(PumpUntil([page] { return !page->changed.empty(); }));
  EXPECT_EQ(page->changed.front(), kRadio);
  EXPECT_EQ(page->SetParInt(5006, 2), 0);
  EXPECT_EQ(page->GetParInt(5006, -7), -7);
  page->SetParDouble(kDouble, 2.5);
  EXPECT_EQ(page->IsDoubleChanged(kDouble), 1);
  page->SetParDouble(kDouble, std::nan(""));
  EXPECT_EQ(page->IsDoubleChanged(kDouble), 1);
}

TEST_F(ParamPPageTest, EnterMovesOnAndF7SendsTheTakeOverOnlyOnTheF7Page) {
  auto* plain = new Page<ParamPPage>(frame);
  auto* f7 = new Page<ParamPPageF7>(frame);
  plain->BindParameters();
  f7->BindParameters();
  frame->Show();
  ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  auto key = [](wxWindow* target, int code) {
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = code;
    e.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(e);
  };
  plain->next->SetFocus();
  ASSERT_TRUE(PumpUntil([plain] { return wxWindow::FindFocus() == plain->next; }));
  key(plain->next, WXK_RETURN);
  EXPECT_TRUE(PumpUntil([plain] { return wxWindow::FindFocus() == plain->list; }));
  key(plain, WXK_F7);
  key(f7, WXK_F7);
  Settle();
  EXPECT_TRUE(plain->menus.empty());
  EXPECT_EQ(f7->menus, std::vector<int>{TakeOverCommandId()});
}

}  // namespace
