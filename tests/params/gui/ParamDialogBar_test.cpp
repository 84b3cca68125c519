#include "params/gui/ParamDialogBar.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The running command: it is told of every parameter change with the
// value it then reads.
struct RecordingCommand {
  std::vector<std::pair<int32_t, double>> changes;
  int ParameterChanged(int32_t id, int32_t /*current*/) {
    Parameter* p = FindParameter(id);
    changes.emplace_back(id, p ? p->GetDouble() : 0.0);
    return 1;
  }
};

class CommandShell : public WxParamShell {
 public:
  void InputParameter(int32_t id) override { command.ParameterChanged(id, 1); }
  RecordingCommand command;
};

class ParamBarOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }

  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    previousShell = SetParamShell(&shell);

    frame = new wxFrame(nullptr, wxID_ANY, "Parameterleiste");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    view = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxWANTS_CHARS);
    sizer->Add(view, 1, wxEXPAND);
    shell.SetMainFrame(frame);
    shell.SetActiveView(view);
    // The wall command's bar: thickness and the block switch.
    bar = new ParamDialogBar;
    bar->Create(frame, 1203, [this](ParamDialogBar& b) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(new wxStaticText(&b, wxID_ANY, "Wandstärke:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
      thickness = new wxTextCtrl(&b, ToWxId(5062), "", wxDefaultPosition, wxSize(100, -1));
      row->Add(thickness, 0, wxALL, 4);
      block = new wxCheckBox(&b, ToWxId(5158), "Mit Block");
      row->Add(block, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
      b.SetSizer(row);
    });
    sizer->Add(bar, 0, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }

  void TearDown() override {
    frame->Destroy();
    wxYield();
    SetParamShell(previousShell);
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
  ParamShell* previousShell = nullptr;
  CommandShell shell;
  wxFrame* frame = nullptr;
  wxPanel* view = nullptr;
  ParamDialogBar* bar = nullptr;
  wxTextCtrl* thickness = nullptr;
  wxCheckBox* block = nullptr;
};

TEST_F(ParamBarOnScreen, TypedValueWithEnterReachesTheParameterAndTheCommandOnce) {
  EXPECT_EQ(bar->InputCount(), 2);
  EXPECT_EQ(thickness->GetValue(), "0.25");

  thickness->SetFocus();
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == thickness; }));
  thickness->SelectAll();
  wxUIActionSimulator sim;
  sim.Text("0,3");
  ASSERT_TRUE(PumpUntil([this] { return thickness->GetValue() == "0,3"; }));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([this] { return !shell.command.changes.empty(); }));
  Settle();

  EXPECT_DOUBLE_EQ(FindParameter(5062)->GetDouble(), 0.3);
  EXPECT_EQ(thickness->GetValue(), "0.3");
  ASSERT_EQ(shell.command.changes.size(), 1u);
  EXPECT_EQ(shell.command.changes[0].first, 5062);
  EXPECT_DOUBLE_EQ(shell.command.changes[0].second, 0.3);
  EXPECT_NE(wxWindow::FindFocus(), thickness);
}

TEST_F(ParamBarOnScreen, RefusedValueKeepsTheOldOneAndEnterOnACheckBoxClicksIt) {
  thickness->SetFocus();
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == thickness; }));
  thickness->SelectAll();
  wxUIActionSimulator sim;
  sim.Text("-1");
  ASSERT_TRUE(PumpUntil([this] { return thickness->GetValue() == "-1"; }));
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([this] { return thickness->GetValue() == "0.25"; }));
  EXPECT_DOUBLE_EQ(FindParameter(5062)->GetDouble(), 0.25);

  block->SetFocus();
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == block; }));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([] { return FindParameter(5158)->GetInt() == 2; }));
  EXPECT_TRUE(block->GetValue());
}

TEST_F(ParamBarOnScreen, QuickPressOnAButtonReleasedOffItPostsItsCommandToTheFrame) {
  std::vector<intptr_t> frameCommands;
  frame->Bind(EVT_PARAM_MESSAGE, [&](ParamMessageEvent& e) {
    if (e.message == kMsgCommand) frameCommands.push_back(e.wParam);
  });
  const wxRect box = block->GetScreenRect();
  const wxRect edit = thickness->GetScreenRect();
  wxUIActionSimulator sim;
  MovePointerTo(sim, wxPoint(box.GetLeft() + 6, box.GetTop() + box.GetHeight() / 2));
  sim.MouseDown();
  sim.MouseMove(edit.GetLeft() + edit.GetWidth() / 2, edit.GetTop() + edit.GetHeight() / 2);
  sim.MouseUp();
  ASSERT_TRUE(PumpUntil([&] { return !frameCommands.empty(); }));
  EXPECT_EQ(frameCommands, (std::vector<intptr_t>{5158}));
}

// A text field takes no more characters than its parameter holds (31 for
// parameter 5574).
TEST_F(ParamBarOnScreen, ATextFieldTakesNoMoreCharactersThanItsParameterHolds) {
  wxTextCtrl* name = nullptr;
  auto* texts = new ParamDialogBar;
  texts->Create(frame, 1301, [&](ParamDialogBar& b) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    name = new wxTextCtrl(&b, ToWxId(5574), "", wxDefaultPosition, wxSize(300, -1));
    row->Add(name, 0, wxALL, 4);
    b.SetSizer(row);
  });
  frame->GetSizer()->Add(texts, 0, wxEXPAND);
  frame->GetSizer()->Fit(frame);
  frame->Layout();
  name->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == name; }));
  name->SelectAll();
  wxUIActionSimulator sim;
  const std::string typed(40, 'w');
  sim.Text(typed.c_str());
  Settle();
  ASSERT_TRUE(PumpUntil([&] { return name->GetValue().length() >= 31; }));
  Settle();
  EXPECT_EQ(name->GetValue(), wxString(std::string(31, 'w')));
}

// Option buttons: an arrow key checks the next option and leaves the focus
// on it; a click checks one and gives the focus back to the drawing view.
TEST_F(ParamBarOnScreen, AnArrowKeyChecksTheNextOptionAndKeepsTheFocusThere) {
  wxRadioButton* radios[3] = {};
  auto* options = new ParamDialogBar;
  options->Create(frame, 1300, [&](ParamDialogBar& b) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
      radios[i] = new wxRadioButton(&b, ToWxId(8095 + i), wxString::Format("Option %d", i + 1), wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      row->Add(radios[i], 0, wxALL, 4);
    }
    b.SetSizer(row);
  });
  frame->GetSizer()->Add(options, 0, wxEXPAND);
  frame->GetSizer()->Fit(frame);
  frame->Layout();
  ASSERT_EQ(FindParameter(5065)->GetInt(), 1);
  radios[0]->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == radios[0]; }));
  Settle();
  wxUIActionSimulator sim;
  sim.Char(WXK_RIGHT);
  ASSERT_TRUE(PumpUntil([] { return FindParameter(5065)->GetInt() == 2; }));
  Settle();
  EXPECT_EQ(wxWindow::FindFocus(), radios[1]);

  const wxRect r = radios[2]->GetScreenRect();
  MovePointerTo(sim, r.GetPosition() + wxPoint(8, r.GetHeight() / 2));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return FindParameter(5065)->GetInt() == 3; }));
  EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == view; }));
}

}  // namespace
