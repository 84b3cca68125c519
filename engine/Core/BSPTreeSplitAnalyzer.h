#pragma once

#include <cstdint>

namespace dadozur {

class BSPTreeSplitAnalyzerInterface {
 public:
  virtual void begin(int32_t primitiveCount) = 0;
  virtual bool shouldStop(int32_t currentCount) = 0;

 protected:
  ~BSPTreeSplitAnalyzerInterface() = default;
};

// Gives up an ordering-tree build once splitting projects a tree of more than
// 2^17 primitives on 101 insertions in a row.
class BSPTreeSplitAnalyzer final : public BSPTreeSplitAnalyzerInterface {
 public:
  static constexpr int32_t limit = 131072;
  static constexpr int32_t runLimit = 100;

  static BSPTreeSplitAnalyzer& instance();

  void begin(int32_t primitiveCount) override;
  bool shouldStop(int32_t currentCount) override;

  int32_t steps = 0;
  int32_t primitiveCount = 0;
  int32_t overLimitRun = 0;
};

}  // namespace dadozur
