// Topology clean-up of roof faces: neighbouring faces share their edges and
// points, edges that overlap in part are split where the other ends, a
// face running along one figure twice is split in two, and edges of zero
// length go.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/arc_pieces.h"
#include "kernel/face_work.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/roof_body.h"
#include "kernel/startup.h"
#include "geom/Punkt3D.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

using namespace facework;

namespace {

bool Equal(double a, double b) { return GLEICH(a, b) != 0; }

void NewStamps() {
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
}

// The figure before entry k of a closed outline.
int32_t Before(const std::vector<int32_t>& outline, size_t k) { return outline[k == 0 ? outline.size() - 1 : k - 1]; }

// A new line between two existing points whose creation use the caller
// drops once the pieces are in place.
int32_t Piece(const Fig& like, int32_t from, int32_t to) { return NewLine(like.pen, like.lineType, from, to); }

// Moves the figure's ends onto the points their tags name (the point a
// merged one joined).
void MoveEndsToTagged(int32_t fig) {
  const Fig f = ReadFig(fig);
  int32_t first = f.First(), last = f.Last();
  for (int32_t* pt : {&first, &last}) {
    const int32_t t = PKTGETTAG(*pt);
    if (t > 0 && t != *pt) {
      MovePointRef(*pt, t);
      *pt = t;
    }
  }
  if (first != f.First() || last != f.Last()) SetEnds(fig, f, first, last);
}

// The pieces of the line from `from` to `to` in like's pen and line type,
// split where another line overlaps it: at p (cut 1), at q (cut 2), or at
// both with the overlapping line itself between them (cut 3).
void SplitAt(const Fig& like, int cut, int32_t from, int32_t to, int32_t p, int32_t q, int32_t overlapping,
             int32_t pieces[3]) {
  if (cut == 3) {
    pieces[0] = Piece(like, from, p);
    pieces[1] = overlapping;
    REFOBJ(overlapping);
    pieces[2] = Piece(like, q, to);
    return;
  }
  const int32_t at = cut == 1 ? p : q;
  pieces[0] = Piece(like, from, at);
  pieces[1] = Piece(like, at, to);
}

}  // namespace

void FIGERSETZ(int32_t& faces, const int32_t& figure, const int32_t& piece1, const int32_t& piece2,
               const int32_t& piece3) {
  std::vector<int32_t> pieces;
  for (int32_t p : {piece1, piece2, piece3})
    if (p != 0) pieces.push_back(p);
  const Fig f = ReadFig(figure);
  for (int32_t cursor = faces, face = 0; LISNEXT(cursor, face) != 0;) {
    if (face < 1) continue;
    const std::vector<int32_t> outline = Outline(ReadArea(face).outline);
    if (std::find(outline.begin(), outline.end(), figure) == outline.end()) continue;
    std::vector<int32_t> rebuilt;
    rebuilt.reserve(outline.size() + 2 * pieces.size());
    for (size_t k = 0; k < outline.size(); ++k) {
      if (outline[k] != figure) {
        rebuilt.push_back(outline[k]);
        continue;
      }
      const Fig before = ReadFig(Before(outline, k));
      const bool forward = f.First() == before.First() || f.First() == before.Last();
      if (forward)
        rebuilt.insert(rebuilt.end(), pieces.begin(), pieces.end());
      else
        rebuilt.insert(rebuilt.end(), pieces.rbegin(), pieces.rend());
      for (int32_t p : pieces) REFOBJ(p);
      DELRECOBJ(figure);
    }
    Rewrite(face, rebuilt);
  }
}

