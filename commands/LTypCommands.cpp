#include "commands/LTypCommands.h"

#include "commands/ParamShortcutCommands.h"
#include "styles/LTypSheet.h"

namespace {

constexpr int32_t kCurrentLineType = 5009;
constexpr int32_t kLastStepped = 6;

}  // namespace

int32_t LTypCmd0::Start(GraphikInput&, int32_t, int32_t) {
  RunLTypSheet();
  return 0;
}

bool LTypCmd0::Available() const { return LTypSheetAvailable(); }

int32_t LTypCmdIncrement::Start(GraphikInput&, int32_t, int32_t) {
  StepParameter(kCurrentLineType, kLastStepped);
  return 0;
}
