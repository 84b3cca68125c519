#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ortgen/LocationFileLayout.h"

// A location file for the reader's tests, written by the encoder of the
// program's own location file: each state with its places (names as OEM
// bytes); the text, format and state count can be set otherwise.
struct LocationBytes {
  using Place = locationfile::Place;
  using State = locationfile::State;
  std::string text = locationfile::kText;
  int32_t format = locationfile::kFormat;
  std::vector<State> states;

  std::string Bytes(int32_t count = -1) const { return locationfile::Encode(states, text, format, count); }
};
