#pragma once

#include <cstdint>
#include <map>

#include "kernel/KernelTestEnv.h"

// The wall parameters by kernel number.
class WallParameters : public RecordingServices {
 public:
  double GETPAR(int32_t n) override {
    const auto it = real.find(n);
    return it == real.end() ? 0.0 : it->second;
  }
  int32_t IGTPAR(int32_t n) override {
    const auto it = integer.find(n);
    return it == integer.end() ? 0 : it->second;
  }
  std::map<int32_t, double> real{{62, 0.3}, {12, 0.0}, {13, 3.0}};
  std::map<int32_t, int32_t> integer{{63, 1}, {857, 1}, {7, 4}, {16, 2}};
};
