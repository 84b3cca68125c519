#include "commands/BlockCommands.h"

#include "kernel/block_forming.h"
#include "model/BlockDefine.h"

namespace {

constexpr int32_t kDefineBar = 1274;
constexpr int32_t kEditBar = 1275;
constexpr int32_t kDissolveBar = 1277;
constexpr int32_t kDefinitionMode = 5017;
constexpr int32_t kGroupableElements = 20;
constexpr int32_t kBlocks = 21;
constexpr int32_t kEditableBlocks = 42;

}  // namespace

Cmd_ATTR_VDEF::Cmd_ATTR_VDEF() : Cmd_Select(kDefineBar, kDefinitionMode, 1) {
  SetSelectionPrompts(13095, 13096, 13097);
  filterCode = kGroupableElements;
}

// The back-end consumes the selection and reports an empty one.
void Cmd_ATTR_VDEF::Finish() {
  VERBDEF(selection);
  selection = 0;
}

Cmd_ATTR_VEDT::Cmd_ATTR_VEDT() : Cmd_Select(kEditBar, kDefinitionMode, 1) {
  SetSelectionPrompts(13098, 13099, 13100);
  filterCode = kEditableBlocks;
}

void Cmd_ATTR_VEDT::Finish() {
  VERBEDIT(selection);
  selection = 0;
}

Cmd_ATTR_LOES::Cmd_ATTR_LOES() : Cmd_Select(kDissolveBar, kDefinitionMode, 1) {
  SetSelectionPrompts(13105, 13106, 13107);
  filterCode = kBlocks;
}

void Cmd_ATTR_LOES::Finish() {
  VERBLOES(selection);
  selection = 0;
}
