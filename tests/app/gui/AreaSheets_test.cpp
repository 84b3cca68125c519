#include "app/gui/AreaSheets.h"

#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "app/gui/grid/XGridMxN.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "store/ZusatzTextNames.h"
#include "support/RegisteredDocument.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include <string>
#include <vector>

// The area sheets on the screen, driven with real mouse clicks and typed
// keys: the label order moved row by row, the style bits of the label
// format, the room data typed in, the names of the additional texts, the
// read-only data sheet, the remembered page, the hatch pattern grid (laid
// out without a complaint of the toolkit) and the take-over button ending
// the sheet.

namespace {

// Runs the action on the first shown top-level window that the test
// accepts, once the modal loop that shows it is running.
class WhenShown : public wxTimer {
 public:
  WhenShown(std::function<bool(wxWindow*)> accept, std::function<void(wxWindow*)> action)
      : m_accept(std::move(accept)), m_action(std::move(action)) {
    Start(50);
  }
  void Notify() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown() && m_accept(w)) {
        Stop();
        m_action(w);
        return;
      }
  }

 private:
  std::function<bool(wxWindow*)> m_accept;
  std::function<void(wxWindow*)> m_action;
};

class AreaSheetsTest : public RegisteredDocument {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisteredDocument::SetUp();
    ResetZusatzTextNames();
    for (int32_t s : {1635, 1637, 1638, 1639}) FlachRememberedPage(s) = 0;
  }
  void TearDown() override {
    if (sheet) sheet->Destroy();
    Settle();
    ResetZusatzTextNames();
    RegisteredDocument::TearDown();
  }
  void Open(int32_t id, int32_t readOnly = 0) {
    sheet = new FlachSheet(nullptr, id, readOnly);
    sheet->Show();
    ASSERT_TRUE(PumpUntil([&] { return sheet->IsShown(); }));
    Settle();
  }
  void ShowPage(int index) {
    sheet->GetBookCtrl()->SetSelection(static_cast<size_t>(index));
    Settle();
  }
  wxWindow* Item(int id) const { return sheet->FindWindow(ToWxId(id)); }
  // A real click in the middle of the window.
  static void ClickOn(wxWindow* w) {
    ASSERT_NE(w, nullptr);
    wxUIActionSimulator sim;
    const wxRect r = w->GetScreenRect();
    MovePointerTo(sim, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    sim.MouseClick();
    Settle();
  }
  // Typed into the edit after a click on it.
  static void TypeInto(wxWindow* w, const char* text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(w);
    ASSERT_NE(edit, nullptr);
    ClickOn(edit);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
    edit->SelectAll();
    wxUIActionSimulator sim;
    sim.Text(text);
    ASSERT_TRUE(PumpUntil([&] { return edit->GetValue() == text; }));
  }
  void Ok() {
    ClickOn(sheet->FindWindow(wxID_OK));
    EXPECT_TRUE(PumpUntil([&] { return !sheet->IsShown(); })) << "the window did not close within 30 s";
  }
  static std::string Text(int32_t id) { return FindParameter(id)->GetText(0); }

  FlachSheet* sheet = nullptr;
};

TEST_F(AreaSheetsTest, LabelOrderMovedRowByRow) {
  FindParameter(5479)->SetText("RBAFUV0123456789");
  FlachRememberedPage(1638) = 1;
  Open(1638);
  ASSERT_EQ(sheet->PageCount(), 5);
  auto* page = dynamic_cast<FlachPpAnord*>(sheet->PageAt(1));
  ASSERT_NE(page, nullptr);
  wxListBox* list = page->List();
  ASSERT_EQ(list->GetCount(), 16u);
  const char* rows[] = {"Raumnummer", "Raumbezeichnung", "Aufbau", "Fläche", "Umfang", "Volumen", "Zusatztext 0"};
  for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(list->GetString(i).utf8_string(), rows[i]);
  EXPECT_EQ(list->GetString(15), "Zusatztext 9");

  // At the ends nothing moves.
  list->SetSelection(0);
  ClickOn(Item(4279));
  list->SetSelection(15);
  ClickOn(Item(4280));
  EXPECT_EQ(page->Order(), "RBAFUV0123456789");
  // The room number two rows down, the last text one up.
  list->SetSelection(0);
  ClickOn(Item(4280));
  ClickOn(Item(4280));
  EXPECT_EQ(list->GetSelection(), 2);
  list->SetSelection(15);
  ClickOn(Item(4279));
  EXPECT_EQ(Text(5479), "RBAFUV0123456789") << "nothing written before OK";
  Ok();
  EXPECT_EQ(Text(5479), "BARFUV0123456798");
}

TEST_F(AreaSheetsTest, OkOnTheFormatPageKeepsOnlyTheStyleAndProportional) {
  // Bold, proportional, underlined, overlined, struck through, framed.
  FindParameter(5481)->SetInt(128 | 1 | 2 | 4 | 8 | 16);
  Open(1639);
  ASSERT_EQ(sheet->PageCount(), 3);
  EXPECT_EQ(sheet->PageAt(0)->GetParInt(5671, 0), 3);
  EXPECT_EQ(sheet->PageAt(0)->GetParInt(5672, 0), 2);
  // The proportional box turned off by a click.
  ClickOn(Item(5672));
  ASSERT_TRUE(PumpUntil([&] { return sheet->PageAt(0)->GetParInt(5672, 0) == 1; }));
  Ok();
  EXPECT_EQ(FindParameter(5481)->GetInt(), 128);
}

