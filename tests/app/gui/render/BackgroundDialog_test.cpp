// The background dialog as a user sees it: only the current kind's values
// are shown, so the dialog is as tall as they need, and Escape closes it
// without taking anything over.
#include "app/gui/render/BackgroundDialog.h"

#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/uiaction.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

class BackgroundDialogTest : public DocWindowTest {
 protected:
  void Open(int32_t kind) {
    SetParInt(5217, kind);
    dialog = Show(new Dlg_BG(nullptr, 1));
    ASSERT_TRUE(PumpUntil([this] { return dialog->InputCount() > 0; }))
        << "the dialog did not come up bound";
    Settle();
  }
  // Chooses a kind with its radio button, as a click does, and waits until
  // the dialog shows that kind's values alone.
  void Choose(int radio, int32_t kind) {
    Click(dialog->FindWindow(ToWxId(radio)));
    const auto shown = [this, kind] {
      if (dialog->GetParInt(5217, -1) != kind) return false;
      // The floor's controls belong to both skies.
      const std::vector<wxWindow*> dome = dialog->GroupOf(4), panorama = dialog->GroupOf(5);
      const auto floor = [&](wxWindow* w) {
        return std::count(dome.begin(), dome.end(), w) > 0 && std::count(panorama.begin(), panorama.end(), w) > 0;
      };
      for (int32_t k = 2; k <= 5; ++k)
        for (wxWindow* w : dialog->GroupOf(k))
          if (!floor(w) && w->IsShown() != (k == kind)) return false;
      return true;
    };
    ASSERT_TRUE(PumpUntil(shown)) << "kind " << kind << " was not shown alone";
    Settle();
  }
  Dlg_BG* dialog = nullptr;
};

TEST_F(BackgroundDialogTest, TheDialogIsAsTallAsTheShownKindNeeds) {
  Open(1);
  const int none = dialog->GetSize().y;
  Choose(8192, 5);  // the panorama: the most values
  const int panorama = dialog->GetSize().y;
  Choose(8152, 2);  // the colour
  const int colour = dialog->GetSize().y;
  Choose(8151, 1);
  EXPECT_LT(none, colour);
  EXPECT_LT(colour, panorama);
  EXPECT_TRUE(PumpUntil([&] { return dialog->GetSize().y == none; }))
      << "no background did not shrink the dialog again: " << dialog->GetSize().y << " against " << none;
  const wxRect screen = wxDisplay(0u).GetClientArea();
  EXPECT_LE(panorama, screen.height);
}

// Run modally as the render menu runs it; the pointer over the dialog
// gives it the keyboard (the test display has no window manager), then a
// real Escape key.
TEST_F(BackgroundDialogTest, EscapeClosesTheDialogAndTakesNothingOver) {
  for (const int32_t kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    SetParInt(5217, kind);
    SetParInt(5101, 10);
    Dlg_BG modal(nullptr, 1);
    enum { kWaitShown, kWaitFocus, kWaitClosed } step = kWaitShown;
    // Thirty seconds, the bound of PumpUntil; the steps below say which one
    // was not reached.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (std::chrono::steady_clock::now() >= end) {
        modal.EndModal(wxID_NONE);
        return;
      }
      if (step == kWaitShown && modal.IsShown() && modal.InputCount() > 0) {
        modal.SetParInt(5101, 200);
        const wxRect r = modal.GetScreenRect();
        wxUIActionSimulator().MouseMove(r.x + r.width / 2, r.y + 10);
        step = kWaitFocus;
      } else if (step == kWaitFocus && wxWindow::FindFocus() && wxWindow::FindFocus()->GetParent() == &modal) {
        wxUIActionSimulator().Char(WXK_ESCAPE);
        step = kWaitClosed;
      }
    });
    timer.Start(50);
    const int result = modal.ShowModal();
    timer.Stop();
    EXPECT_NE(step, kWaitShown) << "the dialog did not come up bound";
    EXPECT_NE(step, kWaitFocus) << "no control of the dialog took the keyboard focus";
    EXPECT_EQ(result, wxID_CANCEL) << "Escape did not close the dialog";
    EXPECT_EQ(ParInt(5101), 10);
  }
}

}  // namespace
