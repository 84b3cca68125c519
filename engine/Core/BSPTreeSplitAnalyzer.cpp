#include "Core/BSPTreeSplitAnalyzer.h"

namespace dadozur {

BSPTreeSplitAnalyzer& BSPTreeSplitAnalyzer::instance() {
  static BSPTreeSplitAnalyzer* analyzer = new BSPTreeSplitAnalyzer;  // lives as long as the engine
  return *analyzer;
}

void BSPTreeSplitAnalyzer::begin(int32_t count) {
  primitiveCount = count;
  steps = 0;
  overLimitRun = 0;
}

bool BSPTreeSplitAnalyzer::shouldStop(int32_t currentCount) {
  if (primitiveCount > limit) return true;
  ++steps;
  const float ratio = static_cast<float>(static_cast<double>(steps - primitiveCount + currentCount) / steps);
  const int32_t projected = static_cast<int32_t>(ratio * static_cast<float>(primitiveCount));
  if (projected > limit)
    ++overLimitRun;
  else
    overLimitRun = 0;
  return overLimitRun > runLimit;
}

}  // namespace dadozur
