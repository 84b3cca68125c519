#include <array>
#include <utility>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/area_outline.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/face_lists.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "model/KernelAccess.h"
#include "store/IdxMem.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace Ao {

static_assert(12 + 4 * EMau::kLists == EMau::kRecordSize);

void EMau::Fields(RecordIO& io) {
  io.Field<8>(layer);
  io.Field<10>(material);
  io.Array<12>(lists);
}

int32_t EMau::Delete() {
  for (int32_t& list : lists) ReleaseFigurList(list);
  return OTyp::Delete();
}

namespace {

int32_t FirstOf(int32_t list) { return list > 0 ? LISVAL(list) : 0; }
int32_t LastOf(int32_t list) {
  const std::vector<int32_t> v = ListValues(list);
  return v.empty() ? 0 : v.back();
}

// Start (slot 0) and end (slot 1) point numbers of a figure.
int32_t StartPoint(int32_t figure) { return figure > 0 ? AFigur(figure, 0).pointNr[0] : 0; }
int32_t EndPoint(int32_t figure) { return figure > 0 ? AFigur(figure, 0).pointNr[1] : 0; }

// A new line whose two points each gain a reference and a use.
int32_t NewLine(int32_t pen, int32_t lineType, int32_t from, int32_t to) {
  Line line;
  line.pen = static_cast<int16_t>(pen);
  line.lineType = static_cast<int16_t>(lineType);
  line.points[0] = from;
  line.points[1] = to;
  return line.Insert();
}

// Gives a line made here back: its points, its record and its table entry.
void DropNewLine(int32_t obj) {
  ObjRef r(obj, 0);
  Line line(&r);
  if (line.Delete()) IdxMemFree(obj);
}

// List order and the direction of each figure reversed.
void ReverseFigures(int32_t& list) {
  REVLIS(list);
  for (int32_t figure : ListValues(list)) REVFIG(figure);
}

// An area of subtype 1 on the outline; 0 for none. The kernel gives the
// figures of a too long outline up, but the wall's edge lists still hold
// them, so such an outline makes no area here.
int32_t OutlineArea(const std::vector<int32_t>& figures) {
  const auto count = static_cast<int32_t>(figures.size());
  if (count <= 0 || count > kMaxOutline) return 0;
  int32_t made = 0, area = 0, error = 0;
  FLFGLIS(1, figures.data(), count, made, area, error);
  return error == 0 ? area : 0;
}

// The arcs of the list replaced by their pieces (FIGLISBOGZERL), each
// arc's pieces in the arc's own running order, so that the list still
// chains from its first figure to its last: the kernel gives an arc's
// pieces last first.
void SubdivideArcs(int32_t& list) {
  int32_t rebuilt = 0, figure = 0;
  while (list > 0) {
    list = LISPOP(list, figure);
    int32_t pieces = LISPUSH(0, figure);
    FIGLISBOGZERL(pieces);
    REVLIS(pieces);
    while (pieces > 0) {
      pieces = LISPOP(pieces, figure);
      rebuilt = LISPUSH(rebuilt, figure);
    }
  }
  REVLIS(rebuilt);
  list = rebuilt;
}

// The outline pushed run by run onto a temporary list, as the face is built from it.
std::vector<int32_t> PushedOutline(const Wand& w, std::array<int, 4> runs) {
  int32_t temp = 0;
  for (int run : runs)
    for (int32_t figure : ListValues(w.edges[run])) temp = LISPUSH(temp, figure);
  std::vector<int32_t> outline = ListValues(temp);
  DELLIS(temp);
  return outline;
}

bool SameEnds(int32_t figure, int32_t a, int32_t b) {
  if (GETTYP(figure) != Line::kTypeCode) return false;
  const AFigur f(figure, 0);
  return (f.pointNr[0] == a && f.pointNr[1] == b) || (f.pointNr[0] == b && f.pointNr[1] == a);
}

}  // namespace

}  // namespace Ao

