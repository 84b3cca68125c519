#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/FigureKernel.h"
#include "store/IdxMem.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"
#include "store/kernel_lists.h"

namespace Ao {

namespace {

int32_t Outline(int32_t area) {
  if (area <= 0) return 0;
  int32_t type = 0, figures = 0, material = 0;
  GETFLCH(type, figures, material, area);
  return figures;
}

// The values of a list into at most n slots: their count, or -1 when the
// list holds more.
int32_t ValuesInto(int32_t list, int32_t* out, int32_t n) {
  int32_t count = 0;
  for (int32_t cursor = list, v = 0; MemListNext(cursor, v) != 0;) {
    if (count == n) return -1;
    out[count++] = v;
  }
  return count;
}

int32_t TypeOf(int32_t obj) { return obj > 0 ? GETTYP(obj) : 0; }

// One holder's hold on a figure less (the figure is freed at its last one).
void LoseHolder(int32_t figure) {
  int32_t list = LISPUSH(0, figure);
  ReleaseFigurList(list);
}

// One more holder of a figure, through the kernel's generic operation.
void GainHolder(int32_t figure) {
  ObjRef r(figure, 0);
  REFFIG(r.objClass, r.typeCode, r.recordHandle);
}

// A new figure on the same points; the copy has one holder.
int32_t Duplicate(int32_t figure) {
  AFigur carrier(figure, 0);
  return carrier.Duplikat();
}

int32_t Take(std::vector<int32_t>& pool, std::size_t& next) { return next < pool.size() ? pool[next++] : 0; }

// The cells of a wall's lists by the figure they hold, so that a figure is
// replaced in them without a walk of every list for every figure. Each cell
// carries a tag (the area whose outline holds it, 0 for an edge list).
// A wall holds a few dozen cells: they sit in one pool, chained per figure in
// the order they were added, and the figures in a small open-addressed table,
// so that no cell and no figure costs an allocation of its own.
class FigureCells {
 public:
  FigureCells() { m_nodes.reserve(64); }
  void Add(int32_t list, int32_t tag) {
    for (int32_t cell = list; cell > 0; cell = LISREST(cell)) {
      const int32_t node = static_cast<int32_t>(m_nodes.size());
      m_nodes.push_back({cell, tag, kEnd});
      Append(Find(LISVAL(cell)), node, node);
    }
  }
  // Whether a cell of the tag still holds the figure.
  bool Holds(int32_t figure, int32_t tag) {
    const Chain* chain = Lookup(figure);
    if (!chain) return false;
    for (int32_t n = chain->head; n != kEnd; n = m_nodes[static_cast<std::size_t>(n)].next) {
      const Node& c = m_nodes[static_cast<std::size_t>(n)];
      if (c.tag == tag && LISVAL(c.cell) == figure) return true;
    }
    return false;
  }
  // In the cells whose tag `which` accepts, `from` becomes `to`, in the order
  // the cells were added; `each` runs once per cell replaced.
  template <class Which, class Each>
  void Replace(int32_t from, int32_t to, Which which, Each each) {
    Chain* chain = Lookup(from);
    if (!chain) return;
    int32_t keptHead = kEnd, keptTail = kEnd, movedHead = kEnd, movedTail = kEnd;
    auto link = [this](int32_t& head, int32_t& tail, int32_t node) {
      if (tail == kEnd)
        head = node;
      else
        m_nodes[static_cast<std::size_t>(tail)].next = node;
      tail = node;
    };
    for (int32_t n = chain->head; n != kEnd;) {
      Node& c = m_nodes[static_cast<std::size_t>(n)];
      const int32_t next = c.next;
      c.next = kEnd;
      if (LISVAL(c.cell) == from) {  // else taken already, through another list holding the cell
        if (!which(c.tag)) {
          link(keptHead, keptTail, n);
        } else {
          MemListSetValue(c.cell, to);
          link(movedHead, movedTail, n);
          each(c.tag);
        }
      }
      n = next;
    }
    chain->head = keptHead;
    chain->tail = keptTail;
    if (movedHead != kEnd) Append(Find(to), movedHead, movedTail);
  }

 private:
  static constexpr int32_t kEnd = -1;
  struct Node {
    int32_t cell;
    int32_t tag;
    int32_t next;
  };
  struct Chain {
    int32_t figure = 0;
    int32_t head = kEnd;
    int32_t tail = kEnd;
    bool used = false;
  };

  static std::size_t Hash(int32_t figure) { return static_cast<uint32_t>(figure) * 2654435761u; }

