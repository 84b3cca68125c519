#include "app/gui/CMainFrame.h"

#include "app/ButtonSizes.h"
#include "app/gui/CTirkToolBar.h"
#include "app/gui/CommandBars.h"
#include "app/gui/FixedBars.h"
#include "app/gui/MenuMode.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/TopToolBar.h"
#include "app/gui/WxRealtimeView.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/HeadlessView.h"
#include "commands/MenuCommands.h"
#include "commands/MenuTree.h"
#include "commands/ParamBarControls.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/ParamDialogBar.h"
#include "app/gui/WxIds.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxPicker.h"
#include "params/gui/WxTestSupport.h"
#include "support/Installed.h"

#include "app/gui/DialogInput.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    frame_ = new CMainFrame("Tirk3d Test");
    // The menu switches and submenus go to the view's command objects, as
    // in the program; the frame's menu host answers them.
    RegisterTableCommands(view_.Manager());
    frame_->SetCommandRoute({[this](int id) {
                               if (view_.Manager().Lookup(id, nullptr) == 0) return false;
                               view_.Manager().Execute(view_, id, 0);
                               return true;
                             },
                             nullptr});
    frame_->SetClientSize(1000, 700);
    frame_->Show();
    SetMenuMode(*frame_, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return frame_->IsShownOnScreen(); }));
    frame_->Raise();
    Settle();
  }
  void TearDown() override {
    frame_->Destroy();
    Settle();
  }
  // A real click on the centre of a bar's item.
  void Click(CTirkToolBar& bar, int index) {
    wxRect r;
    bar.GetItemRect(index, &r);
    wxUIActionSimulator sim;
    MovePointerTo(sim, bar.ClientToScreen(r.GetPosition() + wxPoint(r.GetWidth() / 2, r.GetHeight() / 2)));
    sim.MouseClick();
  }
  int BottomGroup() const {
    int bottom = 0;
    frame_->GetBarState(nullptr, nullptr, &bottom, nullptr);
    return bottom;
  }
  std::vector<uint32_t> Ids(const CTirkToolBar& bar) const {
    std::vector<uint32_t> ids;
    for (int i = 0; i < bar.ItemCount(); ++i) ids.push_back(bar.Item(i).id);
    return ids;
  }
  CMainFrame* frame_ = nullptr;
  HeadlessView view_;
};

TEST_F(MainFrameTest, ClickingAGroupOnTheLeftBarShowsItsCommandsOnTheBottomBar) {
  CTirkToolBar& left = *frame_->GetLeftToolBar();
  CTirkToolBar& bottom = *frame_->GetBottomToolBar();
  ASSERT_EQ(left.ItemCount(), 12);
  EXPECT_EQ(BottomGroup(), 0);
  ASSERT_EQ(bottom.ItemCount(), 1) << "an empty group leaves one zero-width separator";
  EXPECT_EQ(bottom.Item(0).image, 0);

  Click(left, 0);
  ASSERT_TRUE(PumpUntil([&] { return BottomGroup() == 1200; }));
  // Fly-by: the status line shows what the button under the mouse does.
  {
    wxRect r;
    left.GetItemRect(1, &r);
    wxUIActionSimulator sim;
    sim.MouseMove(left.ClientToScreen(r.GetPosition() + wxPoint(r.GetWidth() / 2, r.GetHeight() / 2)));
    EXPECT_TRUE(PumpUntil([&] { return frame_->GetStatusBar()->GetStatusText(0) == "Bildschirmtransformationen"; }));
  }
  EXPECT_EQ(Ids(bottom), (std::vector<uint32_t>{1201, 1202, 1203, 1345, 1204, 1205, 1206, 1208, 1267, 504}));
  EXPECT_TRUE(left.Item(0).style & TBBS_CHECKED) << "the shown group is checked";

  Click(left, 1);
  ASSERT_TRUE(PumpUntil([&] { return BottomGroup() == 1210; }));
  ASSERT_EQ(bottom.ItemCount(), 10);
  EXPECT_EQ(bottom.Item(4).style, TBBS_SEPARATOR);
  EXPECT_EQ(bottom.Item(4).image, bottom.ButtonSize().x);
  EXPECT_EQ(bottom.HitTest(wxPoint(bottom.ButtonSize().x * 4 + 5, 5)), -1) << "a separator is never hit";
}

