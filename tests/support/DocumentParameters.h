#pragma once

#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

// A document's parameters, as a new document gets them, made on first use
// and kept for the run.
inline ParamTable* DocumentParameters() {
  static ParamTable* const parameters = [] {
    RegisterParameters();
    static ParamTable table;
    CreateDocParameters(table);
    return &table;
  }();
  return parameters;
}
