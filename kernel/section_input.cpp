// Free bodies from a sequence of sections: each new section is joined to
// the previous one by side faces, edge to edge or by triangles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/body_input.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/plane_geometry.h"
#include "kernel/startup.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using namespace facework;

namespace {

constexpr double kTol = 1e-6;

int32_t& Sections() { return CALLG.wallInput.auxLists[1]; }
int32_t& SideLists() { return CALLG.wallInput.auxLists[2]; }

void Draw(int32_t obj, int32_t mode) {
  if (obj > 0) Services().ZEIGELEM(obj, mode);
}

// The (colour, line type) pairs of the connecting lines, colour at the head.
struct Pairs {
  int32_t& list;
  int32_t colour, lineType;
  explicit Pairs(int32_t& l) : list(l), colour(Services().IGTPAR(8)), lineType(Services().IGTPAR(9)) {}
  // The next pair; the last one again when the list is used up.
  void Next() {
    if (list > 0) list = LISPOP(list, colour);
    if (list > 0) list = LISPOP(list, lineType);
  }
};

int32_t Connect(const Pairs& p, int32_t from, int32_t to) {
  const int32_t line = NewLine(p.colour, p.lineType, from, to);
  Draw(line, 1);
  return line;
}

int32_t SideFace(const std::vector<int32_t>& outline, bool curved) {
  AreaFields a;
  a.type = 1;
  a.normalFlag = curved ? 1 : 0;
  a.outline = ToList(outline);
  return Records().putArea(a);
}

Xyz Minus(const Xyz& a, const Xyz& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Length(const Xyz& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The unit Newell normal of a triangle.
Xyz TriangleNormal(const Xyz& p0, const Xyz& p1, const Xyz& p2) {
  const Xyz u = Minus(p1, p0), v = Minus(p2, p0);
  Xyz n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double l = Length(n);
  if (l > 0) n = {n.x / l, n.y / l, n.z / l};
  return n;
}

}  // namespace

void SCHNITTPUSH(const int32_t& section) {
  if (section > 0) Sections() = LISPUSH(Sections(), section);
}

int32_t SCHNITTPOP() {
  int32_t section = 0;
  if (Sections() > 0) Sections() = LISPOP(Sections(), section);
  return section;
}

void FGLISZU(int32_t& figures, int32_t& count, int32_t& kind) {
  kind = 1;
  if (figures <= 0) return;
  const int32_t firstFig = LASTLIS(figures), lastFig = LISVAL(figures);
  const Fig first = ReadFig(firstFig), last = ReadFig(lastFig);
  if (first.sub == 2) {
    kind = 2;
    return;
  }
  const int32_t s = first.First(), e = last.Last();
  if (PKTGLEICH(e, s) == 0) {
    figures = LISPUSH(figures, NewLine(Services().IGTPAR(8), Services().IGTPAR(9), e, s));
    ++count;
  } else if (e != s) {
    MovePointRef(e, s);
    SetEnds(lastFig, last, last.First(), s);
  }
}

void FLPLANAR(const int32_t& figures, int32_t& message) {
  message = 0;
  const std::vector<int32_t> figs = ListValues(figures);
  if (figs.size() < 2) return;
  const Fig f0 = ReadFig(figs[0]);
  const Xyz p0 = At(f0.Last());
  Xyz p1 = At(f0.First());
  size_t k = 1;
  if (f0.First() == f0.Last()) {
    for (; k < figs.size(); ++k) {
      const Fig f = ReadFig(figs[k]);
      if (!Same(At(f.Last()), p0)) {
        p1 = At(f.Last());
        break;
      }
      if (!Same(At(f.First()), p0)) {
        p1 = At(f.First());
        break;
      }
    }
    ++k;
  }
  const Xyz d = Minus(p1, p0);
  const auto collinear = [&](const Xyz& p) {
    const Xyz o = Minus(p, p0);
    double t = 0;
    if (std::fabs(d.x) > std::fabs(d.y) && std::fabs(d.x) > std::fabs(d.z))
      t = o.x / d.x;
    else if (std::fabs(d.y) > std::fabs(d.z))
      t = o.y / d.y;
    else if (d.z != 0)
      t = o.z / d.z;
    return std::fabs(t * d.x - o.x) < kTol && std::fabs(t * d.y - o.y) < kTol && std::fabs(t * d.z - o.z) < kTol;
  };
  bool found = false;
  Xyz p2;
  for (; k < figs.size() && !found; ++k) {
    const Fig f = ReadFig(figs[k]);
    for (int32_t pt : {f.Last(), f.First()}) {
      if (!collinear(At(pt))) {
        p2 = At(pt);
        found = true;
        break;
      }
    }
  }
  if (!found) return;
  const Xyz n = TriangleNormal(p0, p1, p2);
  const double dd = -(n.x * p0.x + n.y * p0.y + n.z * p0.z);
  for (size_t j = k; j < figs.size(); ++j) {
    const Fig f = ReadFig(figs[j]);
    for (int32_t i = 0; i < f.count; ++i) {
      const Xyz p = At(f.p[i]);
      const double s = n.x * p.x + n.y * p.y + n.z * p.z + dd;
      if (std::fabs(s) <= kTol) continue;
      if (message == 0)
        for (int32_t g : figs) Draw(g, 0);
      message = 53;
      PKTPUT(f.p[i], p.x - s * n.x, p.y - s * n.y, p.z - s * n.z);
    }
  }
  if (message > 0) {
    Services().MELDUNG(message);
    for (int32_t g : figs) Draw(g, 1);
  }
  message = 0;
}

void SCHNITTVERSCH(const int32_t& previous, int32_t& section, int32_t& attributes, int32_t& count) {
  count = 0;
  int32_t fig = 0;
  section = LISPOP(section, fig);
  const Xyz q = At(ReadFig(fig).First());
  DELRECOBJ(fig);
  const std::vector<int32_t> prev = ListValues(previous);
  if (prev.empty()) return;
  const int32_t r = ReadFig(prev.front()).Last();
  const Xyz v = Minus(q, At(r));
  int32_t colour = Services().IGTPAR(8), lineType = Services().IGTPAR(9);
  if (attributes > 0) attributes = LISPOP(attributes, colour);
  if (attributes > 0) attributes = LISPOP(attributes, lineType);
  if (std::fabs(v.x) < kTol && std::fabs(v.y) < kTol && std::fabs(v.z) < kTol) return;
  const auto moved = [&v](int32_t p) {
    const Xyz at = At(p);
    int32_t n = 0;
    PKTNEU(at.x + v.x, at.y + v.y, at.z + v.z, n);
    return n;
  };
  const int32_t start = moved(r);
  int32_t end = start;
  for (int32_t g : prev) {
    const Fig f = ReadFig(g);
    int32_t pts[4] = {0, 0, 0, 0};
    const int32_t n = std::max(f.count, 1);
    pts[n - 1] = end;
    PKTREF(end);
    if (n > 1) {
      pts[0] = f.First() == r ? start : moved(f.First());
      if (f.First() == r) PKTREF(start);
      for (int32_t i = 1; i + 1 < n; ++i) pts[i] = moved(f.p[i]);
    }
    const int32_t copy = Records().putFig(f.sub, f.pen, f.lineType, pts, n);
    Draw(copy, 1);
    section = LISPUSH(section, copy);
    attributes = LISPUSH(attributes, lineType);
    attributes = LISPUSH(attributes, colour);
    end = pts[0];
    ++count;
  }
  PKTLOES(start);
  REVLIS(section);
}

void MANTELGLEICH(const int32_t& previous, const int32_t& section, int32_t& attributes, int32_t& faces,
                  int32_t& message) {
  faces = 0;
  message = 0;
  const std::vector<int32_t> a = ListValues(previous), b = ListValues(section);
  const size_t n = std::min(a.size(), b.size());
  Pairs pairs(attributes);
  pairs.Next();
  const Pairs first = pairs;
  // Where both sections pass through one point (a figure both share, or a
  // common corner) no connecting line is made, and a shared figure needs
  // no side face.
  int32_t firstLine = 0, previousLine = 0;
  bool warned = false;
  for (size_t i = 0; i < n; ++i) {
    const Fig fa = ReadFig(a[i]), fb = ReadFig(b[i]);
    const int32_t pa = fa.Last(), pa1 = fa.First(), pb = fb.Last(), pb1 = fb.First();
    const bool curved = fa.sub == type_code::kFourPointArc || fb.sub == type_code::kFourPointArc;
    const bool endsMeet = SamePoint(pb, pa), startsMeet = SamePoint(pb1, pa1);
    if (i + 1 < n) pairs.Next();
    if (a[i] == b[i]) {
      previousLine = 0;
      continue;
    }
    std::vector<int32_t> outline;
    if (pa != pa1) {
      REFOBJ(a[i]);
      outline.push_back(a[i]);
    }
    if (!endsMeet) {
      if (i == 0 || previousLine == 0) {
        const int32_t line = Connect(first, pb, pa);
        if (i == 0) firstLine = line;
        outline.push_back(line);
      } else {
        REFOBJ(previousLine);
        outline.push_back(previousLine);
      }
    }
    if (pb != pb1) {
      if (outline.size() == 2) {
        const Xyz n3 = TriangleNormal(At(pa), At(pa1), At(pb));
        const Xyz q = At(pb1), o = At(pa);
        const double d = -(n3.x * o.x + n3.y * o.y + n3.z * o.z);
        if (EBENSEITE(n3.x, n3.y, n3.z, d, q.x, q.y, q.z) != 0) {
          const int32_t diagonal = Connect(first, pb, pa1);
          outline.push_back(diagonal);
          faces = LISPUSH(faces, SideFace(outline, curved));
          REFOBJ(diagonal);
          outline = {diagonal};
          if (!warned) Services().MELDUNG(54);
          warned = true;
        }
      }
      REFOBJ(b[i]);
      outline.push_back(b[i]);
    }
    int32_t startLine = 0;
    if (!startsMeet) {
      if (i + 1 < n || firstLine == 0) {
        startLine = Connect(pairs, pb1, pa1);
      } else {
        startLine = firstLine;
        REFOBJ(firstLine);
      }
      outline.push_back(startLine);
    }
    if (outline.size() >= 3) {
      faces = LISPUSH(faces, SideFace(outline, curved));
      previousLine = startLine;
    } else {
      int32_t list = ToList(outline);
      DELRECLIS(list, 0);
    }
  }
  message = 0;
}

namespace {

// One section as walked by MANTELUNGL: the current figure's end (where the
// walk stands) and start (where it goes next); a used-up section stays at
// its last start.
struct SectionWalk {
  const std::vector<int32_t>& figures;
  size_t index = 0;
  int32_t end = 0, start = 0;
  bool done = false;
  explicit SectionWalk(const std::vector<int32_t>& f) : figures(f) { Load(); }
  int32_t Current() const { return figures[index]; }
  void Load() {
    const Fig f = ReadFig(figures[index]);
    end = f.Last();
    start = f.First();
  }
  void Advance() {
    if (index + 1 < figures.size()) {
      ++index;
      Load();
    } else {
      end = start;
      done = true;
    }
  }
  // The first figure from the current one on whose start lies at the point.
  size_t FindStartAt(int32_t point) const {
    for (size_t k = index; k < figures.size(); ++k)
      if (SamePoint(ReadFig(figures[k]).First(), point)) return k;
    return figures.size();
  }
};

}  // namespace

void MANTELUNGL(const int32_t& previous, const int32_t& section, int32_t& attributes, int32_t& faces,
                int32_t& message) {
  faces = 0;
  message = 0;
  const std::vector<int32_t> a = ListValues(previous), b = ListValues(section);
  if (a.empty() || b.empty()) return;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  Pairs p(attributes);
  for (size_t j = 0; j < b.size(); ++j) {
    p.Next();
    pairs.emplace_back(p.colour, p.lineType);
  }
  SectionWalk wa(a), wb(b);
  if (wa.end == wb.end && wa.start == wb.start)
    for (auto& pr : pairs) pr = {0, 1};
  // The connecting line between the two current corners (0 while they
  // coincide) and the one between the first corners, which closes the ring.
  int32_t link = 0, firstLine = 0;
  bool first = true;
  const auto use = [](std::vector<int32_t>& outline, int32_t fig) {
    REFOBJ(fig);
    outline.push_back(fig);
  };
  const auto store = [&faces](std::vector<int32_t>& outline, bool curved) {
    if (outline.size() >= 3) {
      faces = LISPUSH(faces, SideFace(outline, curved));
    } else {
      // No area: the figures give back the use this face took.
      int32_t list = ToList(outline);
      DELRECLIS(list, 0);
    }
  };
  while (!wa.done || !wb.done) {
    Pairs attr(attributes);
    attr.colour = pairs[std::min(wb.index, pairs.size() - 1)].first;
    attr.lineType = pairs[std::min(wb.index, pairs.size() - 1)].second;
    const bool both = !wa.done && !wb.done;
    const bool corners = SamePoint(wa.end, wb.end), exits = SamePoint(wa.start, wb.start);
    // The link to start this face from.
    const auto takeLink = [&](std::vector<int32_t>& outline) {
      if (corners) return;
      if (link == 0) {
        link = Connect(attr, wb.end, wa.end);
        if (first) firstLine = link;
        outline.push_back(link);
      } else {
        use(outline, link);
      }
    };
    if (both && corners && !exits) {
      // The sections part at a shared corner: when they meet again at the
      // other corner of one section's figure, the figures between make one
      // face of their own.
      const size_t kb = wb.FindStartAt(wa.start);
      const size_t ka = kb < b.size() ? a.size() : wa.FindStartAt(wb.start);
      if (kb < b.size() || ka < a.size()) {
        std::vector<int32_t> outline;
        const size_t runA = kb < b.size() ? 1 : ka - wa.index + 1;
        const size_t runB = kb < b.size() ? kb - wb.index + 1 : 1;
        for (size_t k = 0; k < runA; ++k, wa.Advance()) use(outline, wa.Current());
        for (size_t k = 0; k < runB; ++k, wb.Advance()) use(outline, wb.Current());
        store(outline, false);
        link = 0;
        first = false;
        continue;
      }
    }
    if (both && (corners || exits)) {
      // A corner shared at one side of the pair: one triangle takes both figures.
      std::vector<int32_t> outline;
      takeLink(outline);
      const bool curved = ReadFig(wa.Current()).sub == type_code::kFourPointArc ||
                          ReadFig(wb.Current()).sub == type_code::kFourPointArc;
      use(outline, wa.Current());
      use(outline, wb.Current());
      const bool last = wa.index + 1 == a.size() && wb.index + 1 == b.size();
      int32_t next = 0;
      if (!exits) {
        if (last && firstLine > 0) {
          next = firstLine;
          REFOBJ(next);
        } else {
          next = Connect(attr, wb.start, wa.start);
        }
        outline.push_back(next);
      }
      store(outline, curved);
      link = next;
      first = false;
      wa.Advance();
      wb.Advance();
      continue;
    }
    // Normal step: the shorter diagonal decides which section goes on.
    bool takeB = false;
    if (wa.done)
      takeB = true;
    else if (!wb.done)
      takeB = Length(Minus(At(wb.end), At(wa.start))) > Length(Minus(At(wa.end), At(wb.start)));
    std::vector<int32_t> outline;
    takeLink(outline);
    SectionWalk& taken = takeB ? wb : wa;
    const SectionWalk& other = takeB ? wa : wb;
    const int32_t fig = taken.Current();
    use(outline, fig);
    const bool last = taken.index + 1 == taken.figures.size() && other.done;
    int32_t next = 0;
    if (last) {
      if (firstLine > 0) {
        next = firstLine;
        REFOBJ(next);
        outline.push_back(next);
      }
    } else {
      next = takeB ? Connect(attr, wb.start, wa.end) : Connect(attr, wb.end, wa.start);
      outline.push_back(next);
    }
    store(outline, ReadFig(fig).sub == type_code::kFourPointArc);
    link = next;
    first = false;
    taken.Advance();
  }
  Services().MELDUNG(51);
  DELLIS(attributes);
  attributes = 0;
  message = 0;
}

void SCHNITTNEU(int32_t& figures, int32_t& attributes, int32_t& faces) {
  if (figures <= 0) return;
  int32_t n = LENLIS(figures);
  if (Sections() <= 0) {
    DELLIS(attributes);
    attributes = 0;
    SCHNITTPUSH(figures);
    AreaFields area;
    area.type = 1;
    area.outline = KOPLIS(figures);
    InputFaces() = LISPUSH(InputFaces(), Records().putArea(area));
    figures = 0;
  } else {
    const int32_t previous = LISVAL(Sections());
    const int32_t m = LENLIS(previous);
    if (n == 1) SCHNITTVERSCH(previous, figures, attributes, n);
    if (n > 0) {
      int32_t side = 0, message = 0;
      if (n == m)
        MANTELGLEICH(previous, figures, attributes, side, message);
      else
        MANTELUNGL(previous, figures, attributes, side, message);
      SideLists() = LISPUSH(SideLists(), side);
      SCHNITTPUSH(figures);
      figures = 0;
    }
  }
  InputPending() = 0;
  faces = InputFaces();
}

void SCHNITTZUR(int32_t& faces) {
  if (LENLIS(Sections()) >= 2) {
    int32_t section = SCHNITTPOP();
    DELRECLIS(section, 1);
    int32_t side = 0;
    if (SideLists() > 0) SideLists() = LISPOP(SideLists(), side);
    DELFLLIS(side, 1);
    for (int32_t fig : ListValues(LISVAL(Sections()))) Draw(fig, 1);
  } else if (Sections() > 0) {
    int32_t section = SCHNITTPOP();
    DELLIS(section);
    int32_t face = 0;
    if (InputFaces() > 0) InputFaces() = LISPOP(InputFaces(), face);
    Draw(face, 0);
    if (face > 0) Records().delArea(face);
  }
  faces = InputFaces();
}

void VOLLFLLIS(int32_t& faces) {
  faces = 0;
  const int32_t top = SCHNITTPOP();
  int32_t bottom = top;
  while (Sections() > 0) {
    int32_t section = SCHNITTPOP();
    if (Sections() > 0) {
      DELRECLIS(section, 0);
    } else {
      bottom = section;
    }
  }
  if (top <= 0) return;
  std::vector<int32_t> all;
  int32_t base = 0;
  if (InputFaces() > 0) InputFaces() = LISPOP(InputFaces(), base);
  if (base > 0) {
    REVFLA(base, 0);
    all.push_back(base);
  }
  if (top != bottom) {
    AreaFields area;
    area.type = 1;
    area.outline = top;
    all.push_back(Records().putArea(area));
  } else {
    DELLIS(bottom);
  }
  if (top != bottom) DELLIS(bottom);
  while (SideLists() > 0) {
    int32_t side = 0;
    SideLists() = LISPOP(SideLists(), side);
    REVLIS(side);
    for (int32_t face : ListValues(side)) all.push_back(face);
    DELLIS(side);
  }
  for (int32_t face : all) faces = LISPUSH(faces, face);
  REVLIS(faces);
}
