#include "commands/ParamBarControls.h"

namespace {

ParamBarControls g_none;
ParamBarControls* g_controls = nullptr;

}  // namespace

ParamBarControls& GetParamBarControls() { return g_controls ? *g_controls : g_none; }

ParamBarControls* SetParamBarControls(ParamBarControls* controls) {
  ParamBarControls* previous = g_controls;
  g_controls = controls;
  return previous;
}
