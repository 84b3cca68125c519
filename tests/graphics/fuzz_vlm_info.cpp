// libFuzzer entry: arbitrary bytes as the settings block of a light-map
// file, read as the intensity list reads it; what it reads is written again
// and must read back the same. What it finds is kept in
// tests/data/graphics/fuzz_vlm_info/.
#include "graphics/realtime/VlmInfo.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VexaDll::VlmInfo info;
  if (!info.Decode(data, size)) {
    if (info.count != 0) std::abort();
    return 0;
  }
  if (info.count < 0 || info.count > VexaDll::VlmInfo::kMaxGroups) std::abort();
  // Names of kinds 1 to 4 are the default ones, not stored: compare kinds, ids and intensities.
  const std::vector<uint8_t> again = info.Encode();
  VexaDll::VlmInfo back;
  if (!back.Decode(again.data(), again.size()) || back.count != info.count) std::abort();
  for (int32_t i = 0; i < info.count; ++i)
    if (back.kinds[i] != info.kinds[i] || back.groupIds[i] != info.groupIds[i] ||
        back.intensities[i] != info.intensities[i])
      std::abort();
  return 0;
}