  Chain* Lookup(int32_t figure) {
    if (m_slots.empty()) return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Hash(figure) & mask;; i = (i + 1) & mask) {
      Chain& slot = m_slots[i];
      if (!slot.used) return nullptr;
      if (slot.figure == figure) return &slot;
    }
  }
  // The figure's chain, made empty when the figure is new.
  Chain& Find(int32_t figure) {
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Hash(figure) & mask;; i = (i + 1) & mask) {
      Chain& slot = m_slots[i];
      if (slot.used && slot.figure == figure) return slot;
      if (!slot.used) {
        slot.used = true;
        slot.figure = figure;
        ++m_used;
        return slot;
      }
    }
  }
  void Grow() {
    std::vector<Chain> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Chain{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Chain& c : old) {
      if (!c.used) continue;
      std::size_t i = Hash(c.figure) & mask;
      while (m_slots[i].used) i = (i + 1) & mask;
      m_slots[i] = c;
    }
  }
  // Puts the nodes head..tail (already chained) behind the chain's end.
  void Append(Chain& chain, int32_t head, int32_t tail) {
    if (chain.tail == kEnd)
      chain.head = head;
    else
      m_nodes[static_cast<std::size_t>(chain.tail)].next = head;
    chain.tail = tail;
  }

  std::vector<Node> m_nodes;
  std::vector<Chain> m_slots;
  std::size_t m_used = 0;
};

}  // namespace

int32_t MarkAreaPair(Wand& wall, int32_t on) {
  // Most walls are no circle: their first edge is no four-point arc.
  if (on != 0 && (wall.edges[Wand::BottomLeft] <= 0 ||
                  TypeOf(LISVAL(wall.edges[Wand::BottomLeft])) != AFigur::kBogen4P))
    return 0;
  const int32_t front = wall.faces[Wand::FrontFaces] > 0 ? LISVAL(wall.faces[Wand::FrontFaces]) : 0;
  const int32_t back = wall.faces[Wand::BackFaces] > 0 ? LISVAL(wall.faces[Wand::BackFaces]) : 0;
  if (on == 0) {
    for (int32_t area : {front, back})
      if (area > 0) {
        ObjRef r(area, 0);
        Flaeche face(&r);
        SetAreaMark(face, 0);
      }
    return 0;
  }
  if (front <= 0 || back <= 0) return 0;
  const std::vector<int32_t> left = ListValues(wall.edges[Wand::BottomLeft]);
  const AFigur first(left.front(), 1), last(left.back(), 1);
  if (first.subtype != AFigur::kBogen4P || last.subtype != AFigur::kBogen4P) return 0;
  if (!first.pt[0].IsEqualTol(last.pt[1])) return 0;
  const std::vector<int32_t> f = ListValues(Outline(front)), b = ListValues(Outline(back));
  if (f.size() != 4 || b.size() != 4) return 0;
  for (int i : {1, 3}) {
    const AFigur ef(f[i], 1), eb(b[i], 1);
    if (!ef.pt[0].IsEqualTol(eb.pt[1]) || !ef.pt[1].IsEqualTol(eb.pt[0])) return 0;
  }
  for (int32_t area : {front, back}) {
    ObjRef r(area, 0);
    Flaeche face(&r);
    SetAreaMark(face, 1);
  }
  return 1;
}

}  // namespace Ao

