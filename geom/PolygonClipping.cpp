#include "geom/PolygonClipping.h"

void PolygonClipping::SetBox(const Box& box) {
  m_edge[0] = box.xmin;
  m_edge[1] = box.xmax;
  m_edge[2] = box.ymin;
  m_edge[3] = box.ymax;
  m_active = 1;
  m_first = 1;
  for (Stage& s : m_stages) s.flags = 0;
}

bool PolygonClipping::Inside(int stage, const Vektor2& p) const {
  switch (stage) {
    case 0:
      return p.x >= m_edge[0];
    case 1:
      return p.x <= m_edge[1];
    case 2:
      return p.y >= m_edge[2];
    default:
      return p.y <= m_edge[3];
  }
}

bool PolygonClipping::StrictlyOutside(int stage, const Vektor2& p) const { return !Inside(stage, p); }

Vektor2 PolygonClipping::Crossing(int stage, const Vektor2& s, const Vektor2& p) const {
  const double e = m_edge[stage];
  if (stage < 2) return {e, p.y + (p.y - s.y) * (e - p.x) / (p.x - s.x)};
  return {p.x + (p.x - s.x) * (e - p.y) / (p.y - s.y), e};
}

void PolygonClipping::Pass(int stage, const Vektor2& p) {
  Stage& st = m_stages[stage];
  if (!(st.flags & 2)) {
    st.firstOut = p;
    st.flags |= 2;
  }
  if (stage == 3)
    OutputPoint(p);
  else
    Step(stage + 1, p);
}

// A crossing needs one end inside and the other strictly outside; a point
// exactly on the boundary is inside, so an edge leaving from it crosses nothing.
static bool OnBoundary(double v, double e) { return v == e; }

void PolygonClipping::Step(int stage, const Vektor2& p) {
  Stage& st = m_stages[stage];
  const bool in = Inside(stage, p);
  if (st.flags & 1) {
    const bool prevIn = Inside(stage, st.previous);
    const double prevCoord = stage < 2 ? st.previous.x : st.previous.y;
    if (in != prevIn && !OnBoundary(prevCoord, m_edge[stage])) Pass(stage, Crossing(stage, st.previous, p));
  }
  if (in) Pass(stage, p);
  st.previous = p;
  st.flags |= 1;
}

void PolygonClipping::CloseEdge(int stage, const Vektor2& to) {
  Stage& st = m_stages[stage];
  if (!(st.flags & 1)) return;
  const bool in = Inside(stage, to);
  const bool prevIn = Inside(stage, st.previous);
  const double prevCoord = stage < 2 ? st.previous.x : st.previous.y;
  if (in != prevIn && !OnBoundary(prevCoord, m_edge[stage])) Pass(stage, Crossing(stage, st.previous, to));
}

void PolygonClipping::AddPoint(const Vektor2& p) {
  if (m_first) {
    m_firstPoint = p;
    m_first = 0;
  }
  Step(0, p);
}

void PolygonClipping::ClosePolygon() {
  if (!m_first) {
    Step(0, m_firstPoint);
    if (m_stages[0].flags & 2) {
      CloseEdge(0, m_stages[0].firstOut);
      for (int k = 1; k < 4 && (m_stages[k - 1].flags & 2); ++k) CloseEdge(k, m_stages[k - 1].firstOut);
      if (m_stages[3].flags & 2) OutputPoint(m_stages[3].firstOut);
    }
  }
  m_first = 1;
  for (Stage& s : m_stages) s.flags = 0;
}

void PolygonClipping::End() {
  ClosePolygon();
  m_active = 0;
}

namespace {

class BoxTest : public PolygonClipping {
 public:
  void OutputPoint(const Vektor2&) override { hit = 1; }
  int hit = 0;
};

bool InBox(const Vektor2& p, const Box& b) { return p.x >= b.xmin && p.x <= b.xmax && p.y >= b.ymin && p.y <= b.ymax; }

}  // namespace

int PolygonSchneidetBox(const Vektor2* pts, int n, const Box& box) {
  if (n < 1) return 1;
  int i = 0;
  while (i < n && InBox(pts[i], box)) ++i;
  if (i == n) return 1;
  if (i > 0) return 2;
  for (int k = 1; k < n; ++k)
    if (InBox(pts[k], box)) return 2;
  BoxTest test;
  test.SetBox(box);
  for (int k = 0; k < n; ++k) test.AddPoint(pts[k]);
  test.End();
  return test.hit ? 2 : 0;
}
