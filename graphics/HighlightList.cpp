#include "graphics/HighlightList.h"

#include "graphics/DrawServices.h"
#include "graphics/ScreenDraw.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorView.h"
#include "kernel/attributes.h"
#include "kernel/geometry.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

namespace {

void SetLayerOfBoth(VisitorDraw& visitor, int32_t layer) {
  visitor.SetLayer(layer);
  SETEBENE(layer);
}

// The partner's layer for the draw, the view's whole depth, then the
// current layer again.
void DrawOnScreen(int32_t object, int32_t partner, int32_t mode) {
  VisitorDraw& visitor = *CurrentDrawVisitor;
  visitor.SetDrawMode(mode);
  if (partner >= 1) SetLayerOfBoth(visitor, GETATT(partner, 1));
  {
    ViewStateScope scope(visitor, 0, -1e10, 1e10, 0);
    visitor.VisitObject(object, 0);
  }
  SetLayerOfBoth(visitor, DrawParInt(kParCurrentLayer));
}

HighlightDrawer g_drawer = &DrawOnScreen;

HighlightList g_list1;
HighlightList g_list2;

}  // namespace

HighlightDrawer SetHighlightDrawer(HighlightDrawer drawer) {
  HighlightDrawer previous = g_drawer;
  g_drawer = drawer ? drawer : &DrawOnScreen;
  return previous;
}

void HighlightList::Add(int32_t object, int32_t partner) {
  objects = LISPUSH(objects, object);
  partners = LISPUSH(partners, partner);
  g_drawer(object, partner, 2);
}

int32_t HighlightList::PopOne(int32_t& object, int32_t& partner) {
  object = 0;
  partner = 0;
  if (objects == 0) return 0;
  objects = LISPOP(objects, object);
  partners = LISPOP(partners, partner);
  g_drawer(object, partner, 1);
  return 1;
}

void HighlightList::Clear() {
  int32_t object = 0, partner = 0;
  while (PopOne(object, partner) != 0) {
  }
}

void HighlightList::Redraw() {
  int32_t o = objects, p = partners, object = 0, partner = 0;
  while (LISNEXT(o, object) != 0 && LISNEXT(p, partner) != 0) g_drawer(object, partner, 2);
}

void HighlightList::Peek(int32_t& object, int32_t& partner) const {
  object = objects != 0 ? LISVAL(objects) : 0;
  partner = partners != 0 ? LISVAL(partners) : 0;
}

void HLADD1(const int32_t& object, const int32_t& partner) { g_list1.Add(object, partner); }
void HLADD2(const int32_t& object, const int32_t& partner) { g_list2.Add(object, partner); }
void HLCLEAR1() { g_list1.Clear(); }
void HLCLEAR2() { g_list2.Clear(); }
void HLREDRAW1() { g_list1.Redraw(); }
void HLREDRAW2() { g_list2.Redraw(); }
void HLPEEK2(int32_t& object, int32_t& partner) { g_list2.Peek(object, partner); }
