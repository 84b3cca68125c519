// Message boxes about a view's input belong to the view's window; an owner
// that is not one of the program's windows gives a box of its own rather
// than a dialog over whatever lies at that address.
#include "app/gui/WxMessageService.h"
#include "app/gui/WxOrvEingabe.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

TEST(MessageBoxOwner, AViewGivesItsWindowAndOnlyLiveWindowsOwnABox) {
  StartWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tirk3d Test");
  auto* view = new WxOrvEingabe(frame);
  GraphikInput& input = *view;
  EXPECT_EQ(BoxOwnerWindow(input.BoxOwner()), static_cast<wxWindow*>(view));
  EXPECT_EQ(BoxOwnerWindow(frame), frame);
  // The view passed as itself: its input part lies elsewhere in the object.
  EXPECT_NE(static_cast<void*>(&input), static_cast<void*>(static_cast<wxWindow*>(view)));
  EXPECT_EQ(BoxOwnerWindow(&input), nullptr);
  int other = 0;
  EXPECT_EQ(BoxOwnerWindow(&other), nullptr);
  EXPECT_EQ(BoxOwnerWindow(nullptr), nullptr);
  frame->Destroy();
}

}  // namespace
