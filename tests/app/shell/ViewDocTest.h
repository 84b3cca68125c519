#pragma once

#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/ViewServices.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "SizedView.h"

#include <memory>

// The document with the program's parameters, its drawing services and the
// given kernel services installed, and a 200 x 100 view of its own output
// as the active view.
template <class Kernel = ViewKernelServices>
class ViewDocTest : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    SetKernelServices(&kernel);
    SetDrawServices(&draw);
    view = std::make_unique<SizedView>();
    view->CreateOutput();
    OrvEingabe::SetActive(view.get());
  }
  void TearDown() override {
    OrvEingabe::SetActive(nullptr);
    view.reset();
    SetDrawServices(nullptr);
    SetKernelServices(nullptr);
    DocTest::TearDown();
    FreeParamDescs();
  }

  Kernel kernel;
  ViewDrawServices draw;
  std::unique_ptr<SizedView> view;
};