void WAND3WAND(const int32_t& obj) {
  using Ao::Wand;
  ObjRef r(obj, 0);
  if (r.objClass != 2 || r.typeCode != Ao::Wand3::kTypeCode) return;
  Ao::Wand3 old(&r);
  Wand wall;
  wall.layer = old.layer;
  wall.material = old.material;
  wall.number = NEUELEMNR(old.number);
  wall.edges[Wand::Remaining] = old.edgeList;
  wall.attachedList = old.attachedList;
  std::vector<int32_t> pool = ListValues(old.faceList);
  // The lists now belong to the wall: the old body goes without them.
  DELLIS(old.faceList);
  old.edgeList = old.faceList = old.attachedList = 0;
  old.Delete();

  std::size_t next = 0;
  const int32_t base = Ao::Take(pool, next);
  const int32_t top = Ao::Take(pool, next);
  const std::vector<int32_t> topOutline = ListValues(Ao::Outline(top));
  const std::vector<int32_t> baseOutline = ListValues(Ao::Outline(base));
  const std::size_t n = topOutline.size();
  // Runs of figures up to and including the next line: the long sides.
  auto runToLine = [](const std::vector<int32_t>& figures, std::size_t from) {
    std::size_t count = 0;
    for (std::size_t i = from; i < figures.size(); ++i) {
      ++count;
      if (Ao::TypeOf(figures[i]) <= 1) break;
    }
    return count;
  };
  const std::size_t first = n > 1 ? runToLine(topOutline, 1) : 0;
  const std::size_t second = n > first + 2 ? runToLine(topOutline, first + 2) : 0;

  // Runs of values appended behind each list, one walk of the list per run.
  auto takeRun = [](int32_t& list, const std::vector<int32_t>& values, std::size_t& at, std::size_t count) {
    const std::size_t n = at < values.size() ? std::min(count, values.size() - at) : 0;
    AppendValues(list, std::span<const int32_t>(values).subspan(at, n));
    at += n;
  };
  auto takeFaces = [&](int32_t& list, std::size_t count) { takeRun(list, pool, next, count); };
  if (base > 0) LISAPPEND(wall.faces[Wand::Base], base);
  if (top > 0) LISAPPEND(wall.faces[Wand::Top], top);
  takeFaces(wall.faces[Wand::LeftFaces], first);
  takeFaces(wall.faces[Wand::FrontFaces], 1);
  takeFaces(wall.faces[Wand::RightFaces], second);
  takeFaces(wall.faces[Wand::BackFaces], 1);
  takeFaces(wall.faces[6], pool.size());

  auto fill = takeRun;
  std::size_t at = 0;
  fill(wall.edges[Wand::TopLeft], topOutline, at, first);
  fill(wall.edges[Wand::TopFront], topOutline, at, 1);
  fill(wall.edges[Wand::TopRight], topOutline, at, second);
  fill(wall.edges[Wand::TopBack], topOutline, at, 1);
  at = 0;
  fill(wall.edges[Wand::BottomBack], baseOutline, at, 1);
  fill(wall.edges[Wand::BottomRight], baseOutline, at, runToLine(baseOutline, 1));
  REVLIS(wall.edges[Wand::BottomRight]);
  fill(wall.edges[Wand::BottomFront], baseOutline, at, 1);
  fill(wall.edges[Wand::BottomLeft], baseOutline, at, baseOutline.size());
  REVLIS(wall.edges[Wand::BottomLeft]);

  // The remaining edges keep only what the eight outline lists do not hold.
  for (int i = 0; i < Wand::Remaining; ++i) IdxMarkList(wall.edges[i], 1);
  std::vector<int32_t> unmarked;
  for (int32_t figure : ListValues(wall.edges[Wand::Remaining]))
    if (!IdxMemIsMarked(figure)) unmarked.push_back(figure);
  int32_t kept = 0;
  AppendValues(kept, unmarked);
  for (int i = 0; i < Wand::Remaining; ++i) IdxMarkList(wall.edges[i], 0);
  DELLIS(wall.edges[Wand::Remaining]);
  wall.edges[Wand::Remaining] = kept;

  const int32_t record = wall.Store();
  PUTOBJ(obj, Wand::kObjClass, Wand::kTypeCode, r.activity, record);
}

