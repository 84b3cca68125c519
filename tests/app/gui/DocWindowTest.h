#pragma once

#include "support/KeptBoxes.h"
#include "params/gui/WxTestSupport.h"
#include "support/RegisteredDocument.h"

#include <gtest/gtest.h>
#include <wx/window.h>

// A window over a document's parameters on the test display: the toolkit
// started once for the program, the document's parameter table current
// while the test runs, and the window that Show showed destroyed after it.
class DocWindowTest : public RegisteredDocument {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void TearDown() override {
    if (window) window->Destroy();
    Settle();
    RegisteredDocument::TearDown();
  }
  // Shows the window and waits until it is up.
  template <class W>
  W* Show(W* w) {
    window = w;
    w->Show();
    EXPECT_TRUE(PumpUntil([&] { return w->IsShown(); })) << "the window did not show within 30 s";
    return w;
  }

  wxWindow* window = nullptr;
};