TEST_F(MainFrameTest, TheRenderMenuSwitchesBarsAndMenuAndBack) {
  MenuNameSources sources;
  sources.isCurrentViewType = [](int32_t type) { return type == 4; };
  sources.storeyName = [] { return std::string("OG"); };
  SetMenuNameSources(sources);
  ResetMenuTitles();
  UpdateMenuTitles(frame_);
  // Both bars' titles name the view and the storey shown.
  auto titles = [this] {
    wxMenuBar* bar = frame_->GetMenuBar();
    std::string trafo, storey;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
      const std::string label = bar->GetMenuLabel(i).utf8_string();
      if (label.rfind("&Transformation:", 0) == 0) trafo = label;
      if (label.rfind("Geschoss:", 0) == 0) storey = label;
    }
    return trafo + "|" + storey;
  };
  const std::string named = "&Transformation: &Vorne|Geschoss: OG";
  EXPECT_EQ(titles(), named);
  CTirkToolBar& left = *frame_->GetLeftToolBar();
  Click(left, 11);  // 1390: the render menu
  ASSERT_TRUE(PumpUntil([&] { return frame_->CurrentMenuId() == 5; }));
  EXPECT_EQ(titles(), named) << "the render menu's bar";
  int top = 0, leftGroup = 0;
  frame_->GetBarState(&top, &leftGroup, nullptr, nullptr);
  EXPECT_EQ(top, 5);
  EXPECT_EQ(leftGroup, 4);
  EXPECT_EQ(BottomGroup(), 2250);
  EXPECT_EQ(Ids(left), (std::vector<uint32_t>{2250, 2210, 2220, 2260, 2240, 1389}));
  EXPECT_NE(frame_->GetMenuBar()->FindMenuItem("&Bearbeiten", "&Sonne"), wxNOT_FOUND);

  Click(*frame_->GetLeftToolBar(), 5);  // 1389: back to the construction menu
  ASSERT_TRUE(PumpUntil([&] { return frame_->CurrentMenuId() == 128; }));
  frame_->GetBarState(&top, &leftGroup, nullptr, nullptr);
  EXPECT_EQ(top, 128);
  EXPECT_EQ(leftGroup, 3);
  EXPECT_EQ(BottomGroup(), 1200);
  EXPECT_EQ(titles(), named) << "the construction menu's bar again";
  SetMenuNameSources({});
  ResetMenuTitles();
}

TEST_F(MainFrameTest, ButtonsSendTheirCommandsUnlessTheCommandIsMissing) {
  std::vector<int> sent;
  frame_->SetCommandRoute({[&](int id) {
                             sent.push_back(id);
                             return true;
                           },
                           [](int id) { return id != 1201; }});
  frame_->SetBottomToolBarGroup(1200);
  CTirkToolBar& bottom = *frame_->GetBottomToolBar();
  bottom.UpdateButtons();
  EXPECT_TRUE(bottom.Item(0).style & TBBS_DISABLED);
  Click(bottom, 0);  // 1201 has no command: nothing is sent
  Click(bottom, 2);  // 1203
  ASSERT_TRUE(PumpUntil([&] { return !sent.empty(); }));
  Settle();
  EXPECT_EQ(sent, (std::vector<int>{1203}));

  // A quick press that slides off its button still runs its command.
  wxRect r3, r4;
  bottom.GetItemRect(3, &r3);
  bottom.GetItemRect(4, &r4);
  wxUIActionSimulator sim;
  MovePointerTo(sim, bottom.ClientToScreen(r3.GetPosition() + wxPoint(10, 10)));
  sim.MouseDown();
  sim.MouseMove(bottom.ClientToScreen(r4.GetPosition() + wxPoint(10, 10)));
  sim.MouseUp();
  ASSERT_TRUE(PumpUntil([&] { return sent.size() == 2; }));
  EXPECT_EQ(sent[1], 1345);
  sent.pop_back();

  // The angle button is a check box: a click checks it and sends 1060.
  CTirkToolBar& angle = *frame_->GetAngleBar();
  Click(angle, 0);
  ASSERT_TRUE(PumpUntil([&] { return sent.size() == 2; }));
  EXPECT_EQ(sent[1], 1060);
  EXPECT_TRUE(angle.Item(0).style & TBBS_CHECKED);
}