void BuildWallFromMasonry(int32_t mode, int32_t masonry, int32_t& wallObj) {
  using Ao::Wand;
  wallObj = 0;
  ObjRef mr(masonry, 0);
  // Only a masonry element can become a wall; anything else is left alone.
  if (mr.objClass != Ao::EMau::kObjClass || mr.typeCode != Ao::EMau::kTypeCode || mr.recordHandle <= 0) return;
  Ao::EMau m(&mr);
  Wand w;
  w.layer = m.layer;
  w.material = m.material;
  for (int i = 0; i < Wand::kLists; ++i) {
    w.edges[i] = m.lists[i];
    m.lists[i] = 0;
  }
  m.Update();
  m.Delete();  // the lists are the wall's now

  // Closing edges at the ends of the long sides, where the input left none.
  auto close = [&w](int end, int left, int right, bool atStart) {
    if (w.edges[end] > 0 || w.edges[left] <= 0 || w.edges[right] <= 0) return;
    const int32_t a = atStart ? Ao::StartPoint(Ao::FirstOf(w.edges[left])) : Ao::EndPoint(Ao::LastOf(w.edges[left]));
    const int32_t b = atStart ? Ao::StartPoint(Ao::FirstOf(w.edges[right])) : Ao::EndPoint(Ao::LastOf(w.edges[right]));
    LISAPPEND(w.edges[end], Ao::NewLine(0, 1, a, b));
  };
  close(Wand::BottomFront, Wand::BottomLeft, Wand::BottomRight, true);
  close(Wand::BottomBack, Wand::BottomLeft, Wand::BottomRight, false);
  close(Wand::TopFront, Wand::TopLeft, Wand::TopRight, true);
  close(Wand::TopBack, Wand::TopLeft, Wand::TopRight, false);

  if (mode == 2) {
    if (GETTYP(Ao::FirstOf(w.edges[Wand::BottomLeft])) == AFigur::kCircle) {
      std::swap(w.edges[Wand::BottomLeft], w.edges[Wand::BottomRight]);
      std::swap(w.edges[Wand::TopLeft], w.edges[Wand::TopRight]);
      for (int i : {Wand::BottomFront, Wand::BottomBack, Wand::TopFront, Wand::TopBack}) Ao::ReverseFigures(w.edges[i]);
    } else {
      std::swap(w.edges[Wand::BottomFront], w.edges[Wand::BottomBack]);
      std::swap(w.edges[Wand::TopFront], w.edges[Wand::TopBack]);
      for (int i : {Wand::BottomLeft, Wand::BottomRight, Wand::TopLeft, Wand::TopRight}) Ao::ReverseFigures(w.edges[i]);
    }
  }

  // Left, front, right and back chain into one outline at the bottom and one at the top.
  for (int i : {Wand::BottomLeft, Wand::BottomRight, Wand::TopLeft, Wand::TopRight})
    Ao::SubdivideArcs(w.edges[i]);
  for (int i : {Wand::BottomRight, Wand::BottomFront, Wand::TopRight, Wand::TopFront}) Ao::ReverseFigures(w.edges[i]);

  const std::vector<int32_t> baseOutline =
      Ao::PushedOutline(w, {Wand::BottomBack, Wand::BottomRight, Wand::BottomFront, Wand::BottomLeft});
  const std::vector<int32_t> topOutline =
      Ao::PushedOutline(w, {Wand::TopBack, Wand::TopRight, Wand::TopFront, Wand::TopLeft});
  if (const int32_t base = Ao::OutlineArea(baseOutline); base > 0) w.faces[Wand::Base] = LISPUSH(0, base);
  if (const int32_t top = Ao::OutlineArea(topOutline); top > 0) {
    w.faces[Wand::Top] = LISPUSH(0, top);
    REVFLA(top, 0);
  }

  // Vertical edges between the two outlines; a line the input had already
  // made between the same points is used again.
  const int32_t lastLeft = Ao::LastOf(w.edges[Wand::BottomLeft]);
  const AFigur style(lastLeft, 0);
  int32_t previous = Ao::EndPoint(lastLeft);
  int32_t oldRemaining = w.edges[Wand::Remaining];
  const std::vector<int32_t> old = ListValues(oldRemaining);
  int32_t verticals = 0;
  for (std::size_t k = 0; k < baseOutline.size() && k < topOutline.size(); ++k) {
    const AFigur b(baseOutline[k], 0), t(topOutline[k], 0);
    const int slot = b.pointNr[1] != previous ? 1 : 0;
    const int32_t basePoint = b.pointNr[slot], topPoint = t.pointNr[slot];
    previous = basePoint;
    int32_t line = Ao::NewLine(style.pen, style.lineType, topPoint, basePoint);
    for (int32_t candidate : old)
      if (Ao::SameEnds(candidate, topPoint, basePoint) && !MemListContains(verticals, candidate)) {
        Ao::DropNewLine(line);
        line = candidate;
        REFLIN(ObjRef(candidate, 0).recordHandle);
        break;
      }
    verticals = LISPUSH(verticals, line);
  }
  ReleaseFigurList(oldRemaining);
  w.edges[Wand::Remaining] = verticals;

  // Side faces: (next vertical, bottom figure, previous vertical, top figure),
  // the verticals taken in one running order from the last one made (the
  // head of their list) on, round to it again at the end.
  const std::vector<int32_t> v = ListValues(verticals);
  int32_t prevVertical = v.empty() ? 0 : v.front();
  std::size_t nextVertical = 1;
  const int sides[4][3] = {{Wand::BottomBack, Wand::TopBack, Wand::BackFaces},
                           {Wand::BottomRight, Wand::TopRight, Wand::RightFaces},
                           {Wand::BottomFront, Wand::TopFront, Wand::FrontFaces},
                           {Wand::BottomLeft, Wand::TopLeft, Wand::LeftFaces}};
  for (const auto& side : sides) {
    const std::vector<int32_t> bottoms = ListValues(w.edges[side[0]]);
    const std::vector<int32_t> tops = ListValues(w.edges[side[1]]);
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
      const int32_t next = v.empty() ? 0 : v[nextVertical++ % v.size()];
      const int32_t top = i < tops.size() ? tops[i] : 0;
      int32_t outline = 0;
      for (int32_t figure : {next, bottoms[i], prevVertical, top})
        if (figure > 0) LISAPPEND(outline, figure);
      int32_t area = 0;
      PUTFLCH(1, outline, 0, area);
      w.faces[side[2]] = LISPUSH(w.faces[side[2]], area);
      prevVertical = next;
    }
  }

  for (int32_t list : w.edges)
    for (int32_t figure : ListValues(list)) {
      ObjRef r(figure, 0);
      REFFIG(r.objClass, r.typeCode, r.recordHandle);
    }
  w.number = NEUELEMNR(0);
  for (int32_t list : w.faces) FLMATMAKRO(0, list);
  MarkCurvedAreas(w.faces[Wand::LeftFaces], 1);
  MarkCurvedAreas(w.faces[Wand::RightFaces], 1);
  Ao::PutObject(w, Wand::kObjClass, Wand::kTypeCode, wallObj);
}

