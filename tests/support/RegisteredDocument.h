#pragma once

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