TEST_F(MainFrameTest, MenuEntriesOfMissingCommandsAreDisabled) {
  wxMenuBar* bar = frame_->GetMenuBar();
  const int edit = bar->FindMenu("&Bearbeiten");
  ASSERT_NE(edit, wxNOT_FOUND);
  bar->GetMenu(static_cast<size_t>(edit))->UpdateUI(frame_->GetEventHandler());
  const int file = bar->FindMenu("&Datei");
  bar->GetMenu(static_cast<size_t>(file))->UpdateUI(frame_->GetEventHandler());
  ASSERT_NE(bar->FindItem(ToWxId(1203)), nullptr);
  EXPECT_FALSE(bar->FindItem(ToWxId(1203))->IsEnabled());
  EXPECT_TRUE(bar->FindItem(ToWxId(1018))->IsEnabled());
  EXPECT_TRUE(bar->FindItem(ToWxId(1390))->IsEnabled());
}

TEST_F(MainFrameTest, TheBottomStripGivesTheParameterBarWhatTheTenButtonsLeave) {
  CTirkToolBar& left = *frame_->GetLeftToolBar();
  CTirkToolBar& bottom = *frame_->GetBottomToolBar();
  const int wide = frame_->GetClientSize().x;
  const wxRect b = bottom.GetRect();
  EXPECT_EQ(b.GetLeft(), left.GetRect().GetRight() + 1);
  EXPECT_EQ(b.GetWidth(), 10 * bottom.ButtonSize().x + bottom.InsideBorders().x);
  EXPECT_EQ(b.GetBottom() + 1, frame_->GetClientSize().y);
  const wxRect p = frame_->GetParamBar()->GetRect();
  EXPECT_EQ(p.GetLeft(), b.GetRight() + 1);
  EXPECT_EQ(p.GetRight() + 1, wide);
  EXPECT_EQ(p.GetBottom(), b.GetBottom());
  const wxRect f = frame_->GetFeedbackBar()->GetRect();
  EXPECT_EQ(f.GetBottom() + 1, b.GetTop());
  EXPECT_EQ(p.GetTop(), f.GetTop());
  // The angle bar sits level with the bottom bar, under the left bar.
  const wxRect a = frame_->GetAngleBar()->GetRect();
  EXPECT_EQ(a.GetBottom(), b.GetBottom());
  EXPECT_EQ(left.GetRect().GetBottom() + 1, a.GetTop());

  // Narrower than ten buttons: the bottom column takes all, the parameter bar nothing.
  SetButtonSizes(kSizeUser, {60, 60}, {140, 40}, {30, 30});
  frame_->ApplyButtonSizes();
  EXPECT_EQ(bottom.GetRect().GetRight() + 1, wide);
  EXPECT_EQ(frame_->GetParamBar()->GetRect().GetWidth(), 0);
  EXPECT_EQ(left.GetRect().GetWidth(), 60);
  SetButtonSizes(kSizeMedium, {}, {}, {});
}

