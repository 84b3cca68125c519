#include "params/ParamIds.h"
#include "params/KernelParamRoutines.h"

#include "store/FontNumbers.h"
#include "app/TextConv.h"
#include "kernel/line_types.h"
#include "params/AttributeParameters.h"
#include "params/DrawingParameters.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/ZParameter.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct Snapshot {
  std::array<std::unique_ptr<Parameter>, kParamCount> copies;
  bool taken = false;
};
Snapshot g_snapshot;

// What a macro starts with.
struct MacroDefault {
  int32_t id;
  int32_t value;
};
constexpr MacroDefault kMacroDefaults[] = {
    {5158, 1}, {6010, 1}, {6009, 1}, {5947, 1}, {6021, 1}, {5519, 2}, {5015, 1}, {5104, 255},
    {5105, 255}, {5106, 255}, {5126, 0}, {5710, 0}, {5950, 1}, {5990, 1},
};
constexpr int32_t kMacroLast = 5275;
constexpr int32_t kKeptByMacro[] = {5010, 5031, 5032};

template <typename Kind, typename Mark>
void MarkUsed(Mark mark) {
  ParamTable* table = GetCurrentParamTable();
  if (!table) return;
  for (int32_t slot = 0; slot < kParamCount; ++slot)
    if (const auto* p = dynamic_cast<const Kind*>(table->At(slot))) mark(p->GetInt());
}

}  // namespace

void PARTEXT(const int32_t& n, char16_t* buffer, const int32_t& length) {
  if (!buffer || length <= 0) return;
  const Parameter* p = FindParameter(n + kFirstParamId);
  const std::u16string text = p ? tirk::platform::Utf8ToUtf16(p->GetText(0)) : std::u16string();
  WcsNCopyPad(buffer, text.c_str(), length);
}

void MARKLTYPPAR() {
  MarkUsed<LTypeParameter>([](int32_t value) { LTYPUSED(value); });
}

void MacroSaveParameters() {
  ParamTable* table = GetCurrentParamTable();
  if (g_snapshot.taken || !table) return;
  for (int32_t slot = 0; slot < kParamCount; ++slot) {
    const Parameter* p = table->At(slot);
    g_snapshot.copies[static_cast<std::size_t>(slot)] = p ? p->Clone() : nullptr;
  }
  g_snapshot.taken = true;
  for (const MacroDefault& d : kMacroDefaults)
    if (Parameter* p = FindParameter(d.id)) p->SetInt(d.value);
  const int32_t absolute = 1;
  SetZRelativeMode(&absolute);
  if (Parameter* p = FindParameter(kMacroLast)) p->SetInt(0);
}

void MacroRestoreParameters() {
  if (!g_snapshot.taken) return;
  for (int32_t slot = 0; slot < kParamCount; ++slot) {
    std::unique_ptr<Parameter>& copy = g_snapshot.copies[static_cast<std::size_t>(slot)];
    if (!copy) continue;
    const int32_t id = slot + kFirstParamId;
    const bool kept = std::find(std::begin(kKeptByMacro), std::end(kKeptByMacro), id) != std::end(kKeptByMacro);
    if (Parameter* p = FindParameter(id); p && !kept) p->Assign(*copy);
    copy.reset();
  }
  g_snapshot.taken = false;
}

void MacroParametersReset() {
  for (auto& copy : g_snapshot.copies) copy.reset();
  g_snapshot.taken = false;
}

bool MacroParametersSaved() { return g_snapshot.taken; }

double LTMASSSTAB() { return ParDouble(kParLineTypeScale, 100.0) / 100.0; }

void LTMASSSTABSETZ(const double& factor) {
  if (!(factor > 0.0)) return;
  if (Parameter* p = FindParameter(kParLineTypeScale)) p->SetDouble(factor * 100.0);
}
