#include "graphics/render/ViewBackgroundApply.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/BG.h"
#include "kernel/view_background.h"
#include "model/AnsiPar.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"

namespace {
constexpr int kSlotBackgrounds = 47;
}

int32_t BGPLACEGET(double& a, double& b, double& c, double& d, int32_t& fitted) {
  int mode = 0;
  BGGetPlacement(&a, &b, &c, &d, &mode);
  fitted = mode;
  return fitted;
}

void BGPLACESET(double a, double b, double c, double d, const int32_t& fitted) {
  int mode = fitted == 1 ? 1 : 0;
  BGSetPlacement(&a, &b, &c, &d, &mode);
}

void ANSIPARFROMVIEW() {
  ViewBackground& block = CurrentViewBackground();
  block.kind = ParInt(kParBackgroundKind, 1);
  const Parameter* name = FindParameter(kParBackgroundFile);
  block.path = name ? tirk::platform::Utf8ToUtf16(name->GetText(0)) : std::u16string();
  if (block.path.size() > ViewBackground::kPathChars) block.path.resize(ViewBackground::kPathChars);
  BGPLACEGET(block.placement[0], block.placement[1], block.placement[2], block.placement[3], block.fitted);
}

void ANSIPARSTORE(int32_t& handle) {
  ANSIPARFROMVIEW();
  handle = CurrentAnsiPar().Store();
}

void ANSIPARAPPLY() {
  const ViewBackground block = CurrentViewBackground();
  SetParInt(kParBackgroundKind, block.kind);
  const std::string name = tirk::platform::Utf16ToUtf8(block.path);
  if (Parameter* p = FindParameter(kParBackgroundFile)) p->SetText(name);
  BG& painter = CurrentBackground();
  if (block.kind == 3 && !name.empty()) {
    if (painter.LoadPicture(MakePfadFileName(kSlotBackgrounds, name)) == 0) ClearPendingError();
  }
  BGPLACESET(block.placement[0], block.placement[1], block.placement[2], block.placement[3], block.fitted);
}

void ANSIPARDEL(int32_t& handle) { AnsiPar::Free(handle); }