// The input bars on a window 1024 pixels wide: every control lies inside the
// parameter bar (the roof bars wrap into further rows and the strip grows
// to hold them), read row by row in the order the bar made them. On a wide
// window a bar that fits keeps the strip's own height.
TEST_F(MainFrameTest, EveryFieldOfAnInputBarIsReachableOnANarrowWindow) {
  RegisterCommandBarTemplates();
  frame_->ShowParamBar(101, true);
  Settle();
  const int stripHeight = frame_->GetParamBar()->GetSize().y;
  frame_->SetClientSize(1024, 740);
  Settle();
  for (const int id : {1203, 1204, 1403, 1201}) {
    SCOPED_TRACE(id);
    frame_->ShowParamBar(id, true);
    Settle();
    ParamDialogBar& bar = *frame_->GetParamBar();
    const wxRect inside(wxPoint(0, 0), bar.GetClientSize());
    EXPECT_LE(bar.GetRect().GetRight() + 1, frame_->GetClientSize().x);
    EXPECT_LE(bar.GetRect().GetBottom() + 1, frame_->GetClientSize().y);
    std::vector<wxRect> rects;
    for (wxWindow* child : bar.GetChildren()) {
      if (!child->IsShown()) continue;  // a field the form does not use (the diameter)
      const wxRect r = child->GetRect();
      EXPECT_TRUE(inside.Contains(r)) << "control " << FromWxId(child->GetId()) << " at " << r.x << "," << r.y << " "
                                      << r.width << "x" << r.height << " outside " << inside.width << "x"
                                      << inside.height;
      rects.push_back(r);
    }
    // Reading order: each control right of the one before in its row, or in a row below.
    for (size_t i = 1; i < rects.size(); ++i) {
      const wxRect &a = rects[i - 1], &b = rects[i];
      const bool sameRow = b.GetTop() <= a.GetBottom() && a.GetTop() <= b.GetBottom();
      EXPECT_TRUE(sameRow ? b.GetLeft() > a.GetRight() : b.GetTop() > a.GetBottom())
          << "control " << i << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height << " after " << a.x << ","
          << a.y << " " << a.width << "x" << a.height;
    }
    if (id == 1204) {
      EXPECT_GT(bar.GetSize().y, stripHeight) << "the roof bar needs more rows";
    }
  }
  frame_->SetClientSize(1280, 740);
  frame_->ShowParamBar(1205, true);
  Settle();
  EXPECT_EQ(frame_->GetParamBar()->GetSize().y, stripHeight);
  frame_->ShowParamBar(0, true);
}

// A document's parameters bound to the frame's bars for one test.
struct DocumentBars {
  explicit DocumentBars(CMainFrame* frame) {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    shell.SetMainFrame(frame);
    previousShell = SetParamShell(&shell);
    RegisterCommandBarTemplates();
  }
  ~DocumentBars() {
    SetParamShell(previousShell);
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
  WxParamShell shell;
  ParamShell* previousShell = nullptr;
};

// Every built command that shows a parameter bar has that bar's fields:
// its bar's template is registered (a missing one shows an empty strip).
TEST_F(MainFrameTest, EveryBuiltCommandsBarIsRegistered) {
  RegisterCommandBarTemplates();
  std::vector<int> missing;
  for (const CommandRow& row : CommandTable())
    if (row.factory && row.paramBar > 0 && row.paramBar != 101 && !FindParamBarTemplate(row.paramBar))
      missing.push_back(row.paramBar);
  EXPECT_EQ(missing, std::vector<int>{});
}

// The bars of moving, copying and mirroring, of cutting and of deleting
// construction lines and of editing groups hold their fields, bound to the
// drawing's values.
TEST_F(MainFrameTest, TheManipulationCuttingAndGroupBarsHoldTheirFields) {
  DocumentBars bars(frame_);
  const std::vector<int> selection{8040, 8041, 8042, 8013, 8014, 5060};
  const std::vector<int> layers{8015, 8016, 5158};
  const auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const std::vector<int>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<int> moving = join({selection, {8159, 8160, 8161, 8162, 5024, 5025, 5026}, layers});
  const struct {
    int bar;
    std::vector<int> controls;
  } cases[] = {{1261, moving},
               {1262, moving},
               {1263, join({selection, layers})},
               {1264, join({selection, layers})},
               {1252, {8015, 8016}},
               {1253, {8015, 8016}},
               {1254, {5085, 8015, 8016}},
               {1275, {8000, 8001, 8002, 8013, 8014, 8015, 8016}}};
  FindParameter(5027)->SetInt(3);  // mirrored about y
  FindParameter(5022)->SetInt(2);  // by window
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    frame_->ShowParamBar(0, true);
    frame_->ShowParamBar(c.bar, true);
    Settle();
    ParamDialogBar* bar = frame_->GetParamBar();
    ASSERT_NE(bar, nullptr);
    for (const int id : c.controls) EXPECT_NE(bar->FindWindow(ToWxId(id)), nullptr) << id;
    if (c.bar == 1261) {
      auto* mirror = dynamic_cast<wxRadioButton*>(bar->FindWindow(ToWxId(8161)));
      auto* window = dynamic_cast<wxRadioButton*>(bar->FindWindow(ToWxId(8041)));
      ASSERT_TRUE(mirror && window);
      EXPECT_TRUE(mirror->GetValue());
      EXPECT_TRUE(window->GetValue());
      auto* scale = dynamic_cast<wxTextCtrl*>(bar->FindWindow(ToWxId(5025)));
      ASSERT_NE(scale, nullptr);
      EXPECT_FALSE(scale->GetValue().IsEmpty()) << "the scale's value is shown";
    }
  }
  frame_->ShowParamBar(0, true);
}

