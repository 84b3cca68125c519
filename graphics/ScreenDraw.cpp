#include "graphics/ScreenDraw.h"

#include <algorithm>

#include "app/Settings.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorExtent.h"
#include "kernel/geometry.h"
#include "kernel/object_table.h"
#include "kernel/element_list.h"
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

// What the erasing hooks have drawn over since the last repair, in the
// view's coordinates (the output's world).
Box g_erased;
// Pixels beyond an element's extent that its pen, its ends and its texts'
// background may reach.
constexpr int kErasedMargin = 8;

// The extent of one element or of a list, as the view shows it, joins the
// erased area; an element without one adds nothing.
void NoteErased(int32_t objOrList, bool list) {
  if (!CurrentDrawVisitor->GetOutput()) return;
  VisitorExtent v(1);
  v.LoadViewMatrices();
  if (list)
    v.VisitList(objOrList, 0);
  else
    v.VisitObject(objOrList, 0);
  const Box3D& e = v.extent;
  if (e.IsEmpty() || !(e.xmin <= e.xmax && e.ymin <= e.ymax)) return;
  g_erased.Extend(e.xmin, e.ymin);
  g_erased.Extend(e.xmax, e.ymax);
}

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
  if (mode == 0) NoteErased(obj, false);
  CurrentDrawVisitor->SetDrawMode(KernelDrawMode(mode));
  return CurrentDrawVisitor->VisitObject(obj, 0);
}

int32_t ZEIGELEMLIS(const int32_t& list, const int32_t& mode) {
  const int32_t suppressed = GETZEIGSPERRE();
  if (suppressed > 0) return suppressed;
  if (mode == 0) NoteErased(list, true);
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
  if (m == 0) NoteErased(obj, false);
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

void RedrawErasedArea() {
  if (g_erased.IsEmpty()) return;
  Box area = g_erased;
  g_erased.SetEmpty();
  VisitorDraw& v = *CurrentDrawVisitor;
  GraphikOutput* out = v.GetOutput();
  DrawServices& d = GetDrawServices();
  // The rendered picture is drawn whole; the wire frame is drawn here.
  if (!out || GETZEIGSPERRE() > 0 || d.GetParInt(kParRenderMode) != 1 || !(out->GetScale() > 0)) return;
  const double margin = kErasedMargin / out->GetScale();
  const Box& w = out->Window();
  const Box clip(std::max(w.xmin, area.xmin - margin), std::max(w.ymin, area.ymin - margin),
                 std::min(w.xmax, area.xmax + margin), std::min(w.ymax, area.ymax + margin));
  if (!(clip.xmin <= clip.xmax && clip.ymin <= clip.ymax)) return;
  const Box previous = out->ClipBox();
  const int32_t savedMode = v.GetDrawMode();
  const int32_t savedPass = v.drawPass;
  out->SaveAttributes();
  v.SetClipBox(clip);
  // The drawing's elements in the area as a redraw draws them, all fills
  // first, then the lines and texts; then the marked elements over them.
  v.SetDrawMode(1);
  const int32_t list = GETOBJLIS();
  v.drawPass = 1;
  v.VisitList(list, 0);
  v.drawPass = 2;
  v.VisitList(list, 0);
  v.drawPass = savedPass;
  d.ZEIGMARKLIS(999, 1);
  SetDrawLayer(d.GetParInt(kParCurrentLayer));
  v.SetClipBox(previous);
  v.SetDrawMode(savedMode);
  out->RestoreAttributes();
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