int32_t PUTEMAU(int32_t& obj, const int32_t& layer, const int32_t& material, const int32_t* lists,
                const int32_t& count) {
  Ao::EMau m;
  m.layer = static_cast<int16_t>(layer);
  m.material = static_cast<int16_t>(material);
  for (int32_t i = 0; i < count && i < Ao::EMau::kLists; ++i) m.lists[i] = lists[i];
  return Ao::PutObject(m, Ao::EMau::kObjClass, Ao::EMau::kTypeCode, obj);
}

using MasonryByHandle = Ao::ByHandle<Ao::EMau>;

void GETEMAU(const int32_t& record, int32_t& layer, int32_t& material, int32_t* lists, const int32_t& count) {
  MasonryByHandle h(record);
  layer = h.object.layer;
  material = h.object.material;
  for (int32_t i = 0; i < count; ++i) lists[i] = i < Ao::EMau::kLists ? h.object.lists[i] : 0;
}

void SETEMAU(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* lists,
             const int32_t& count) {
  MasonryByHandle h(record);
  h.object.layer = static_cast<int16_t>(layer);
  h.object.material = static_cast<int16_t>(material);
  for (int32_t i = 0; i < count && i < Ao::EMau::kLists; ++i) h.object.lists[i] = lists[i];
  h.object.Update();
}

void RegisterEMauKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::EMau);
  r.delRec = [](int32_t& record, int32_t&) {
    MasonryByHandle h(record);
    h.object.Delete();
  };
  r.putAtt = [](int32_t& record, int32_t& code, int32_t& value) {
    if (code != 1) return;
    MasonryByHandle h(record);
    h.object.layer = static_cast<int16_t>(value);
    h.object.Update();
  };
  RegisterKindRoutines(ElementKind::EMau, r);
}

void MAUWAND(const int32_t& mode, const int32_t& masonry, int32_t& wallObj) {
  // Parameters 5012 and 5013: the bottom and top heights entered.
  const double bottom = Services().GETPAR(12);
  const double top = Services().GETPAR(13);
  if (bottom > top) {
    ObjRef r(masonry, 0);
    if (r.objClass == Ao::EMau::kObjClass && r.typeCode == Ao::EMau::kTypeCode && r.recordHandle > 0) {
      Ao::EMau m(&r);
      for (int i = 0; i < 4; ++i) std::swap(m.lists[i], m.lists[i + 4]);
      m.Update();
    }
  }
  BuildWallFromMasonry(mode, masonry, wallObj);
}