// The roof bar with its parameters: each choice is wide enough for its
// longest entry, and the "Mat:" button stays beside the material it names
// wherever the rows break.
TEST_F(MainFrameTest, RoofBarChoicesShowTheirEntriesAndMatStaysWithItsField) {
  // The frame with a document: the bars' fields are bound and filled.
  DocumentBars bars(frame_);
  for (int width = 1000; width <= 1280; width += 23) {
    SCOPED_TRACE(width);
    frame_->SetClientSize(width, 740);
    frame_->ShowParamBar(0, true);
    frame_->ShowParamBar(1204, true);
    Settle();
    ParamDialogBar& bar = *frame_->GetParamBar();
    ASSERT_GT(dynamic_cast<wxChoice*>(bar.FindWindow(ToWxId(5443)))->GetCount(), 1u) << "the roof modes are filled";
    for (wxWindow* child : bar.GetChildren())
      if (auto* choice = dynamic_cast<wxChoice*>(child)) {
        choice->InvalidateBestSize();
        EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << "choice " << FromWxId(choice->GetId());
      }
    wxWindow* mat = nullptr;
    for (wxWindow* child : bar.GetChildren())
      if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Mat:") mat = button;
    wxWindow* material = bar.FindWindow(ToWxId(5016));
    ASSERT_TRUE(mat && material);
    const wxRect a = mat->GetRect(), b = material->GetRect();
    EXPECT_TRUE(b.GetTop() <= a.GetBottom() && a.GetTop() <= b.GetBottom()) << "in one row";
    EXPECT_GT(b.GetLeft(), a.GetRight());
  }
  frame_->ShowParamBar(0, true);
}

// The 2D drawing export's bar: the layer switch "Ebenen" sits between the
// export modes and the hatch layer switch and sets parameter 5811.
TEST_F(MainFrameTest, TheDrawingExportBarSwitchesTheLayersOfTheDrawing) {
  DocumentBars bars(frame_);
  frame_->SetClientSize(1200, 740);
  frame_->ShowParamBar(0, true);
  frame_->ShowParamBar(1302, true);
  Settle();
  ParamDialogBar& bar = *frame_->GetParamBar();
  auto* layers = dynamic_cast<wxCheckBox*>(bar.FindWindow(ToWxId(5811)));
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->GetLabel(), "Ebenen");
  wxWindow* normal = bar.FindWindow(ToWxId(8110));
  wxWindow* hatch = bar.FindWindow(ToWxId(5809));
  ASSERT_TRUE(normal && hatch);
  std::vector<int> order;
  for (wxWindow* child : bar.GetChildren()) {
    const int id = FromWxId(child->GetId());
    if (id == 8110 || id == 5811 || id == 5809) order.push_back(id);
  }
  EXPECT_EQ(order, (std::vector<int>{8110, 5811, 5809}));
  EXPECT_EQ(ParInt(5811), 1);
  ::Click(layers);
  EXPECT_EQ(ParInt(5811), 2);
  ::Click(layers);
  EXPECT_EQ(ParInt(5811), 1);
  frame_->ShowParamBar(0, true);
}

