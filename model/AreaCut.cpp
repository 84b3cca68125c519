#include "model/AreaCut.h"

#include <cstdlib>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "kernel/cut_bodies.h"
#include "kernel/cut_geometry.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/startup.h"
#include "model/AoFBVoll.h"
#include "model/AreaLabels.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kRoom = Ao::FBVoll::kTypeCode;
constexpr int32_t kTextClass = 1;
constexpr int32_t kTextType = 11;

// The outline of a traced area, its figures turned so that each ends where
// the next begins.
int32_t ChainedOutline(int32_t outline) {
  REVLIS(outline);
  int32_t chained = 0, figure = 0, open = 0;
  bool first = true;
  while (outline > 0) {
    outline = LISPOP(outline, figure);
    const facework::Fig f = facework::ReadFig(figure);
    if (!first && f.Last() != open) REVFIG(figure);
    open = facework::ReadFig(figure).First();
    first = false;
    chained = LISPUSH(chained, figure);
  }
  return chained;
}

}  // namespace

void SCHNFBNEU(const int32_t& element, int32_t& traced, int32_t& made, int32_t& error) {
  error = 0;
  made = 0;
  const ObjEntry e = ReadObj(element);
  int32_t layer = 0, second = 0, figures = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
  int32_t voidFigures = 0, owner = 0;
  if (e.type == kRoom) GETFBVOLL(e.rec, layer, second, figures, deductions, attributes, labels, hatch);
  else GETFBLEER(e.rec, voidFigures, owner);
  int32_t area = 0;
  while (traced > 0) {
    traced = LISPOP(traced, area);
    const AreaFields a = facework::ReadArea(area);
    const int32_t outline = ChainedOutline(a.outline);
    // The area only carried its contour: the new element takes it over.
    Records().updArea(area, 1, 0, 0);
    Records().delArea(area);
    int32_t record = 0;
    if (e.type == kRoom) {
      const int32_t copiedAttributes = attributes > 0 ? MEMCOPYI(attributes) : 0;
      int32_t copiedLabels = 0;
      if (labels > 0) {
        std::vector<int32_t> slots(Ao::FBVoll::kLabelSlots, 0);
        int32_t n = 0;
        MEMGETI(labels, slots.data(), Ao::FBVoll::kLabelSlots, n);
        for (int32_t& text : slots) {
          const ObjEntry t = text > 0 ? ReadObj(text) : ObjEntry{};
          if (text > 0 && t.act > 0 && t.cls == kTextClass && t.type == kTextType) {
            int32_t copy = 0;
            DUPOBJ(text, copy);
            text = copy;
          } else {
            text = 0;
          }
        }
        MEMPUTI(copiedLabels, slots.data(), Ao::FBVoll::kLabelSlots);
      }
      PUTFBVOLL(record, layer, second, outline, 0, copiedAttributes, copiedLabels, DUPSCRPAR(hatch));
      FBVOLLATTR(record);
    } else {
      PUTFBLEER(record, outline, owner);
    }
    if (record > 0) {
      int32_t obj = 0;
      NEWOBJ(obj, e.cls, e.type, 1, record);
      made = LISPUSH(made, obj);
    }
  }
}

void SCHNFBFL(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error) {
  CutWork& w = CutTable();
  error = 0;
  listA = listB = 0;
  if (w.splits.empty()) return;
  const int32_t type = GETTYP(element);
  const int32_t outline = GETATT11(element);
  int32_t traced[2] = {0, 0};
  for (const int32_t side : {1, -1}) {
    if (side == -1 && oneSide != 0) break;
    if (side == -1) {
      for (int32_t edge : w.newFigures) DELRECOBJ(std::abs(edge));
      w.newFigures.clear();
    }
    int32_t& list = traced[side == 1 ? 0 : 1];
    int32_t pieces = 0, result = 0;
    SCHNTEILE(outline, side, pieces, result);
    if (result % 2 == 1) error = kCutErrorFigure;
    else if (result >= 2) SCHNKONTUR(0, pieces, side, list, error);
    if (error == 0) SCHNFBNEU(element, list, side == 1 ? listA : listB, error);
    if (error != 0) break;
  }
  if (error == 0 && type == kRoom && LENLIS(listA) + LENLIS(listB) >= 2)
    for (int32_t list : {listA, listB}) {
      int32_t cursor = list, obj = 0;
      while (LISNEXT(cursor, obj)) FLCHTEXTZENTR(obj);
    }
  if (error != 0) {
    for (int32_t& list : traced) DELFLLIS(list, 0);
    DELOBJLIS(listA);
    DELOBJLIS(listB);
    Services().ZEIGELEM(element, 6);
    Services().MELDUNG(error);
    Services().ZEIGELEM(element, 6);
    Services().ZEIGELEM(element, 1);
  }
}

void InstallAreaCut() { SetFilledAreaCut(SCHNFBFL); }
