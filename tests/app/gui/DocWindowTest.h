#pragma once

#include "app/gui/KeptBoxes.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/window.h>

// A window over a document's parameters on the test display: the toolkit
// started once for the program, the document's parameter table current
// while the test runs, and the window that Show showed destroyed after it.
class DocWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    if (window) window->Destroy();
    Settle();
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  // Shows the window and waits until it is up.
  template <class W>
  W* Show(W* w) {
    window = w;
    w->Show();
    EXPECT_TRUE(PumpUntil([&] { return w->IsShown(); })) << "the window did not show within 30 s";
    return w;
  }

  ParamTable table;
  ParamTable* previous = nullptr;
  wxWindow* window = nullptr;
};
