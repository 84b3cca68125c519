#include "commands/Cmd_EING_WAND.h"

#include <memory>

#include "commands/Cmd_EING_WAND_1.h"
#include "commands/Cmd_WAND_STAERKE.h"
#include "commands/CommandManager.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kThicknessBar = 1529;

}  // namespace

Cmd_EING_WAND::Cmd_EING_WAND() {
  choiceParam = kParWallInputMode;
  subCount = 2;
  SetSub(1, std::make_unique<Cmd_EING_WAND_1>());
  SetSub(2, std::make_unique<Cmd_WAND_STAERKE>(kThicknessBar));
}