void DACHKANTTEIL(int32_t& faces) {
  int32_t work = FLCHFIGLIS(faces);
  while (work > 0) {
    int32_t a = 0;
    work = LISPOP(work, a);
    if (a < 1) continue;
    const Fig fa = ReadFig(a);
    const Xyz p = At(fa.First()), q = At(fa.Last());
    if (Same(p, q)) continue;
    double u[3];
    EINHVEKTOR3D(p.x, p.y, p.z, q.x, q.y, q.z, u[0], u[1], u[2]);
    int axis = std::fabs(u[1]) > std::fabs(u[0]) ? 1 : 0;
    if (std::fabs(u[2]) > std::max(std::fabs(u[0]), std::fabs(u[1]))) axis = 2;
    const double origin[3] = {p.x, p.y, p.z};
    const auto param = [&](const Xyz& x) {
      const double c[3] = {x.x, x.y, x.z};
      return (c[axis] - origin[axis]) / u[axis];
    };
    const auto onLine = [&](double t, const Xyz& x) {
      return Same({p.x + u[0] * t, p.y + u[1] * t, p.z + u[2] * t}, x);
    };
    const double tQ = param(q);
    for (int32_t cursor = work, b = 0; LISNEXT(cursor, b) != 0;) {
      if (b < 1 || b == a) continue;
      const Fig fb = ReadFig(b);
      const Xyz r = At(fb.First()), s = At(fb.Last());
      double tR = param(r), tS = param(s);
      if (!onLine(tR, r) || !onLine(tS, s)) continue;
      int32_t rPoint = fb.First(), sPoint = fb.Last();
      const bool exchanged = tR > tS;
      if (exchanged) {
        std::swap(tR, tS);
        std::swap(rPoint, sPoint);
      }
      for (double* t : {&tR, &tS}) {
        if (Equal(*t, 0.0)) *t = 0.0;
        if (Equal(*t, tQ)) *t = tQ;
      }
      if (tR == 0.0 && tS == tQ) continue;
      if (tS <= 0.0 || tR >= tQ) continue;
      const int c = (0.0 < tR ? 1 : 0) + (tS < tQ ? 2 : 0);
      int bc = (tR < 0.0 ? 1 : 0) + (tQ < tS ? 2 : 0);
      std::vector<int32_t> again;
      if (c > 0) {
        int32_t pieces[3] = {0, 0, 0};
        SplitAt(fb, c, fa.First(), fa.Last(), rPoint, sPoint, b, pieces);
        FIGERSETZ(faces, a, pieces[0], pieces[1], pieces[2]);
        for (int32_t piece : pieces) {
          if (piece == 0) continue;
          DELRECOBJ(piece);
          // B itself is still waiting on the list.
          if (piece != b) again.push_back(piece);
        }
      }
      if (bc > 0) {
        int32_t pA = fa.First(), qA = fa.Last();
        if (exchanged) {
          std::swap(pA, qA);
          if (bc != 3) bc = 3 - bc;
        }
        int32_t pieces[3] = {0, 0, 0};
        SplitAt(fb, bc, fb.First(), fb.Last(), pA, qA, a, pieces);
        FIGERSETZ(faces, b, pieces[0], pieces[1], pieces[2]);
        REMLIS(work, b);
        for (int32_t piece : pieces) {
          if (piece == 0) continue;
          DELRECOBJ(piece);
          again.push_back(piece);
        }
      }
      for (int32_t piece : again) work = LISPUSH(work, piece);
      break;
    }
  }
}

