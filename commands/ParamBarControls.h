#pragma once

#include <cstdint>

// The main frame's parameter bar as the input commands reach it: single
// controls of the shown bar hidden or shown, a label given a string-table
// text. The GUI installs its bar at start-up; without one nothing happens.
class ParamBarControls {
 public:
  virtual ~ParamBarControls() = default;
  virtual void ShowControl(int32_t /*id*/, int32_t /*show*/) {}
  virtual void SetControlText(int32_t /*id*/, int32_t /*textId*/) {}
};

ParamBarControls& GetParamBarControls();
// Installs the bar (null: none); returns the previous one.
ParamBarControls* SetParamBarControls(ParamBarControls* controls);