TEST_F(AreaSheetsTest, RoomDataTypedAndAdditionalTextsNamed) {
  FindParameter(5455)->SetText("Bad");
  Open(1635);
  ASSERT_EQ(sheet->PageCount(), 1);
  EXPECT_FALSE(Item(4033)->IsShown()) << "no take-over from the data command";
  // Without names the additional texts keep their default captions and
  // their fields are disabled.
  EXPECT_EQ(Item(4268)->GetLabel(), "Zusatz 0:");
  EXPECT_FALSE(Item(5520)->IsEnabled());
  TypeInto(Item(5455), "Kueche");
  TypeInto(Item(5518), "2.75");

  // "Namensvergabe Zusatztexte ..." with a name longer than 12 characters.
  WhenShown names([](wxWindow* w) { return w->GetLabel() == "Bezeichnungen Zusatztexte"; },
                  [](wxWindow* names) {
                    TypeInto(names->FindWindow(ToWxId(4270)), "Bodenbelag");
                    auto* edit = dynamic_cast<wxTextCtrl*>(names->FindWindow(ToWxId(4268)));
                    ClickOn(edit);
                    wxUIActionSimulator().Text("Wandbekleidung");
                    EXPECT_TRUE(PumpUntil([&] { return edit->GetValue().size() >= 12; })) << "the typed name did not reach the edit within 30 s";
                    Settle();
                    ClickOn(names->FindWindow(wxID_OK));
                  });
  ClickOn(Item(1636));
  EXPECT_EQ(GetZusatzTextLabel(0), u"Wandbekleidu");
  EXPECT_EQ(GetZusatzTextLabel(2), u"Bodenbelag");
  EXPECT_EQ(Item(4270)->GetLabel(), "Bodenbelag:");
  EXPECT_TRUE(Item(5522)->IsEnabled());
  EXPECT_FALSE(Item(5521)->IsEnabled());
  Ok();
  EXPECT_EQ(Text(5455), "Kueche");
  EXPECT_DOUBLE_EQ(FindParameter(5518)->GetDouble(), 2.75);
}

TEST_F(AreaSheetsTest, ReadOnlyDataSheetDisablesEveryEdit) {
  SetZusatzTextName(0, u"Boden");
  Open(1635, 1);
  for (int32_t id : {5450, 5451, 5452, 5453, 5454, 5455, 5456, 5518, 5520}) EXPECT_FALSE(Item(id)->IsEnabled()) << id;
  EXPECT_TRUE(Item(1636)->IsEnabled());
}

TEST_F(AreaSheetsTest, SheetOpensOnThePageLastClosed) {
  Open(1638);
  ShowPage(3);
  ClickOn(sheet->FindWindow(wxID_CANCEL));
  EXPECT_TRUE(PumpUntil([&] { return !sheet->IsShown(); })) << "the window did not close within 30 s";
  sheet->Destroy();
  sheet = nullptr;
  Settle();
  EXPECT_EQ(FlachRememberedPage(1638), 3);
  Open(1638);
  EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 3);
  EXPECT_TRUE(Item(4033) != nullptr);
}

TEST_F(AreaSheetsTest, PatternGridSetsTheHatchType) {
  FindParameter(5504)->SetInt(2);
  Open(1637);
  auto* page = dynamic_cast<FlachPpSchraffur*>(sheet->PageAt(0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetParInt(5504, -1), 2);
  EXPECT_EQ(page->Grid()->GetCurrentItem(), 2);
  // The cell of pattern 5: row 1, column 6.
  const wxRect cell = page->Grid()->CellToRect(0, 5);
  wxUIActionSimulator sim;
  MovePointerTo(sim, page->Grid()->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return page->GetParInt(5504, 0) == 5; }));
  Ok();
  EXPECT_EQ(FindParameter(5504)->GetInt(), 5);
}

// The hatch sheet ("Schraffur ..." of the area bars) comes up without a
// complaint of the toolkit: its pattern grid is laid out at its size from
// the start, never in the few pixels a window has before its first layout.
TEST_F(AreaSheetsTest, HatchSheetOpensWithoutToolkitComplaints) {
  GtkComplaints complaints;
  Open(1637);
  EXPECT_EQ(complaints.End(), std::vector<std::string>{});
}

TEST_F(AreaSheetsTest, TakeOverButtonEndsTheSheetWithItsId) {
  FlachRememberedPage(1638) = 2;
  WxAreaDialogHost host(nullptr);
  FindParameter(5460)->SetText("F:");
  WhenShown takeOver([](wxWindow* w) { return dynamic_cast<FlachSheet*>(w) != nullptr; },
                     [](wxWindow* shown) {
                       auto* s = static_cast<FlachSheet*>(shown);
                       s->GetBookCtrl()->SetSelection(0);
                       Settle();
                       TypeInto(s->FindWindow(ToWxId(5460)), "X=");
                       ClickOn(s->PageAt(0)->FindWindow(ToWxId(4033)));
                     });
  EXPECT_EQ(host.RunParameterSheet(1638), Cmd_DLG_UEBERNAHME::kTakeOverButton);
  EXPECT_EQ(Text(5460), "F:") << "the take-over writes nothing";
  EXPECT_EQ(FlachRememberedPage(1638), 0);
}

TEST_F(AreaSheetsTest, RoomDataSheetEndsWithOkAndItsValues) {
  WxAreaDialogHost host(nullptr);
  WhenShown data([](wxWindow* w) { return dynamic_cast<FlachSheet*>(w) != nullptr; },
                 [](wxWindow* shown) {
                   TypeInto(shown->FindWindow(ToWxId(5450)), "0.17");
                   ClickOn(shown->FindWindow(wxID_OK));
                 });
  EXPECT_EQ(host.RunRoomDataSheet(0), 1);
  EXPECT_EQ(Text(5450), "0.17");
}

}  // namespace