void DACHTOPO(int32_t& faces) {
  DACHKANTTEIL(faces);
  NewStamps();
  if (faces <= 0) return;
  const std::vector<int32_t> head = Outline(ReadArea(LISVAL(faces)).outline);
  bool found = false;
  for (int32_t k : head) {
    const Fig fk = ReadFig(k);
    for (int32_t j : head) {
      if (j == k || IDXGETTAG(j) != 0) continue;
      const Fig fj = ReadFig(j);
      const int32_t p1 = fk.First(), pn = fk.Last(), q1 = fj.First(), qn = fj.Last();
      bool duplicate = (p1 == q1 && pn == qn) || (p1 == qn && pn == q1);
      if (!duplicate) {
        const bool forward = SamePoint(p1, q1) && SamePoint(pn, qn);
        const bool reverse = !forward && SamePoint(p1, qn) && SamePoint(pn, q1);
        if (forward || reverse) {
          duplicate = true;
          const int32_t t1 = PKTGETTAG(p1) != 0 ? PKTGETTAG(p1) : p1;
          const int32_t tn = PKTGETTAG(pn) != 0 ? PKTGETTAG(pn) : pn;
          const auto tag = [](int32_t point, int32_t to) {
            if (PKTGETTAG(point) == 0 && point != to) PKTSETTAG(point, to);
          };
          tag(q1, forward ? t1 : tn);
          tag(qn, forward ? tn : t1);
        }
      }
      if (!duplicate) continue;
      IDXSETTAG(k, j);
      found = true;
      break;
    }
  }
  if (!found) return;
  for (int32_t cursor = faces, face = 0; LISNEXT(cursor, face) != 0;) {
    if (face < 1) continue;
    std::vector<int32_t> outline = Outline(ReadArea(face).outline);
    bool replaced = false;
    for (int32_t& fig : outline) {
      const int32_t to = IDXGETTAG(fig);
      if (to > 0) {
        REFOBJ(to);
        DELRECOBJ(fig);
        fig = to;
        replaced = true;
        continue;
      }
      MoveEndsToTagged(fig);
    }
    if (replaced) Rewrite(face, outline);
  }
  // Split the faces at figures they run along twice.
  int32_t pending = 0, face = 0;
  faces = LISPOP(faces, face);
  pending = LISPUSH(pending, face);
  while (pending > 0) {
    pending = LISPOP(pending, face);
    std::vector<int32_t> outline = Outline(ReadArea(face).outline);
    size_t j = 0, m = 0;
    bool twice = false;
    for (j = 0; j < outline.size() && !twice; ++j) {
      for (m = outline.size() - 1; m > j; --m)
        if (outline[m] == outline[j]) {
          twice = true;
          break;
        }
      if (twice) break;
    }
    if (!twice) {
      faces = LISPUSH(faces, face);
      continue;
    }
    const int32_t doubled = outline[j];
    DELRECOBJ(doubled);
    DELRECOBJ(doubled);
    if (m > j + 1) {
      const AreaFields a = ReadArea(face);
      const std::vector<int32_t> inner(outline.begin() + static_cast<long>(j) + 1,
                                       outline.begin() + static_cast<long>(m));
      pending = LISPUSH(pending, NewArea(a.type, inner, Records().copySurfaceMaterial(a.material)));
    }
    std::vector<int32_t> rest(outline.begin(), outline.begin() + static_cast<long>(j));
    rest.insert(rest.end(), outline.begin() + static_cast<long>(m) + 1, outline.end());
    if (rest.empty()) {
      Rewrite(face, rest);
      Records().delArea(face);
    } else {
      Rewrite(face, rest);
      faces = LISPUSH(faces, face);
    }
  }
}

void DACHNULLKANT(int32_t& in, int32_t& out) {
  out = in;
  NewStamps();
  bool found = false;
  for (int32_t cursor = in, face = 0; LISNEXT(cursor, face) != 0;) {
    if (face < 1) continue;
    for (int32_t cur2 = ReadArea(face).outline, fig = 0; LISNEXT(cur2, fig) != 0;) {
      if (fig < 1 || IDXGETTAG(fig) != 0) continue;
      const Fig f = ReadFig(fig);
      if (!Same(At(f.First()), At(f.Last()))) continue;
      IDXSETTAG(fig, 1);
      int32_t to = PKTGETTAG(f.First());
      if (to == 0) to = PKTGETTAG(f.Last());
      if (to == 0) to = f.First();
      if (PKTGETTAG(f.First()) == 0) PKTSETTAG(f.First(), to);
      if (PKTGETTAG(f.Last()) == 0) PKTSETTAG(f.Last(), to);
      found = true;
    }
  }
  if (!found) return;
  out = 0;
  int32_t list = in, face = 0;
  while (list > 0) {
    list = LISPOP(list, face);
    if (face < 1) continue;
    const std::vector<int32_t> outline = Outline(ReadArea(face).outline);
    std::vector<int32_t> kept;
    bool changed = false;
    for (int32_t fig : outline) {
      if (IDXGETTAG(fig) == 1) {
        DELRECOBJ(fig);
        changed = true;
        continue;
      }
      MoveEndsToTagged(fig);
      kept.push_back(fig);
    }
    if (changed) Rewrite(face, kept);
    if (kept.empty())
      Records().delArea(face);
    else
      out = LISPUSH(out, face);
  }
  in = 0;
  REVLIS(out);
}
