#include "commands/TextSelectCommands.h"

#include "graphics/TextRelayout.h"

namespace {

constexpr int32_t kNewParamsBar = 1223;
constexpr int32_t kNewParamsMode = 5189;
constexpr int32_t kTextGroupsAndBlocks = 9;
constexpr int32_t kDissolveBar = 1225;
constexpr int32_t kDissolveMode = 5216;
constexpr int32_t kTextLinesAndBlocks = 10;

}  // namespace

Cmd_TEXT_NEUP::Cmd_TEXT_NEUP() : Cmd_Select(kNewParamsBar, kNewParamsMode, 1) {
  SetSelectionPrompts(13304, 13305, 13306);
  filterCode = kTextGroupsAndBlocks;
}

// The back-end consumes the selection and reports an empty one.
void Cmd_TEXT_NEUP::Finish() {
  TXTNEUPAR(selection);
  selection = 0;
}

Cmd_TEXT_LOES::Cmd_TEXT_LOES() : Cmd_Select(kDissolveBar, kDissolveMode, 1) {
  SetSelectionPrompts(13308, 13309, 13310);
  filterCode = kTextLinesAndBlocks;
}

void Cmd_TEXT_LOES::Finish() {
  TXTBLKLOES(selection);
  selection = 0;
}