TEST_F(MainFrameTest, TopBarPicturesFitTheButtonAndFieldsTheirControls) {
  CTirkToolBar* strip = TopToolBarStrip(frame_->GetTopToolBar());
  ASSERT_NE(strip, nullptr);
  // Medium preset: the 16-pixel pictures are drawn into 19 x 18 cells.
  EXPECT_EQ(strip->ButtonSize(), wxSize(26, 24));
  EXPECT_EQ(strip->ImageSize(), wxSize(19, 18));
  EXPECT_EQ(strip->StripId(), 128);
  // The colour picker (item 18) has no label: exactly its 48 dialog units.
  const int width = frame_->GetTopToolBar()->ConvertDialogToPixels(wxSize(48, 13)).x;
  EXPECT_EQ(strip->Item(18).image, width);
  wxWindow* picker = frame_->GetTopToolBar()->FindWindow(ToWxId(5008));
  ASSERT_NE(picker, nullptr);
  wxRect r;
  strip->GetItemRect(18, &r);
  EXPECT_EQ(picker->GetRect().GetRight(), r.GetRight());
  // No picker for colours yet: the field shows the current colour, not the
  // template's place-holder text.
  RegisterParameters();
  ParamTable table;
  CreateDocParameters(table);
  ParamTable* previous = SetCurrentParamTable(&table);
  FindParameter(5008)->SetInt(3);
  EXPECT_EQ(static_cast<WxPickerButton*>(picker)->FaceText(), "3");
  SetCurrentParamTable(previous);
  FreeParamDescs();
  // Extra large: the 32-pixel strip in 32 x 32 cells.
  SetButtonSizes(kSizeExtraLarge, {}, {}, {});
  frame_->ApplyButtonSizes();
  strip = TopToolBarStrip(frame_->GetTopToolBar());
  EXPECT_EQ(strip->StripId(), 132);
  EXPECT_EQ(strip->ImageSize(), wxSize(32, 32));
  EXPECT_EQ(frame_->GetLeftToolBar()->ButtonSize(), wxSize(66, 66));
  SetButtonSizes(kSizeMedium, {}, {}, {});
}

TEST_F(MainFrameTest, StatusTextsGoToTheFeedbackAreaOrTheStatusBar) {
  frame_->SetStatusText(1, "12.5", true);
  EXPECT_EQ(frame_->GetFeedbackBar()->Text(112)->GetLabel(), "12.5");
  frame_->SetStatusText(0, "Wand 1.Punkt", true);
  EXPECT_EQ(frame_->GetFeedbackBar()->Text(111)->GetLabel(), "Wand 1.Punkt");
  // With no number typed a long prompt shows whole, its keys at the end.
  frame_->SetStatusText(1, "", true);
  const wxString prompt = "Verschieben: Markieren = <ESC>, Definition Ende = <F1>";
  frame_->SetStatusText(0, prompt, true);
  wxStaticText* shown = frame_->GetFeedbackBar()->Text(111);
  EXPECT_GE(shown->GetSize().x, shown->GetTextExtent(prompt).x);
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), "");
  frame_->SetStatusText(2, "5.000,2.500", true);
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(2), "5.000,2.500");
  EXPECT_FALSE(frame_->GetStatusBar()->IsShown()) << "hidden until the saved state shows it";
  // Ansicht > Statusleiste shows it; the lock indicators follow the keys.
  wxCommandEvent toggle(wxEVT_MENU, ToWxId(0xE801));
  frame_->GetEventHandler()->ProcessEvent(toggle);
  EXPECT_TRUE(frame_->GetStatusBar()->IsShown());
  Settle();
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(2), "5.000,2.500");
}

TEST_F(MainFrameTest, ShowingTheSameBarAgainKeepsIt) {
  ParamDialogBar* param = frame_->GetParamBar();
  frame_->ShowParamBar(101, true);
  EXPECT_EQ(frame_->GetParamBar(), param);
  ParamToolBar* top = frame_->GetTopToolBar();
  frame_->SetTopToolBar(128, true);
  EXPECT_EQ(frame_->GetTopToolBar(), top);
  frame_->ShowParamBar(0, true);
  EXPECT_EQ(frame_->GetParamBar(), nullptr);
}

