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

Cmd_TEXT_NEUP::Cmd_TEXT_NEUP()
    : SelectionRoutineCommand({kNewParamsBar, kNewParamsMode, 13304, 13305, 13306, kTextGroupsAndBlocks, TXTNEUPAR}) {}

Cmd_TEXT_LOES::Cmd_TEXT_LOES()
    : SelectionRoutineCommand({kDissolveBar, kDissolveMode, 13308, 13309, 13310, kTextLinesAndBlocks, TXTBLKLOES}) {}
