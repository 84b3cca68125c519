#pragma once

#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

// A registered program with one open document.
class RegisteredDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
};
