#include "params/ZParameter.h"

#include "app/NumberFormat.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "params/ParamControl.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "params/ParamIds.h"
#include "store/PktMem.h"
#include "resources/StringTable.h"

#include <cmath>

namespace {

// The zero point's z while it is valid (5077 on).
bool ZeroPoint(double& z) {
  Parameter* valid = FindParameter(kParZeroPointValid);
  if (!valid || valid->GetInt() != 2) return false;
  Parameter* pz = FindParameter(kParZeroPointZ);
  z = pz ? pz->GetDouble() : 0.0;
  return true;
}

}  // namespace

std::unique_ptr<Parameter> ZParamDesc::CreateParameter(int32_t id) const {
  return std::make_unique<ZParameter>(id, this);
}

bool ZParameter::StoreyReference(double& h) const {
  return GetStoreyZ((Desc().boundFlags & kZSectionReference) != 0, &h) != 0;
}

void ZParameter::ShowValue(ParamControl* control) {
  if (control) control->SetText(GetText(-1));
}

std::unique_ptr<ParamInput> ZParameter::CreateInput(ParamControl* control, int32_t mode) {
  auto input = std::make_unique<ZParamInput>(*this, mode, control);
  AddInput(input.get());
  return input;
}

double ZParameter::BoundZ() const {
  double x = 0.0, y = 0.0, z = 0.0;
  GETPKT(boundPoint, x, y, z);
  return z;
}

void ZParameter::ReleasePoint() {
  if (boundPoint > 0) PKTLOES(boundPoint);
  boundPoint = 0;
}

void ZParameter::BindPoint(double x, double y, double z) {
  ReleasePoint();
  int32_t n = 0;
  NEWPKT(x, y, z, n);
  boundPoint = n;
}

void ZParameter::ResetToDefault() {
  // The document empties its point store before it resets its parameters:
  // the old point is gone, nothing to release.
  boundPoint = 0;
  DoubleParameter::ResetToDefault();
}

double ZParameter::GetDouble() const {
  if (boundPoint != 0) return BoundZ();
  double h = 0.0;
  if (StoreyReference(h)) return value + h;
  if (ZeroPoint(h)) return value + h;
  return value;
}

std::string ZParameter::GetText(int32_t) const {
  double v = value;
  if (boundPoint > 0) {
    v = BoundZ();
    double h = 0.0;
    if (StoreyReference(h)) v -= h;
  }
  if (std::fabs(v) < 0.000001) v = 0.0;
  return FormatNumber(v, Desc().decimals);
}

int32_t ZParameter::SetDouble(double x) {
  if (!Desc().Accepts(x)) return 0;
  double h = 0.0;
  if (StoreyReference(h) || ZeroPoint(h)) {
    value = x - h;
  } else {
    value = x;
  }
  ReleasePoint();
  RefreshInputs();
  return 1;
}

double ZParameter::GetStoredValue(int32_t withZeroPoint) const {
  if (boundPoint <= 0) return value;
  const double z = BoundZ();
  double h = 0.0;
  if (StoreyReference(h)) return z - h;
  if (withZeroPoint != 0 && ZeroPoint(h)) return z - h;
  return z;
}

int32_t ZParameter::SetStoredValue(double x) {
  if (!Desc().Accepts(x)) return 0;
  value = x;
  ReleasePoint();
  RefreshInputs();
  return 1;
}

void ZParameter::Rebase(int32_t mode) {
  const AGeschossTabelle* t = g_CurStoreyTable;
  if (!t || t->GetCurrent() == 0) return;
  const AGeschoss* s = t->GetGeschoss(t->GetCurrent());
  double h = 0.0;
  if (Desc().boundFlags & kZSectionReference) {
    h = (mode & 64) ? s->sectionHeight : 0.0;
  } else {
    Parameter* ffb = FindParameter(kParFinishedFloor);
    h = s->floorLevel + (ffb && ffb->GetInt() == 2 ? s->floorBuildUp : 0.0);
  }
  double zero = 0.0;
  if (ZeroPoint(zero)) h -= zero;
  if (Parameter* rel = FindParameter(kParZStoreyRelative); rel && rel->GetInt() == 2) h = -h;
  if (h == 0.0) return;
  if (boundPoint != 0) {
    // The bound point already gives the height.
    RefreshInputs();
    return;
  }
  const double v = value + h;
  if (!Desc().Accepts(v)) return;
  value = v;
  RefreshInputs();
}

