#pragma once

#include "app/gui/CMainFrame.h"
#include "app/gui/CPropertySheetPos.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <cstdint>
#include <functional>

// A sheet that make builds over a shown main frame opens where the frame
// puts the dialogs of the command, having no placement of its own.
inline void ExpectTheSheetWhereTheFramePutsItsCommand(int32_t command,
                                                       const std::function<CPropertySheetPos*(CMainFrame*)>& make) {
  auto* frame = new CMainFrame("Tirk3d Test");
  frame->SetClientSize(1000, 700);
  frame->Show();
  ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
  CPropertySheetPos* over = make(frame);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->LayoutState(), 2);
  EXPECT_EQ(over->PlacementKey(), 0);
  auto* probe = new wxDialog(frame, wxID_ANY, "Probe", wxPoint(3, 3), over->GetSize());
  frame->PositionDialog(12, probe, command);
  EXPECT_NE(probe->GetPosition(), wxPoint(3, 3));
  EXPECT_EQ(over->GetPosition(), probe->GetPosition());
  probe->Destroy();
  over->Destroy();
  frame->Destroy();
  Settle();
}
