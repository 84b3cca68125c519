#include "commands/LTypCommands.h"


#include "params/ParamRegistry.h"
#include "params/Parameter.h"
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
  Parameter* p = FindParameter(kCurrentLineType);
  if (!p) return 0;
  int32_t next = p->GetInt() + 1;
  if (next > kLastStepped || next <= 0) next = 1;
  p->SetInt(next);
  p->NotifyChanged(nullptr);
  return 0;
}
