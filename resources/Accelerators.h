#pragma once

#include <cstdint>
#include <span>

// Accelerator flags, as the accelerator table is written.
inline constexpr uint8_t kAccelShift = 0x04;
inline constexpr uint8_t kAccelControl = 0x08;
inline constexpr uint8_t kAccelAlt = 0x10;

struct AcceleratorEntry {
  uint8_t flags;
  int32_t key;  // virtual key
  int32_t id;   // command id
};

// The drawing view's accelerator table (table 3 of the program's resources).
std::span<const AcceleratorEntry> ViewAccelerators();
// The walk keys' table (table 2216): letters beside the arrow keys.
std::span<const AcceleratorEntry> WalkAccelerators();
