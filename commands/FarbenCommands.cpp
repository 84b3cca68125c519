#include "commands/FarbenCommands.h"

#include "app/Settings.h"
#include "commands/ParamShortcutCommands.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

#include <cstdio>
#include <utility>

namespace {

FarbenSheetHost* g_host = nullptr;

constexpr int32_t kLastStepped = 7;

}  // namespace

CurrentColour& FarbenCurrentColour() {
  static CurrentColour colour;
  return colour;
}

int32_t& FarbenRememberedPage() {
  static int32_t page = 1;
  return page;
}

void FarbenSheet::OpenDrawingPage() { FillPalette(work, 0); }

std::string FarbenSheet::RowText(int32_t row) const {
  if (row < 0 || row >= RowCount()) return {};
  const PaletteEntry& e = work.entries[static_cast<std::size_t>(row)];
  char text[40];
  std::snprintf(text, sizeof text, "%3d:  %3d, %3d, %3d", row, e.red, e.green, e.blue);
  return text;
}

void FarbenSheet::LoadScheme(int32_t position) {
  if (position >= 0) FillPalette(work, static_cast<unsigned>(position + 1));
}

void FarbenSheet::SaveScheme() const { SaveScreenColours(work); }

void FarbenSheet::TakeEntry(int32_t row) {
  if (row < 0 || row >= RowCount()) return;
  CurrentColour& c = FarbenCurrentColour();
  PaletteEntryToRgb(work.entries[static_cast<std::size_t>(row)], &c.red, &c.green, &c.blue);
}

void FarbenSheet::ReplaceEntry(int32_t row) {
  if (row < 0 || row >= RowCount()) return;
  const CurrentColour& c = FarbenCurrentColour();
  RgbToPaletteEntry(work.entries[static_cast<std::size_t>(row)], c.red, c.green, c.blue);
}

std::string FarbenSheet::ComponentChanged(int32_t component, const std::string& text) {
  CurrentColour& c = FarbenCurrentColour();
  int32_t* parts[3] = {&c.red, &c.green, &c.blue};
  if (component < 0 || component > 2) return {};
  long value = 0;
  if (std::sscanf(text.c_str(), "%ld", &value) == 1 && value >= 0 && value <= 255)
    *parts[component] = static_cast<int32_t>(value);
  return std::to_string(*parts[component]);
}

bool FarbenSheet::SaveAllowed() const { return IniIsSettingsLocked() == 0; }

bool FarbenSheet::ApplyGeneralPage() {
  const int marker = IniWriteMarkierFarbe(ParInt(kParMarkerColour.id));
  IniWriteCursorFarbe(ParInt(kParCursorColour.id));
  const int locked = IniWriteLockedFarbe(ParInt(kParLockedColour.id), ParInt(kParLockedColourOn.id));
  const int reference = IniWriteReferenzBsFarbe(ParInt(kParReferenceColour.id), ParInt(kParReferenceColourOn.id));
  return marker != 0 || locked != 0 || reference != 0;
}

FarbenSheetHost* SetFarbenSheetHost(FarbenSheetHost* host) { return std::exchange(g_host, host); }

bool FarbenSheetAvailable() { return g_host != nullptr; }

int32_t FarbenCmd0::Start(GraphikInput&, int32_t, int32_t) {
  if (g_host) {
    FarbenSheet sheet;
    g_host->RunSheet(sheet);
  }
  return 0;
}

bool FarbenCmd0::Available() const { return FarbenSheetAvailable(); }

int32_t FarbenCmdIncrement::Start(GraphikInput&, int32_t, int32_t) {
  StepParameter(kParCurrentColour.id, kLastStepped);
  return 0;
}