TEST_F(MainFrameTest, TheParameterFieldKeysFocusTheFirstFieldOrTheCheckedOption) {
  // Options are enabled while a document has their parameter.
  const Installed registry(RegisterParameters, FreeParamDescs);
  ParamTable table;
  CreateDocParameters(table);
  const Installed current(SetCurrentParamTable, &table);
  wxRadioButton* second = nullptr;
  wxTextCtrl* last = nullptr;
  RegisterParamBarTemplate(2999, [&](ParamDialogBar& bar) {
    new wxRadioButton(&bar, ToWxId(8095), "A", wxPoint(0, 0), wxDefaultSize, wxRB_GROUP);
    second = new wxRadioButton(&bar, ToWxId(8096), "B", wxPoint(60, 0));
    last = new wxTextCtrl(&bar, wxID_ANY, "", wxPoint(120, 0));
  });
  frame_->ShowParamBar(2999, true);
  FindParameter(5065)->SetInt(2);  // the second option is the chosen one
  // The keyboard focus of the display follows the pointer: over the frame.
  wxUIActionSimulator().MouseMove(frame_->GetScreenRect().GetPosition() + wxPoint(300, 300));
  frame_->Raise();
  last->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == last; })) << "the frame has the keyboard";
  ASSERT_NE(GetMenuHost(), nullptr);
  GetMenuHost()->FocusParamField(false);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == second; })) << "the checked option of the first group";
  GetMenuHost()->FocusParamField(true);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == last; })) << "the last field";
  frame_->ShowParamBar(0, true);
  RegisterParamBarTemplate(2999, {});
}

TEST_F(MainFrameTest, PositionDialogCentresOverTheParentAndPutsCodeSixOnTheCentreLine) {
  auto* dialog = new wxDialog(frame_, wxID_ANY, "Test", wxDefaultPosition, wxSize(200, 100));
  const wxRect parent = frame_->GetScreenRect();
  frame_->PositionDialog(-14, dialog, 0);
  const wxPoint at = dialog->GetPosition();
  EXPECT_EQ(at.x, parent.GetLeft() + parent.GetWidth() / 2 - dialog->GetSize().x / 2);
  EXPECT_EQ(at.y, parent.GetTop() + parent.GetHeight() / 2 - dialog->GetSize().y / 2);
  frame_->PositionDialog(8, dialog, 0);  // not a placement: unmoved
  EXPECT_EQ(dialog->GetPosition(), at);
  dialog->Destroy();
}

TEST_F(MainFrameTest, TheAngleIndicatorPointsRightInTheShadowColourAtAngleZero) {
  auto* angle = dynamic_cast<WinkelToolBar*>(frame_->GetAngleBar());
  ASSERT_NE(angle, nullptr);
  const wxSize image = angle->ImageSize();
  wxBitmap bmp(image.x + 20, image.y + 20);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  angle->DrawCustomButton(1060, 0xF002, dc, 10, 10, image.x, image.y);
  dc.SelectObject(wxNullBitmap);
  const wxImage img = bmp.ConvertToImage();
  const int cx = 10 + image.x / 2, cy = 10 + image.y / 2, r1 = image.x / 2 - 4;
  const wxColour shadow = angle->ShadowColour();
  auto at = [&](int x, int y) { return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)); };
  EXPECT_EQ(at(cx + r1 - 3, cy), shadow);  // the arrow head on the right
  EXPECT_EQ(at(cx + r1 - 6, cy - 1), shadow);
  EXPECT_EQ(at(cx - r1 + 2, cy - 2), *wxWHITE);  // no head on the left
}

