#pragma once
// Room areas built as the area input leaves them: a closed chain of lines,
// deductions owned by the room, label texts in their slots, the attribute
// record's words; the room appended to the drawing.

#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "kernel/points.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace roomareas {

// A closed chain of lines through the corner points, in their order.
inline int32_t OutlineThrough(const std::vector<int32_t>& points) {
  int32_t list = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Ao::Line line;
    line.points[0] = points[i];
    line.points[1] = points[(i + 1) % points.size()];
    LISAPPEND(list, line.Insert());
  }
  return list;
}

// The same through corners in the plane z = 0.
inline int32_t Outline(std::initializer_list<std::pair<double, double>> corners) {
  std::vector<int32_t> points;
  for (const auto& [x, y] : corners) points.push_back(PktMemNew(x, y, 0.0));
  return OutlineThrough(points);
}

// labelSlots: (slot, text object) pairs. The room gets a hatch record.
inline int32_t AddRoom(int32_t layer, int32_t figures, std::initializer_list<int32_t> deductionOutlines,
                       const std::vector<std::pair<int32_t, int32_t>>& labelSlots = {},
                       std::vector<int32_t> attributeWords = {}) {
  int32_t attributes = 0;
  if (!attributeWords.empty()) MEMPUTI(attributes, attributeWords.data(), static_cast<int32_t>(attributeWords.size()));
  int32_t labels = 0;
  if (!labelSlots.empty()) {
    int32_t slots[Ao::FBVoll::kLabelSlots] = {};
    for (const auto& [slot, text] : labelSlots) slots[slot] = text;
    MEMPUTI(labels, slots, Ao::FBVoll::kLabelSlots);
  }
  // The hatch record at the origin, its axes one unit long.
  int32_t axes[3] = {PktMemNew(0, 0, 0), PktMemNew(1, 0, 0), PktMemNew(0, 1, 0)};
  for (int32_t p : axes) {
    PKTREF(p);
    PKTUSE(p, 1);
  }
  int32_t hatch = 0;
  PUTSCRPAR(hatch, axes[0], axes[1], axes[2], 0, 0);
  int32_t record = 0, room = 0;
  PUTFBVOLL(record, layer, 0, figures, 0, attributes, labels, hatch);
  NEWOBJ(room, Ao::FBVoll::kObjClass, Ao::FBVoll::kTypeCode, 1, record);
  int32_t deductions = 0;
  for (int32_t outline : deductionOutlines) {
    int32_t d = 0, obj = 0;
    PUTFBLEER(d, outline, room);
    NEWOBJ(obj, Ao::FBLeer::kObjClass, Ao::FBLeer::kTypeCode, 1, d);
    LISAPPEND(deductions, obj);
  }
  SETFBVOLLPAR(record, 6, deductions);
  ADDOBJ(room);
  return room;
}

// The text element in the room's label slot (0 for none).
inline int32_t Label(int32_t room, int32_t slot) {
  int32_t layer, second, figures, deductions, attributes, labels, hatch;
  GETFBVOLL(ReadObj(room).rec, layer, second, figures, deductions, attributes, labels, hatch);
  int32_t slots[16] = {}, n = 0;
  MEMGETI(labels, slots, 16, n);
  return slots[slot];
}

// A label's placement point (the text's fifth point) as the view shows it.
inline void LabelPlacement(int32_t text, double& x, double& y) {
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(text).rec, points, 6);
  double z = 0;
  GETPKT(points[4], x, y, z);
}

}  // namespace roomareas