void ZParamInput::ApplyText() {
  double v = 0.0;
  if (!ReadNumber(v)) return;
  // The typed number is the shown, relative height.
  static_cast<ZParameter&>(parameter).SetStoredValue(v);
  Notify();
}

void ZParamInput::OnValueMenuCommand(uint32_t id) {
  const bool known = (id >= 1981 && id <= 1985) || (id >= 1991 && id <= 1994) || id == 1999;
  if (known && GetParamShell().CommandAvailable(static_cast<int32_t>(id))) PostToActiveViewAndFocus(kMsgCommandNotify, control ? control->ControlId() : parameter.id, id);
}

int32_t ZParamInput::OnFunctionKey(int32_t key) {
  if (mode == kWorkingCopy) return 0;
  static constexpr uint32_t kCommands[] = {1994, 1993, 1992, 1991, 1999};  // F3 .. F7
  if (key < 114 || key > 118) return 0;
  OnValueMenuCommand(kCommands[key - 114]);
  return 1;
}

std::vector<ParamInput::MenuItem> ZParamInput::ValueMenuItems() const {
  auto text = [](int32_t id) { return std::string(tirk::res::Text(id)); };
  std::vector<MenuItem> items = {{1999, text(13504)}, {1994, text(13513)}, {1993, text(13515)},
                                 {1992, text(13517)}, {1991, text(13519)}};
  const AGeschossTabelle* t = g_CurStoreyTable;
  const int32_t view = GETANSKD();
  if (t && t->GetCurrent() > 0 && (view == 0 || view == 5)) {
    items.push_back({0, {}});
    items.push_back({1981, text(13848)});
    items.push_back({1982, text(13849)});
    items.push_back({1985, text(13852)});
    if (parameter.id == kParZBottom || parameter.id == kParZTop) {
      items.push_back({1983, text(13850)});
      items.push_back({1984, text(13851)});
    }
  }
  for (MenuItem& item : items) {
    if (item.id != 0) item.enabled = GetParamShell().CommandAvailable(static_cast<int32_t>(item.id));
  }
  return items;
}

void ApplyStoreyHeight(int32_t commandId, int32_t targetId) {
  const AGeschossTabelle* t = g_CurStoreyTable;
  const AGeschoss* s = t && t->GetCurrent() != 0 ? t->GetGeschoss(t->GetCurrent()) : nullptr;
  auto set = [](int32_t id, double z) {
    if (Parameter* p = id != 0 ? FindParameter(id) : nullptr) p->SetDouble(z);
  };
  if (!s) {
    set(targetId, 0.0);
    return;
  }
  switch (commandId) {
    case 1981: set(targetId, s->floorLevel); break;
    case 1982: set(targetId, s->floorLevel + s->floorBuildUp); break;
    case 1983:
      set(kParZBottom, s->floorLevel);
      set(kParZTop, s->floorLevel + s->wallHeight);
      break;
    case 1984:
      set(kParZBottom, s->floorLevel + s->wallHeight);
      set(kParZTop, s->floorLevel + s->wallHeight + s->slabThickness);
      break;
    case 1985: set(targetId, s->sectionHeight); break;
    default: break;
  }
}

void SetZParamMode(int32_t flag) {
  for (int32_t id = 5000; id <= 6999; ++id) {
    Parameter* p = FindParameter(id);
    if (p && p->GetKind() == 15) static_cast<ZParameter*>(p)->Rebase(flag != 0 ? 80 : 16);
  }
}

void SetZRelativeMode(const int32_t* value) {
  Parameter* mode = value ? FindParameter(5307) : nullptr;
  if (!mode || mode->GetInt() == *value) return;
  mode->SetInt(*value);
  SetZParamMode(1);
}

void OnZModeChanged(Parameter&) { SetZParamMode(1); }
