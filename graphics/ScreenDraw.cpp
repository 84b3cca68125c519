#include "graphics/ScreenDraw.h"

#include "app/Settings.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorDraw.h"
#include "kernel/geometry.h"
#include "kernel/object_table.h"
#include "kernel/startup.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

VisitorDraw g_visitorDraw;
VisitorDrawGD g_visitorDrawGD;
VisitorDrawRT g_visitorDrawRT;
VisDrawTextDrawer g_textBlockDrawer(&g_visitorDraw);
VisitorDraw* CurrentDrawVisitor = &g_visitorDraw;

namespace {

constexpr int32_t kMarkSlot = 9;

bool IsFilledArea(int32_t obj) {
  int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
  GETOBJ(obj, objClass, typeCode, activity, record);
  return objClass == 2 && typeCode == 16;
}

}  // namespace

int32_t KernelDrawMode(int32_t mode) { return mode == 0 || mode == 2 || mode == 4 ? mode : 1; }

int32_t ZEIGELEM(const int32_t& obj, const int32_t& mode) {
  const int32_t suppressed = GETZEIGSPERRE();
  if (suppressed > 0) return suppressed;
  CurrentDrawVisitor->SetDrawMode(KernelDrawMode(mode));
  return CurrentDrawVisitor->VisitObject(obj, 0);
}

int32_t ZEIGELEMLIS(const int32_t& list, const int32_t& mode) {
  const int32_t suppressed = GETZEIGSPERRE();
  if (suppressed > 0) return suppressed;
  CurrentDrawVisitor->SetDrawMode(KernelDrawMode(mode));
  return CurrentDrawVisitor->VisitList(list, 0);
}

int32_t ZEIGPKTMARKE(const int32_t& point, const int32_t& label, const int32_t& mode) {
  if (CurrentDrawVisitor->IsViewKind8()) return 1;
  CurrentDrawVisitor->SetDrawMode(KernelDrawMode(mode));
  GetDrawServices().DrawControlPlanPointMark(*CurrentDrawVisitor, point, label);
  return 0;
}

void ZEIGELEMFUELL(const int32_t& obj, const int32_t& mode) {
  if (GETZEIGSPERRE() > 0) return;
  VisitorDraw& v = *CurrentDrawVisitor;
  const int32_t m = KernelDrawMode(mode);
  v.SetDrawMode(m);
  if (GetDrawServices().GetParInt(kParAreaHatch) != 1 || !IsFilledArea(obj)) {
    v.VisitObject(obj, 0);
    return;
  }
  if (m == 2) v.VisitObject(obj, 0);
  const int32_t savedPass = v.drawPass;
  const int32_t savedMode = v.GetDrawMode();
  VisitorGraf::DisplayOptions options = v.GetDisplayOptions();
  options[2] = 2;
  v.SetDisplayOptions(options);
  v.SetDrawMode(3);
  v.drawPass = 1;
  v.VisitObject(obj, 0);
  v.drawPass = savedPass;
  v.SetDrawMode(savedMode);
  options[2] = 0;
  v.SetDisplayOptions(options);
  if (m != 2) v.VisitObject(obj, 0);
}

void InitScreenDraw(GraphikOutput* output) {
  CurrentDrawVisitor->SetOutput(output);
  CurrentDrawVisitor->textDrawer = &g_textBlockDrawer;
  g_textBlockDrawer.glyphRender = IniReadAllgemeinInt("ScreenGlyphRender", 1);
}

void SetDrawClipBox(const Box& box) { CurrentDrawVisitor->SetClipBox(box); }

void SetDrawLayer(int32_t layer) {
  CurrentDrawVisitor->SetLayer(layer);
  SETEBENE(layer);
}

void MarkElement(int32_t obj) {
  if (obj == 0) return;
  const int32_t empty = 0;
  const int32_t list = LISPUSH(empty, obj);
  DrawServices& d = GetDrawServices();
  d.PUTMARKLIS(list, kMarkSlot);
  d.ZEIGMARKLIS(kMarkSlot, 1);
}

void UnmarkElement() {
  int32_t list = GetDrawServices().NIMMMARKLIS(kMarkSlot);
  DELLIS(list);
}