void WANDFVTRENN(int32_t* faces, const int32_t& faceCount, int32_t& remaining) {
  using Ao::Wand;
  if (faceCount < 6 || remaining <= 0) return;
  for (int i = Wand::LeftFaces; i <= Wand::BackFaces; ++i)
    if (faces[i] <= 0) return;
  const int32_t front = LISVAL(faces[Wand::FrontFaces]);
  const int32_t back = LISVAL(faces[Wand::BackFaces]);
  int32_t lastLeft = 0;
  for (int32_t cursor = faces[Wand::LeftFaces], face = 0; MemListNext(cursor, face) != 0;) lastLeft = face;
  const int32_t firstRight = LISVAL(faces[Wand::RightFaces]);
  // Most walls share no figure between front and back: nothing to part.
  // Short outlines are compared from the stack.
  const int32_t frontList = Ao::Outline(front), backList = Ao::Outline(back);
  constexpr int32_t kShort = 16;
  int32_t frontShort[kShort], backShort[kShort];
  const int32_t nFront = Ao::ValuesInto(frontList, frontShort, kShort);
  const int32_t nBack = nFront < 0 ? -1 : Ao::ValuesInto(backList, backShort, kShort);
  if (nBack >= 0 && std::none_of(backShort, backShort + nBack, [&](int32_t figure) {
        return std::find(frontShort, frontShort + nFront, figure) != frontShort + nFront;
      }))
    return;
  const std::vector<int32_t> frontOutline = ListValues(frontList);
  const std::vector<int32_t> backOutline = ListValues(backList);
  if (std::none_of(backOutline.begin(), backOutline.end(), [&frontOutline](int32_t figure) {
        return std::find(frontOutline.begin(), frontOutline.end(), figure) != frontOutline.end();
      }))
    return;
  // Tags: the front face 1, the last left face 2, the first right face 3,
  // the remaining edges 4.
  Ao::FigureCells cells;
  cells.Add(Ao::Outline(front), 1);
  cells.Add(Ao::Outline(lastLeft), 2);
  cells.Add(Ao::Outline(firstRight), 3);
  cells.Add(remaining, 4);
  auto only = [](int32_t tag) { return [tag](int32_t t) { return t == tag; }; };
  for (int32_t figure : backOutline) {
    if (!cells.Holds(figure, 1)) continue;
    const int32_t copy = Ao::Duplicate(figure);
    if (copy <= 0) continue;
    // The copy was made for the front face, which gives up the old figure.
    cells.Replace(figure, copy, only(1), [](int32_t) {});
    Ao::LoseHolder(figure);
    auto holders = [figure, copy](int32_t) {
      Ao::LoseHolder(figure);
      Ao::GainHolder(copy);
    };
    cells.Replace(figure, copy, only(2), holders);
    cells.Replace(figure, copy, only(3), holders);
    cells.Replace(figure, copy, only(4), [](int32_t) {});
  }
}

void WANDKANTTRENN(int32_t* faces, const int32_t& faceCount, int32_t* edges, const int32_t& edgeCount) {
  using Ao::Wand;
  if (faceCount <= Wand::BackFaces) return;
  // A figure of the front or back held four times or more is shared with a
  // face it must not share; most walls have none, and then nothing is parted.
  auto shared = [](int32_t figure) {
    if (GETTYP(figure) <= 0) return false;
    int32_t refs = 0, active = 0;
    FGVER2(figure, refs, active);
    return refs >= 4;
  };
  // The same answer for a line read in place (its counts at bytes 12 to 15
  // of its record, as FGVER2 reads them), else through shared.
  auto sharedQuick = [&shared](int32_t figure) {
    int32_t record = 0, word = 0;
    IdxMemGet(figure, record, word);
    const int32_t typeCode = static_cast<int8_t>((static_cast<uint32_t>(word) >> 8) & 0xFF);
    if (typeCode <= 0) return false;
    const int32_t* words = typeCode == Ao::Line::kTypeCode && record > 0 && tirk::store::g_readTrace == nullptr
                               ? MemResidentWords(record, 5)
                               : nullptr;
    if (words == nullptr || words[0] < 16) return shared(figure);
    int16_t counts[2];
    std::memcpy(counts, &words[4], sizeof counts);
    return counts[0] >= 4;
  };
  bool anyShared = false;
  for (int side : {Wand::FrontFaces, Wand::BackFaces})
    for (int32_t cursor = faces[side], area = 0; !anyShared && MemListNext(cursor, area) != 0;)
      for (int32_t at = Ao::Outline(area), figure = 0; !anyShared && MemListNext(at, figure) != 0;)
        anyShared = sharedQuick(figure);
  if (!anyShared) return;
  // The outlines of every face (tagged with their area, in list order), then
  // the edge lists (tag 0).
  Ao::FigureCells cells;
  for (int32_t i = 0; i < faceCount; ++i)
    for (int32_t cursor = faces[i], other = 0; MemListNext(cursor, other) != 0;) cells.Add(Ao::Outline(other), other);
  for (int32_t i = 0; i < edgeCount; ++i) cells.Add(edges[i], 0);
  for (int side : {Wand::FrontFaces, Wand::BackFaces})
    for (int32_t area : ListValues(faces[side]))
      for (int32_t figure : ListValues(Ao::Outline(area))) {
        if (!shared(figure)) continue;
        const int32_t copy = Ao::Duplicate(figure);
        if (copy <= 0) continue;
        cells.Replace(figure, copy, [area](int32_t tag) { return tag == area; }, [](int32_t) {});
        Ao::LoseHolder(figure);
        cells.Replace(figure, copy, [](int32_t tag) { return tag > 0; }, [figure, copy](int32_t) {
          Ao::LoseHolder(figure);
          Ao::GainHolder(copy);
        });
        cells.Replace(figure, copy, [](int32_t tag) { return tag == 0; }, [](int32_t) {});
      }
}
