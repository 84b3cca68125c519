#pragma once

#include "kernel/KernelServices.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

// A registered program with one open document, its parameter table current,
// over the fixture Base (set up before it, torn down after it).
template <class Base>
class RegisteredDocumentOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
    Base::TearDown();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
};

using RegisteredDocument = RegisteredDocumentOn<::testing::Test>;

// A registered document over Base whose parameters the kernel reads through
// kernel, kernel services of the kind the test needs.
template <class Services, class Base = ::testing::Test>
class DocumentKernelTest : public RegisteredDocumentOn<Base> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn<Base>::SetUp();
    previousServices = SetKernelServices(&kernel);
  }
  void TearDown() override {
    SetKernelServices(previousServices);
    RegisteredDocumentOn<Base>::TearDown();
  }
  static double Par(int32_t id) { return FindParameter(id)->GetDouble(); }

  Services kernel;
  KernelServices* previousServices = nullptr;
};
