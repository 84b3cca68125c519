#include "app/gui/WaitDialog.h"

#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>

// The progress strip: the bar stays within 0..100, Cancel clears the
// caller's flag and frees the owner, and a strip that is gone answers 0.

namespace {

TEST(WaitDialogTest, CancelClearsTheFlagAndFreesTheOwner) {
  StartWxApp();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Besitzer", wxPoint(100, 100), wxSize(400, 200));
  owner->Show();
  EXPECT_TRUE(PumpUntil([&] { return owner->IsShown(); })) << "the window did not show within 30 s";
  int keepGoing = 1;
  {
    WaitDialog wait(&keepGoing, {}, "Rechnen", owner);
    EXPECT_FALSE(owner->IsEnabled());
    // Directly below the owner, two pixels narrower.
    const wxRect o = owner->GetScreenRect(), w = wait.Window()->GetScreenRect();
    EXPECT_EQ(w.GetWidth(), o.GetWidth() - 2);
    EXPECT_EQ(w.GetLeft(), o.GetLeft() + 1);
    EXPECT_EQ(w.GetTop(), o.GetBottom() + 1);
    auto* gauge = dynamic_cast<wxGauge*>(wait.Window()->FindWindow(20000 + 4404));
    ASSERT_NE(gauge, nullptr);
    wait.SetProgress(150);
    EXPECT_EQ(gauge->GetValue(), 100);
    EXPECT_EQ(wait.SetProgress(-5), 100);
    EXPECT_EQ(gauge->GetValue(), 0);
    EXPECT_TRUE(WaitDialog::PumpMessages());
    wxWindow* cancel = wait.Window()->FindWindow(wxID_CANCEL);
    wxCommandEvent e(wxEVT_BUTTON, wxID_CANCEL);
    e.SetEventObject(cancel);
    cancel->ProcessWindowEvent(e);
    EXPECT_EQ(keepGoing, 0);
    EXPECT_TRUE(owner->IsEnabled());
    EXPECT_EQ(wait.SetProgress(50), 0);
    EXPECT_FALSE(wait.SetMessage("x"));
    EXPECT_FALSE(wait.Close());
  }
  keepGoing = 1;
  {
    // Without texts the strip says so in English; empty texts stay empty.
    WaitDialog plain(&keepGoing, {}, {}, owner);
    auto* message = plain.Window()->FindWindow(20000 + 4405);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(plain.Window()->GetTitle(), "Working");
    EXPECT_EQ(message->GetLabel(), "Click Cancel to cancel the operation");
  }
  {
    WaitDialog empty(&keepGoing, wxString(), wxString(), owner);
    EXPECT_EQ(empty.Window()->GetTitle(), "");
    EXPECT_EQ(empty.Window()->FindWindow(20000 + 4405)->GetLabel(), "");
  }
  { WaitDialog wait(&keepGoing, {}, {}, owner); }  // ended by its owner's code: the flag stays
  EXPECT_EQ(keepGoing, 1);
  EXPECT_TRUE(owner->IsEnabled());
  owner->Destroy();
  Settle();
}

}  // namespace