TEST_F(MainFrameTest, SectionsAndNamedViewsFillTheirSubmenusOnce) {
  std::vector<std::string> sections;
  for (int i = 1; i <= 40; ++i) sections.push_back("S" + std::to_string(i));
  MenuNameSources sources;
  sources.sections = [&] { return sections; };
  sources.namedViews = [] { return std::vector<std::string>{"Eingang"}; };
  sources.isCurrentViewType = [](int32_t type) { return type == 2; };
  SetMenuNameSources(sources);
  ResetMenuTitles();
  RebuildNameMenus(frame_);
  RebuildNameMenus(frame_);
  wxMenuBar* bar = frame_->GetMenuBar();
  const int trafo = bar->FindMenu("&Transformation:");
  ASSERT_NE(trafo, wxNOT_FOUND);
  wxMenu* popup = bar->GetMenu(static_cast<size_t>(trafo));
  wxMenu* cuts = popup->FindItemByPosition(6)->GetSubMenu();
  ASSERT_NE(cuts, nullptr);
  ASSERT_EQ(cuts->GetMenuItemCount(), 36u) << "item 0 and 35 generated entries";
  EXPECT_EQ(cuts->FindItemByPosition(1)->GetItemLabel(), "&1 S1");
  EXPECT_EQ(FromWxId(cuts->FindItemByPosition(1)->GetId()), 1121);
  EXPECT_EQ(cuts->FindItemByPosition(10)->GetItemLabel(), "&a S10");
  EXPECT_EQ(FromWxId(cuts->FindItemByPosition(35)->GetId()), 1155);
  wxMenu* names = popup->FindItemByPosition(9)->GetSubMenu();
  ASSERT_EQ(names->GetMenuItemCount(), 2u);
  EXPECT_EQ(FromWxId(names->FindItemByPosition(1)->GetId()), 1161);

  UpdateMenuTitles(frame_);
  EXPECT_TRUE(popup->FindItemByPosition(2)->IsChecked());
  EXPECT_FALSE(popup->FindItemByPosition(0)->IsChecked());
  EXPECT_EQ(bar->GetMenuLabel(static_cast<size_t>(trafo)), "&Transformation: &Rechts");
  EXPECT_EQ(bar->GetMenuLabel(static_cast<size_t>(bar->FindMenu("Geschoss: Alles"))), "Geschoss: Alles");

  sections.clear();
  UpdateMenuTitles(frame_);
  EXPECT_FALSE(popup->FindItemByPosition(6)->IsEnabled()) << "no sections: grayed";
  SetMenuNameSources({});
  ResetMenuTitles();
}

TEST_F(MainFrameTest, EveryRedrawNamesTheViewShownInTheTransformationTitle) {
  static int32_t kind = 6;
  MenuNameSources sources;
  sources.sections = [] { return std::vector<std::string>{"SCHNITT"}; };
  sources.isCurrentViewType = [](int32_t type) { return type == kind; };
  sources.currentSectionName = [] { return std::string("SCHNITT"); };
  SetMenuNameSources(sources);
  ResetMenuTitles();
  wxWindow* top = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(frame_);
  wxMenuBar* bar = frame_->GetMenuBar();
  const size_t trafo = static_cast<size_t>(bar->FindMenu("&Transformation:"));
  RealtimeDrawServices services;
  services.UpdateMenuStates();
  EXPECT_EQ(bar->GetMenuLabel(trafo), "&Transformation: SCHNITT");
  kind = 0;  // "Drauf" chosen: the redraw that follows renames the menu
  services.UpdateMenuStates();
  EXPECT_EQ(bar->GetMenuLabel(trafo), "&Transformation: " + bar->GetMenu(trafo)->FindItemByPosition(0)->GetItemLabel());
  EXPECT_TRUE(bar->GetMenu(trafo)->FindItemByPosition(0)->IsChecked());
  wxTheApp->SetTopWindow(top);
  SetMenuNameSources({});
  ResetMenuTitles();
}

}  // namespace

namespace {

// The figure input's size field on the wall bar: the input shows the
// diameter in the radius's place and names it, through the frame's bar.
TEST_F(MainFrameTest, TheInputsShowAndNameSingleFieldsOfTheShownBar) {
  frame_->ShowParamBar(1203, true);
  wxWindow* bar = frame_->GetParamBar();
  ASSERT_NE(bar, nullptr);
  wxWindow* diameter = bar->FindWindow(ToWxId(5159));
  wxWindow* radius = bar->FindWindow(ToWxId(5160));
  wxWindow* label = bar->FindWindow(ToWxId(8009));
  ASSERT_TRUE(diameter && radius && label);
  EXPECT_FALSE(diameter->IsShown());
  ParamBarControls& controls = GetParamBarControls();
  controls.ShowControl(5160, 0);
  controls.ShowControl(5159, 1);
  controls.SetControlText(8009, 12047);
  EXPECT_TRUE(diameter->IsShown());
  EXPECT_FALSE(radius->IsShown());
  EXPECT_EQ(label->GetLabel(), "Dm:");
}

}  // namespace
