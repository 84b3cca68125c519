// libFuzzer entry: the profile type file reader on arbitrary bytes; what it
// accepts must sweep without fault.
#include "kernel/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProfileWork work;
  if (ParseProfileSection(data, size, work.section) != 0) return 0;
  const std::vector<SweepFigure> path{{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 3, 1}}};
  SweepPositions(work, path, path.front().start, path.back().end);
  return 0;
}
