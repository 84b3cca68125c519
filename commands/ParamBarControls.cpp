#include "commands/ParamBarControls.h"

#include <utility>

namespace {

ParamBarControls g_none;
ParamBarControls* g_controls = nullptr;

}  // namespace

ParamBarControls& GetParamBarControls() { return g_controls ? *g_controls : g_none; }

ParamBarControls* SetParamBarControls(ParamBarControls* controls) { return std::exchange(g_controls, controls); }
