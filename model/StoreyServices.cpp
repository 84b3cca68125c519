#include "model/StoreyServices.h"

#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/LayerHost.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"

namespace {

const AGeschoss* CurrentStorey() {
  const AGeschossTabelle* t = g_CurStoreyTable;
  return t && t->GetCurrent() != 0 ? t->GetGeschoss(t->GetCurrent()) : nullptr;
}

void SetRangeOf(const AGeschoss& s) {
  g_StoreySectionRange[0] = s.sectionHeight - s.from3D;
  g_StoreySectionRange[1] = s.to3D - s.sectionHeight;
}

}  // namespace

int32_t ApplyCurrentStorey() {
  const AGeschoss* s = CurrentStorey();
  if (!s) return 0;
  ANSSPEICH();
  SetRangeOf(*s);
  ANSGRUNDRISS();
  return 1;
}

void GESCHSCHNITT(double& below, double& above) {
  below = g_StoreySectionRange[0] > 1e-6 ? g_StoreySectionRange[0] : 0.0;
  above = g_StoreySectionRange[1] > 1e-6 ? g_StoreySectionRange[1] : 0.0;
}

void GESCH2DBEREICH(double& from, double& to, double& section) {
  from = to = section = 0.0;
  if (const AGeschoss* s = CurrentStorey()) {
    from = s->from2D;
    to = s->to2D;
    section = s->sectionHeight;
  }
}

void CurrentStoreyBand(int32_t& current, double& bottom, double& top) {
  current = g_CurStoreyTable ? g_CurStoreyTable->GetCurrent() : 0;
  if (current != 0) g_CurStoreyTable->GetReferenceRange(bottom, top);
}

void GESCHDATEN(const int32_t& offset, int32_t& number, double& floorLevel, double& floorBuildUp,
                double& wallHeight, double& slabThickness) {
  number = 0;
  floorLevel = floorBuildUp = wallHeight = slabThickness = 0.0;
  const AGeschossTabelle* t = g_CurStoreyTable;
  if (!t || t->GetCurrent() == 0) return;
  const int32_t i = offset + t->GetCurrent();
  if (i <= 0 || i >= t->GetCount()) return;
  const AGeschoss* s = t->GetGeschoss(i);
  number = s->number;
  floorLevel = s->floorLevel;
  floorBuildUp = s->floorBuildUp;
  wallHeight = s->wallHeight;
  slabThickness = s->slabThickness;
}

void SetSectionRangeFrom(int32_t index) {
  if (index == 0 || !g_CurStoreyTable) {
    g_StoreySectionRange[0] = g_StoreySectionRange[1] = 0.0;
    return;
  }
  const int32_t last = g_CurStoreyTable->GetCount() - 1;
  const int32_t k = index < last ? index : last;
  SetRangeOf(*g_CurStoreyTable->GetGeschoss(k < 0 ? 0 : k));
}

int32_t GetStoreyZ(int32_t useSection, double* z) {
  const AGeschoss* s = CurrentStorey();
  if (!s) return 0;
  LayerHost& host = GetLayerHost();
  if (host.GetParameterInt(kParZStoreyRelative) != 2) return 0;
  const int32_t view = GETANSKD();
  if (view != 0 && view != 5) return 0;
  if (z) {
    *z = useSection ? s->sectionHeight
                    : s->floorLevel + (host.GetParameterInt(kParFinishedFloor) == 2 ? s->floorBuildUp : 0.0);
  }
  return 1;
}
