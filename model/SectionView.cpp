#include "model/SectionView.h"

#include "kernel/KernelServices.h"
#include "kernel/section_list.h"
#include "kernel/view_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "store/MemMem.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"

namespace {

constexpr int32_t kSectionKind = 6;
constexpr int32_t kSectionSlab = 1;
constexpr int32_t kParViewKind = 31;    // 5031
constexpr int32_t kParProjection = 32;  // 5032
constexpr int32_t kParSectionName = 163;
constexpr int32_t kOblique = 2;

}  // namespace

void ActivateSection(int32_t n) {
  ANSSPEICH();
  int32_t handle = 0;
  if (n < 1 || GetSectionHandle(n - 1, handle) == 0) return;
  ASchnitt s;
  s.Load(handle);
  const double eye[3] = {0.0, 0.0, 0.0};
  SETANSZUST(kSectionKind, s.projection, s.slot, kSectionSlab, s.worldToView, s.viewToWorld, eye, s.depthMin,
             s.depthMax, 0.0);
  Services().SETZOOMBOXES(s.window, s.windows);
  g_CurSectionNo = s.number;
  Services().PUTPARTXT(kParSectionName, s.name);
  ANSIPARLOAD(s.viewParams);
  GETZNGEXT(1);
  ANSNEU();
}

void SCHNITTSPEICH(const int32_t& mode) {
  int32_t cursor = g_SectionList;
  for (int32_t h = 0; LISNEXT(cursor, h) != 0;) {
    ASchnitt s;
    s.Load(h);
    if (mode == 0) {
      Services().ANSFENSTPRUEF(s.windows);
      s.Rewrite();
      continue;
    }
    if (s.number != g_CurSectionNo) continue;
    Services().GETZOOMBOXES(s.window, s.windows);
    s.projection = Services().IGTPAR(kParProjection) == kOblique ? kOblique : 0;
    AnsiPar::Free(s.viewParams);
    s.viewParams = CurrentAnsiPar().Store();
    s.Rewrite();
    Services().PUTPARTXT(kParSectionName, u"");
  }
}

void GetViewCode(int32_t& code, int32_t& section) {
  code = Services().IGTPAR(kParViewKind) - 1;
  section = 0;
  if (code != kSectionKind) return;
  const int32_t index = CurrentSectionIndex();
  section = index >= 0 ? index + 1 : 0;
}
