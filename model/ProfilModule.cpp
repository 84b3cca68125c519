#include "model/ProfilModule.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/cut_geometry.h"
#include "kernel/cut_input.h"
#include "kernel/debug_file.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "kernel/points.h"
#include "kernel/profile_sweep.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "model/AoFlaeche.h"
#include "model/AoProfil.h"
#include "model/KernelAccess.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using V = std::array<double, 3>;

constexpr int32_t kSolidType = 1;
constexpr int32_t kFaceGroupType = 7;
constexpr int32_t kSolidFace = 1;
constexpr int32_t kGroupFace = 3;
constexpr double kPlaneTolerance = 1e-6;

struct Record {
  int32_t layer = 0, material = 0, path = 0, rings = 0, bodies = 0, section = 0, shape = 0, number = 0,
          type = 0, name = 0;
};

Record Read(int32_t handle) {
  Record r;
  GETPROFIL(handle, r.layer, r.material, r.path, r.rings, r.bodies, r.section, r.shape, r.number, r.type, r.name);
  return r;
}

int32_t StoreInts(const std::vector<int32_t>& v) {
  int32_t handle = 0;
  MEMPUTI(handle, v.data(), static_cast<int32_t>(v.size()));
  return handle;
}

V At(int32_t point) {
  V p{};
  if (point > 0) PKTGET(point, p[0], p[1], p[2]);
  return p;
}
V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V Add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Unit(const V& a) {
  const double l = std::sqrt(Dot(a, a));
  if (!(l > 0.0)) return {1.0, 0.0, 0.0};
  return {a[0] / l, a[1] / l, a[2] / l};
}

int32_t NewPoint(const V& p) {
  int32_t n = 0;
  PKTNEU(p[0], p[1], p[2], n);
  return n;
}

V Mapped(const double* m, const V& p) {
  V out{};
  TRAFPKT(m, p[0], p[1], p[2], out[0], out[1], out[2]);
  return out;
}

// The first and last point of a 2D figure.
void Ends(int32_t figure, int32_t& first, int32_t& last) {
  int32_t sub = 0, pen = 0, lineType = 0, points[5] = {};
  const int32_t n = figure > 0 ? Records().getFig(figure, sub, pen, lineType, points, 5) : 0;
  first = n > 0 ? points[0] : 0;
  last = n > 0 ? points[n - 1] : 0;
}

int32_t FirstPoint(int32_t path) {
  int32_t figure = 0, first = 0, last = 0;
  if (path > 0) LISNEXT(path, figure);
  Ends(figure, first, last);
  return first;
}

int32_t LastPoint(int32_t path) {
  int32_t cursor = path, figure = 0, lastFigure = 0, first = 0, last = 0;
  while (LISNEXT(cursor, figure) != 0) lastFigure = figure;
  Ends(lastFigure, first, last);
  return last;
}

// The work block's frame: the base's axes as the rotation from base to
// world, and back.
void SetFrame(const ProfileParBlock& par) {
  ProfileWork& work = ProfileWorkBlock();
  const V o = At(par[kProfParOrigin - 1]);
  const V x = par[kProfParXPoint - 1] > 0 ? Unit(Sub(At(par[kProfParXPoint - 1]), o)) : V{1.0, 0.0, 0.0};
  const V y = par[kProfParYPoint - 1] > 0 ? Unit(Sub(At(par[kProfParYPoint - 1]), o)) : V{0.0, 1.0, 0.0};
  const V z = Unit(Cross(x, y));
  const V axes[3] = {x, y, z};
  for (int i = 0; i < 16; ++i) work.localToWorld[i] = work.worldToLocal[i] = (i % 5 == 0) ? 1.0 : 0.0;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      work.localToWorld[r + 4 * c] = axes[c][static_cast<size_t>(r)];
      work.worldToLocal[c + 4 * r] = axes[c][static_cast<size_t>(r)];
    }
}

// The section table as the record's counted array: 0, k, then k groups of
// three doubles (link, x, y).
int32_t SectionRecord(const std::vector<ProfileSectionEntry>& section) {
  std::vector<int32_t> words(2 + 6 * section.size(), 0);
  words[1] = static_cast<int32_t>(section.size());
  for (size_t i = 0; i < section.size(); ++i) {
    const double v[3] = {section[i].link, section[i].x, section[i].y};
    std::memcpy(&words[2 + 6 * i], v, sizeof v);
  }
  return StoreInts(words);
}

std::vector<ProfileSectionEntry> SectionOf(int32_t handle) {
  const std::vector<int32_t> words = Ao::IntArray(handle, 2 + 6 * kProfileMaxEntries);
  std::vector<ProfileSectionEntry> section;
  if (words.size() < 2) return section;
  const int32_t k = words[1];
  if (k < 0 || words.size() < static_cast<size_t>(2 + 6 * k)) return section;
  for (int32_t i = 0; i < k; ++i) {
    double v[3];
    std::memcpy(v, &words[static_cast<size_t>(2 + 6 * i)], sizeof v);
    section.push_back({v[0], v[1], v[2]});
  }
  return section;
}

int32_t Face(int32_t kind, int32_t outline) {
  AreaFields f;
  f.type = kind;
  f.outline = outline;
  return Records().putArea(f);
}

// Whether d lies on the plane through a, b, c.
bool OnPlane(int32_t a, int32_t b, int32_t c, int32_t d) {
  const V pa = At(a), pb = At(b), pc = At(c);
  double n[3] = {0, 0, 0}, off = 0;
  EBENE3P(pa.data(), pb.data(), pc.data(), n[0], n[1], n[2], off);
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(l > 0.0)) return true;
  const V pd = At(d);
  return std::fabs((n[0] * pd[0] + n[1] * pd[1] + n[2] * pd[2] + off) / l) <= kPlaneTolerance;
}

// The outline points of a face in the order of its figures, each once.
std::vector<int32_t> FaceLoop(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  std::vector<int32_t> loop;
  int32_t cursor = a.outline, figure = 0;
  while (LISNEXT(cursor, figure) != 0) {
    int32_t first = 0, last = 0;
    Ends(figure, first, last);
    if (loop.empty()) {
      loop = {first, last};
    } else if (loop.back() == first || loop.back() == last) {
      loop.push_back(loop.back() == first ? last : first);
    } else if (loop.size() == 2 && (loop.front() == first || loop.front() == last)) {
      std::swap(loop[0], loop[1]);
      loop.push_back(loop.back() == first ? last : first);
    }
  }
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  return loop;
}

V Normal(int32_t face) {
  const std::vector<int32_t> loop = FaceLoop(face);
  V n{};
  for (size_t i = 0; i < loop.size(); ++i) {
    const V p = At(loop[i]), q = At(loop[(i + 1) % loop.size()]);
    n[0] += (p[1] - q[1]) * (p[2] + q[2]);
    n[1] += (p[2] - q[2]) * (p[0] + q[0]);
    n[2] += (p[0] - q[0]) * (p[1] + q[1]);
  }
  return Unit(n);
}

// The faces of a body after a solid's two caps.
std::vector<int32_t> SideFaces(int32_t body) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(body, cls, type, act, rec);
  std::vector<int32_t> faces;
  int32_t cursor = GETATT(body, 12), face = 0;
  while (LISNEXT(cursor, face) != 0) faces.push_back(face);
  if (type == kSolidType) faces.erase(faces.begin(), faces.begin() + std::min<size_t>(2, faces.size()));
  return faces;
}

void FirstFigure(int32_t face, int32_t& figure) {
  AreaFields a;
  Records().getArea(face, a);
  figure = 0;
  int32_t cursor = a.outline;
  LISNEXT(cursor, figure);
}

// Keeps the base orthonormal and right-handed after a transformation:
// X = O + unit(X - O), Y = O +- unit(Y - O).
void Renormalise(int32_t o, int32_t x, int32_t y) {
  if (o <= 0 || x <= 0 || y <= 0) return;
  const V po = At(o);
  const V ux = Add(po, Unit(Sub(At(x), po)));
  const V dy = Unit(Sub(At(y), po));
  const bool mirrored = MirroringManipulation();
  const V uy = mirrored ? Sub(po, dy) : Add(po, dy);
  PKTPUT(x, ux[0], ux[1], ux[2]);
  PKTPUT(y, uy[0], uy[1], uy[2]);
}

void ObjectActivity(int32_t obj, int32_t change) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  EINAUSELE(cls, type, rec, change);
}

}  // namespace

namespace {

// The record of the path swept with the work block's section and parameter
// block (its base set): the frame, the rings, the bodies between them.
void SweptRecord(int32_t layer, int32_t material, int32_t path, int32_t typeText, int32_t nameText,
                 int32_t& record) {
  ProfileWork& work = ProfileWorkBlock();
  SetFrame(work.par);
  int32_t rings = 0;
  PROFERZEUG(path, rings);
  const int32_t section = SectionRecord(work.section);
  const int32_t shape = StoreInts(std::vector<int32_t>(work.par.begin(), work.par.end()));
  int32_t zero = 0;
  PKTSETTAG(zero, zero);
  int32_t bodies = 0;
  PROFKOERPER(layer, material, rings, bodies);
  PUTPROFIL(record, layer, material, path, rings, bodies, section, shape, zero, typeText, nameText);
}

}  // namespace

void PROFLADEN(const int32_t& record) {
  const Record r = Read(record);
  ProfileWork& work = ProfileWorkBlock();
  work.section = SectionOf(r.section);
  work.par = Ao::ShapeWords(r.shape);
  SetFrame(work.par);
}

void PROFKOERPER(const int32_t& layer, const int32_t& material, const int32_t& rings, int32_t& bodyLists) {
  bodyLists = 0;
  const ProfileParBlock& par = ProfileWorkBlock().par;
  const int32_t sectionPen = par[kProfParSectionPen - 1], sectionLine = par[kProfParSectionLine - 1];
  const int32_t linkPen = par[kProfParLinkPen - 1], linkLine = par[kProfParLinkLine - 1];
  const bool solidSwitch = par[kProfParSolid - 1] == 1;
  int32_t cursor = rings, ring = 0;
  if (LISNEXT(cursor, ring) == 0) return;
  // 1-based like the ring words: a[0] is unused.
  std::vector<int32_t> a = Ao::IntArray(ring, kProfileMaxEntries);
  a.insert(a.begin(), 0);
  const int32_t n = static_cast<int32_t>(a.size()) - 1;
  // Closed contours: their separator becomes -1.
  for (int32_t k = 1, f = 1; k <= n; ++k) {
    if (a[static_cast<size_t>(k)] != 0) continue;
    if (k - 2 >= f && a[static_cast<size_t>(k - 1)] == a[static_cast<size_t>(f)] && a[static_cast<size_t>(k - 2)] > 0)
      a[static_cast<size_t>(k)] = -1;
    f = k + 1;
  }
  while (LISNEXT(cursor, ring) != 0) {
    std::vector<int32_t> b = Ao::IntArray(ring, kProfileMaxEntries);
    b.insert(b.begin(), 0);
    if (static_cast<int32_t>(b.size()) - 1 != n) break;
    const auto A = [&](int32_t j) { return a[static_cast<size_t>(j)]; };
    const auto B = [&](int32_t j) { return b[static_cast<size_t>(j)]; };
    bool planar = true;
    int32_t pairList = 0;
    // The contours from the last to the first.
    std::vector<std::pair<int32_t, int32_t>> contours;  // first point, separator
    for (int32_t k = 1, f = 1; k <= n; ++k)
      if (A(k) <= 0) {
        contours.push_back({f, k});
        f = k + 1;
      }
    if (n > 0 && A(n) > 0) contours.push_back({contours.empty() ? 1 : contours.back().second + 1, n + 1});
    for (auto it = contours.rbegin(); it != contours.rend(); ++it) {
      const int32_t f = it->first, i = it->second;
      const bool closedMark = i <= n && A(i) == -1;
      const int32_t kind = closedMark && solidSwitch ? kSolidFace : kGroupFace;
      if (i - f < 2) continue;
      int32_t faces = 0, laterCap = 0, earlierCap = 0;
      int32_t previousE1 = 0, closingEdge = 0;
      for (int32_t j = i - 2; j >= f; --j) {
        if (planar && pairList == 0 && !OnPlane(A(j + 1), B(j + 1), A(j), B(j))) planar = false;
        int32_t e1 = 0;
        if (j == f && kind == kSolidFace && closingEdge > 0) {
          e1 = closingEdge;
          REFOBJ(e1);
        } else {
          e1 = NewLineOn(linkPen, linkLine, B(j), A(j));
        }
        const int32_t e2 = NewLineOn(sectionPen, sectionLine, B(j + 1), B(j));
        laterCap = LISPUSH(laterCap, e2);
        PKTSETTAG(B(j + 1), e2);
        const int32_t e3 = planar ? NewLineOn(0, 1, A(j), B(j + 1)) : NewLineOn(linkPen, linkLine, A(j), B(j + 1));
        int32_t outline = 0;
        outline = LISPUSH(outline, e1);
        outline = LISPUSH(outline, e2);
        outline = LISPUSH(outline, e3);
        faces = LISPUSH(faces, Face(kind, outline));
        REFOBJ(e3);
        int32_t e4 = 0;
        if (previousE1 > 0) {
          e4 = previousE1;
          REFOBJ(e4);
        } else {
          e4 = NewLineOn(linkPen, linkLine, B(j + 1), A(j + 1));
          closingEdge = e4;
        }
        int32_t e5 = PKTGETTAG(A(j + 1));
        if (e5 > 0) {
          REFOBJ(e5);
        } else {
          e5 = NewLineOn(sectionPen, sectionLine, A(j + 1), A(j));
        }
        earlierCap = LISPUSH(earlierCap, e5);
        outline = 0;
        outline = LISPUSH(outline, e3);
        outline = LISPUSH(outline, e4);
        outline = LISPUSH(outline, e5);
        faces = LISPUSH(faces, Face(kind, outline));
        previousE1 = e1;
      }
      REVLIS(faces);
      if (faces <= 0) continue;
      BodyFields body;
      body.layer = layer;
      body.material = material;
      int32_t type = kFaceGroupType;
      if (kind == kSolidFace) {
        // The later cap in ascending point order, the earlier one descending.
        REVLIS(laterCap);
        REVLIS(earlierCap);
        for (int32_t c = laterCap, e = 0; LISNEXT(c, e) != 0;) REFOBJ(e);
        for (int32_t c = earlierCap, e = 0; LISNEXT(c, e) != 0;) REFOBJ(e);
        REVLIS(earlierCap);
        faces = LISPUSH(faces, Face(kSolidFace, laterCap));
        faces = LISPUSH(faces, Face(kSolidFace, earlierCap));
        type = kSolidType;
      } else {
        DELLIS(laterCap);
        DELLIS(earlierCap);
      }
      body.faces = faces;
      body.figures = FLCHFIGLIS(faces);
      int32_t obj = 0;
      NEWOBJ(obj, 2, type, 1,
             Records().putBody(type == kSolidType ? ElementKind::Voll : ElementKind::EFl, body));
      pairList = LISPUSH(pairList, obj);
    }
    REVLIS(pairList);
    bodyLists = LISPUSH(bodyLists, pairList);
    for (int32_t k = 1; k <= n; ++k)
      if (a[static_cast<size_t>(k)] > 0) a[static_cast<size_t>(k)] = b[static_cast<size_t>(k)];
  }
  REVLIS(bodyLists);
}

void PROFDIAG(const int32_t& bodyLists, const int32_t& mode, const int32_t& pen, const int32_t& lineType) {
  int32_t outer = bodyLists, list = 0;
  while (LISNEXT(outer, list) != 0) {
    int32_t usePen = pen, useLine = lineType;
    int32_t first = 0, c = list;
    LISNEXT(c, first);
    if (mode != 1 && first > 0) {
      const std::vector<int32_t> faces = SideFaces(first);
      if (faces.size() >= 2 && std::fabs(std::fabs(Dot(Normal(faces[0]), Normal(faces[1]))) - 1.0) <= 1e-9) {
        usePen = 0;
        useLine = 1;
      }
    }
    for (int32_t inner = list, body = 0; LISNEXT(inner, body) != 0;) {
      if (body <= 0) continue;
      const std::vector<int32_t> faces = SideFaces(body);
      for (size_t k = 0; k < faces.size(); k += 2) {
        int32_t diagonal = 0;
        FirstFigure(faces[k], diagonal);
        if (diagonal <= 0) continue;
        PUTATT(diagonal, 2, usePen);
        PUTATT(diagonal, 3, useLine);
      }
    }
  }
}

void PROFAUFFRISCHEN(const int32_t& record) {
  PROFLADEN(record);
  const Record r = Read(record);
  int32_t fresh = 0;
  PROFERZEUG(r.path, fresh);
  int32_t stored = r.rings, computed = fresh, ring = 0, temp = 0;
  while (LISNEXT(stored, ring) != 0 && LISNEXT(computed, temp) != 0) {
    const std::vector<int32_t> s = Ao::IntArray(ring, kProfileMaxEntries);
    const std::vector<int32_t> t = Ao::IntArray(temp, kProfileMaxEntries);
    for (size_t i = 0; i < s.size() && i < t.size(); ++i) {
      if (s[i] <= 0 || t[i] <= 0) continue;
      const V p = At(t[i]);
      PKTPUT(s[i], p[0], p[1], p[2]);
    }
  }
  Ao::FreeRings(fresh);
  const ProfileParBlock& par = ProfileWorkBlock().par;
  PROFDIAG(r.bodies, 0, par[kProfParLinkPen - 1], par[kProfParLinkLine - 1]);
}

void PROFNEU(const int32_t& path, int32_t& record) {
  if (path <= 0) return;
  int32_t figure = 0, cursor = path;
  LISNEXT(cursor, figure);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(figure, cls, type, act, rec);
  if (type == 2) return;
  ProfileWork& work = ProfileWorkBlock();
  // The section plane at the start is spanned by the view's horizontal and
  // vertical directions.
  const V p = Mapped(work.worldToLocal, At(FirstPoint(path)));
  ProfileParBlock& par = work.par;
  par[kProfParOrigin - 1] = NewPoint(Mapped(work.localToWorld, p));
  par[kProfParXPoint - 1] = NewPoint(Mapped(work.localToWorld, Add(p, V{1.0, 0.0, 0.0})));
  par[kProfParYPoint - 1] = NewPoint(Mapped(work.localToWorld, Add(p, V{0.0, 1.0, 0.0})));
  par[kProfParStartCap - 1] = NewPoint(At(par[kProfParOrigin - 1]));
  par[kProfParEndCap - 1] = NewPoint(At(LastPoint(path)));
  const int32_t layer = Services().IGTPAR(7);
  const int32_t material = Services().IGTPAR(16);
  PROFPARAM();
  par[11] = 0;  // word 12: not used
  int32_t typeText = 0, nameText = 0;
  PR3NAMES(typeText, nameText);
  SweptRecord(layer, material, path, typeText, nameText, record);
}

// The generic operations of the kind, reached through its table.
namespace {

int32_t KOPPROF(int32_t& obj, int32_t& record, int32_t&) {
  const Record r = Read(record);
  const int32_t path = KOPOBJLIS(r.path);
  int32_t rings = 0;
  for (int32_t c = r.rings, ring = 0; LISNEXT(c, ring) != 0;) {
    std::vector<int32_t> words = Ao::IntArray(ring, kProfileMaxEntries);
    for (int32_t& w : words)
      if (w > 0) w = KOPPKTTRAF(w);
    rings = LISPUSH(rings, StoreInts(words));
  }
  REVLIS(rings);
  KernelManipulation& manip = CALLG.manip;
  const int32_t orientation = manip.orientation;
  manip.orientation = 0;
  int32_t bodies = 0;
  for (int32_t outer = r.bodies, list = 0; LISNEXT(outer, list) != 0;) {
    int32_t copies = 0;
    for (int32_t inner = list, body = 0; LISNEXT(inner, body) != 0;) {
      if (body <= 0) continue;
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(body, cls, type, act, rec);
      const int32_t copy = KOPELE(body, cls, type, rec);
      if (copy > 0) copies = LISPUSH(copies, copy);
    }
    REVLIS(copies);
    bodies = LISPUSH(bodies, copies);
  }
  REVLIS(bodies);
  manip.orientation = orientation;
  const int32_t section = r.section > 0 ? MEMCOPYI(r.section) : 0;
  int32_t shape = 0;
  if (r.shape > 0) {
    ProfileParBlock par = Ao::ShapeWords(r.shape);
    for (int w = 0; w < 5; ++w)
      if (par[static_cast<size_t>(w)] > 0) par[static_cast<size_t>(w)] = KOPPKTTRAF(par[static_cast<size_t>(w)]);
    Renormalise(par[0], par[1], par[2]);
    shape = StoreInts(std::vector<int32_t>(par.begin(), par.end()));
  }
  const int32_t type = r.type > 0 ? MEMCOPYTEXT(r.type) : 0;
  const int32_t name = r.name > 0 ? MEMCOPYTEXT(r.name) : 0;
  int32_t handle = 0;
  const int32_t zero = 0;
  PUTPROFIL(handle, r.layer, r.material, path, rings, bodies, section, shape, zero, type, name);
  int32_t copy = 0;
  NEWOBJ(copy, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, handle);
  if (path > 0 && shape > 0) PROFAUFFRISCHEN(handle);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

void TRAFPROF(int32_t& record) {
  const Record r = Read(record);
  if (r.path <= 0) return;
  const ProfileParBlock par = Ao::ShapeWords(r.shape);
  for (int w = 0; w < 3; ++w)
    if (par[static_cast<size_t>(w)] > 0) MANPPKTTRAF(par[static_cast<size_t>(w)]);
  Renormalise(PKTGETTAG(par[0]), PKTGETTAG(par[1]), PKTGETTAG(par[2]));
  for (int w = 3; w < 5; ++w)
    if (par[static_cast<size_t>(w)] > 0) MANPPKTTRAF(par[static_cast<size_t>(w)]);
  TRAFOBJLIS(r.path);
}

void FollowBase(const Record& r) {
  ProfileParBlock par = Ao::ShapeWords(r.shape);
  for (int w = 0; w < 5; ++w)
    if (par[static_cast<size_t>(w)] > 0) ERSPKT(par[static_cast<size_t>(w)]);
  MEMSETI(r.shape, par.data(), kProfileParWords);
}

void ERSPROF(int32_t&, int32_t& record) {
  const Record r = Read(record);
  if (r.path <= 0 || r.shape <= 0) return;
  const ProfileParBlock par = Ao::ShapeWords(r.shape);
  if (PKTGETTAG(par[kProfParStartCap - 1]) <= 0) {
    // Only the path is edited: base and caps follow its ends.
    if (PKTGETTAG(FirstPoint(r.path)) > 0)
      for (int w = 0; w < 4; ++w)
        if (par[static_cast<size_t>(w)] > 0) MANPPKTTRAF(par[static_cast<size_t>(w)]);
    if (PKTGETTAG(LastPoint(r.path)) > 0 && par[kProfParEndCap - 1] > 0) MANPPKTTRAF(par[kProfParEndCap - 1]);
  }
  FollowBase(r);
  ERSOBJLIS(r.path);
  PROFAUFFRISCHEN(record);
}

void ERS2PROF(int32_t&, int32_t& record) {
  const Record r = Read(record);
  if (r.path <= 0 || r.shape <= 0) return;
  ERSOBJLIS2(r.path);
  FollowBase(r);
  PROFAUFFRISCHEN(record);
}

int32_t TESTERSPROF(int32_t& record) {
  const Record r = Read(record);
  if (TESTERSLIS(r.path) == 1) return 1;
  const ProfileParBlock par = Ao::ShapeWords(r.shape);
  for (int w = 0; w < 5; ++w)
    if (par[static_cast<size_t>(w)] > 0 && PKTGETTAG(par[static_cast<size_t>(w)]) > 0) return 1;
  for (int32_t c = r.bodies, list = 0; LISNEXT(c, list) != 0;)
    if (TESTERSLIS(list) == 1) return 1;
  return 0;
}

void EINAUSPROF(int32_t& record, int32_t& change) {
  const Record r = Read(record);
  ChangeListActivity(r.path, change);
  for (int32_t c = r.rings, ring = 0; LISNEXT(c, ring) != 0;)
    for (const int32_t p : Ao::IntArray(ring, kProfileMaxEntries))
      if (p > 0) PKTUSE(p, change);
  Ao::EachBody(r.bodies, [&](int32_t body) { ObjectActivity(body, change); });
}

void ERSTESTPROF(int32_t& record, int32_t& error) {
  error = 0;
  const Record r = Read(record);
  if (TESTERSLIS(r.path) == 0) return;
  error = kProfileMoveRefused;
  std::vector<int32_t> vertices;
  std::vector<bool> moved;
  bool firstFigure = true;
  for (int32_t c = r.path, figure = 0; LISNEXT(c, figure) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, points[5] = {};
    const int32_t n = Records().getFig(figure, sub, pen, lineType, points, 5);
    for (int32_t k = firstFigure ? 0 : n - 1; k < n && k >= 0; ++k) vertices.push_back(points[k]);
    firstFigure = false;
  }
  for (int32_t& v : vertices) {
    const int32_t replacement = v > 0 ? PKTGETTAG(v) : 0;
    moved.push_back(replacement > 0);
    if (replacement > 0) v = replacement;
  }
  const size_t count = vertices.size();
  for (size_t m = 0; m < count; ++m) {
    if (!moved[m]) continue;
    for (size_t o = 0; o < count; ++o) {
      if (o == m) continue;
      if (count > 3 && ((m == 0 && o == count - 1) || (o == 0 && m == count - 1))) continue;
      if (vertices[m] > 0 && vertices[o] > 0 && PKTGLEICH(vertices[m], vertices[o]) != 0) return;
    }
  }
  error = 0;
}

double PathLength(int32_t path) {
  double length = 0.0;
  for (int32_t cursor = path, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t first = 0, last = 0;
    Ends(figure, first, last);
    if (first > 0 && last > 0) {
      const V d = Sub(At(last), At(first));
      length += std::sqrt(Dot(d, d));
    }
  }
  return length;
}

// One contour of the outline as the point file holds it: entries start ..
// end - 1 of the section at the start (z 0) and at the end (z = length).
class BarContour {
 public:
  BarContour(const std::vector<ProfileSectionEntry>& section, size_t start, size_t end, const ProfileParBlock& par,
             double length)
      : section_(section), start_(start), end_(end), length_(length) {
    scale_[0][0] = ProfParDouble(par, kProfParStartSx);
    scale_[0][1] = ProfParDouble(par, kProfParStartSy);
    scale_[1][0] = ProfParDouble(par, kProfParEndSx);
    scale_[1][1] = ProfParDouble(par, kProfParEndSy);
  }
  bool Closed() const { return section_[end_ - 1].link == -section_[start_].link; }

  // The cap at the start (atEnd false) or at the end.
  void Cap(int32_t file, bool atEnd, int32_t& err) const {
    const auto k = static_cast<int32_t>(end_ - start_);
    const bool closed = Closed();
    CADWRITEI(file, closed ? k - 1 : 2 * k - 2, err);
    const size_t top = closed ? end_ - 2 : end_ - 1;
    for (size_t j = top + 1; j-- > start_ && err == 0;) Point(file, j, atEnd, err);
    if (closed) return;
    for (size_t j = start_ + 1; j + 1 < end_ && err == 0; ++j) Point(file, j, atEnd, err);
  }
  // The side quads, and for an open contour their backs.
  void Sides(int32_t file, int32_t& err) const {
    for (size_t j = end_ - 1; j-- > start_ && err == 0;) Quad(file, {{{j, true}, {j + 1, true}, {j + 1, false}, {j, false}}}, err);
    if (Closed()) return;
    for (size_t j = start_; j + 1 < end_ && err == 0; ++j)
      Quad(file, {{{j + 1, true}, {j, true}, {j, false}, {j + 1, false}}}, err);
  }

 private:
  using Corner = std::pair<size_t, bool>;
  void Point(int32_t file, size_t j, bool atEnd, int32_t& err) const {
    const double* s = scale_[atEnd ? 1 : 0];
    PKTSICH(file, section_[j].x * s[0], section_[j].y * s[1], atEnd ? length_ : 0.0, err);
  }
  void Quad(int32_t file, const std::array<Corner, 4>& corners, int32_t& err) const {
    CADWRITEI(file, 4, err);
    for (const Corner& c : corners)
      if (err == 0) Point(file, c.first, c.second, err);
  }

  const std::vector<ProfileSectionEntry>& section_;
  size_t start_, end_;
  double length_;
  double scale_[2][2] = {};
};

}  // namespace

void PROFPKT(int32_t& record, int32_t& file, int32_t& error) {
  error = 0;
  const Record r = Read(record);
  if (r.material == 0) return;
  error = kPointFileWriteError;
  const ProfileParBlock par = Ao::ShapeWords(r.shape);
  const std::vector<ProfileSectionEntry> section = SectionOf(r.section);
  const double length = PathLength(r.path);
  if (section.size() <= 1) {
    error = 0;
    return;
  }
  std::vector<std::pair<size_t, size_t>> contours;
  for (size_t i = 0, start = 0; i < section.size(); ++i) {
    if (section[i].link != 0.0) continue;
    if (i > start) contours.emplace_back(start, i);
    start = i + 1;
  }
  int32_t err = 0;
  for (auto c = contours.rbegin(); c != contours.rend() && err == 0; ++c) {
    const BarContour bar(section, c->first, c->second, par, length);
    CADWRITEI(file, 1, err);
    if (err == 0) CADWRITEI(file, r.number, err);
    if (err == 0) Records().pointFileMaterial(file, r.material, err);
    if (err == 0) bar.Cap(file, false, err);
    if (err == 0) bar.Cap(file, true, err);
    if (err == 0) bar.Sides(file, err);
    if (err == 0) CADWRITEI(file, 0, err);
  }
  if (err == 0) error = 0;
}

void W10PROF(const int32_t& record) {
  const Record r = Read(record);
  W10Line("W10PROF: %d", record);
  W10Line("IEB,MAT,NR: %d %d %d", r.layer, r.material, r.number);
  W10FGLIS(r.path);
  const std::vector<int32_t> shape = Ao::IntArray(r.shape, kProfileParWords);
  auto word = [&](int w) { return static_cast<size_t>(w - 1) < shape.size() ? shape[static_cast<size_t>(w - 1)] : 0; };
  W10Line("F, LT: %d %d %d %d", word(6), word(7), word(8), word(9));
  W10Line("VOLL:  %d %d", word(10), word(11));
  W10Line("Basis: %d %d %d", word(1), word(2), word(3));
  for (int w = 1; w <= 3; ++w) DUMPPKT(word(w));
  W10Line("IPRLIS: %d", r.bodies);
  for (int32_t pairs = r.bodies, list = 0; LISNEXT(pairs, list) != 0;) {
    W10Line("IELLIS: %d", list);
    for (int32_t cursor = list, body = 0; LISNEXT(cursor, body) != 0;) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(body, cls, type, act, rec);
      W10Line("INDELE: %d %d %d %d", body, cls, type, rec);
    }
  }
  W10Line("IAPROF: %d %d", r.section, static_cast<int32_t>(Ao::IntArray(r.section, 2 + 6 * kProfileMaxEntries).size()));
}

void AddProfilModuleRoutines(KindRoutines& r) {
  r.kop = KOPPROF;
  r.traf = TRAFPROF;
  r.ers = ERSPROF;
  r.testErs = TESTERSPROF;
  r.ers2 = ERS2PROF;
  r.einAus = EINAUSPROF;
  r.ersTestPrf = ERSTESTPROF;
}

namespace {

// A copy of a path figure on the same points (one more reference on each).
int32_t DuplicateFigure(int32_t figure) {
  int32_t sub = 0, pen = 0, lineType = 0, points[5] = {};
  const int32_t n = Records().getFig(figure, sub, pen, lineType, points, 5);
  if (n < 1) return 0;
  return NewLineOn(pen, lineType, points[0], points[n - 1]);
}

// The quad's two triangles as one face of four edges: the earlier-section
// edge, the connecting edge at the higher index, the later-section edge and
// the connecting edge at the lower index; the diagonal goes.
void MergeQuad(int32_t first, int32_t& second) {
  AreaFields a, b;
  Records().getArea(first, a);
  Records().getArea(second, b);
  const std::vector<int32_t> t1 = ListValues(a.outline), t2 = ListValues(b.outline);
  if (t1.size() != 3 || t2.size() != 3) return;
  // t1: diagonal, later-section edge, lower connecting edge; t2: earlier-section edge, higher connecting edge, diagonal.
  const int32_t diagonal = t1[0], later = t1[1], lower = t1[2], earlier = t2[0], higher = t2[1];
  REFOBJ(later);
  REFOBJ(lower);
  int32_t outline = 0;
  for (const int32_t e : {lower, later, higher, earlier}) outline = LISPUSH(outline, e);
  int32_t old = b.outline;
  Records().updArea(second, b.type, outline, b.material);
  DELLIS(old);
  DELRECOBJ(diagonal);
  int32_t gone = first;
  DELFLCH(gone, 1);
}

void MergeFlatQuads(int32_t body) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(body, cls, type, act, rec);
  const std::vector<int32_t> sides = SideFaces(body);
  if (sides.size() < 2 || std::fabs(std::fabs(Dot(Normal(sides[0]), Normal(sides[1]))) - 1.0) > 1e-9) return;
  std::vector<int32_t> faces = ListValues(GETATT(body, 12));
  const size_t caps = faces.size() - sides.size();
  std::vector<int32_t> kept(faces.begin(), faces.begin() + static_cast<long>(caps));
  for (size_t k = 0; k + 1 < sides.size(); k += 2) {
    int32_t second = sides[k + 1];
    MergeQuad(sides[k], second);
    kept.push_back(second);
  }
  int32_t list = 0;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) list = LISPUSH(list, *it);
  int32_t oldFaces = GETATT(body, 12), oldFigures = GETATT(body, 11);
  DELLIS(oldFaces);
  DELLIS(oldFigures);
  PUTATT(body, 12, list);
  PUTATT(body, 11, FLCHFIGLIS(list));
}

}  // namespace

void PROFNEUDEF(const int32_t& record, int32_t& newRecord) {
  newRecord = 0;
  if (record <= 0) return;
  const Record r = Read(record);
  ProfileWork& work = ProfileWorkBlock();
  ProfileParBlock& par = work.par;
  par = Ao::ShapeWords(r.shape);
  int32_t path = 0;
  for (int32_t c = r.path, figure = 0; LISNEXT(c, figure) != 0;)
    if (const int32_t copy = DuplicateFigure(figure); copy > 0) path = LISPUSH(path, copy);
  REVLIS(path);
  for (int w = 0; w < 5; ++w) par[static_cast<size_t>(w)] = NewPoint(At(par[static_cast<size_t>(w)]));
  PROFPARAM();
  par[11] = 0;
  int32_t typeText = 0, nameText = 0;
  PR3NAMES(typeText, nameText);
  SweptRecord(r.layer, r.material, path, typeText, nameText, newRecord);
}

void PROFLOES(const int32_t& record, int32_t& list) {
  const Record r = Read(record);
  KernelManipulation& manip = CALLG.manip;
  const KernelManipulation saved = manip;
  manip.mode = 4;
  manip.orientation = 0;
  for (int i = 0; i < 16; ++i) manip.matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
  std::vector<int32_t> copies;
  // Tags left by the sweep are no copies.
  int32_t stamp = 0;
  PKTSETTAG(stamp, stamp);
  int32_t rings = r.rings, bodyLists = r.bodies, ring = 0, pair = 0;
  while (LISNEXT(bodyLists, pair) != 0 && LISNEXT(rings, ring) != 0) {
    for (const int32_t p : Ao::IntArray(ring, kProfileMaxEntries))
      if (p > 0) PKTSETTAG(p, 0);
    for (int32_t c = pair, body = 0; LISNEXT(c, body) != 0;) {
      if (body <= 0) continue;
      int32_t zero = 0;
      IDXSETTAG(zero, zero);
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(body, cls, type, act, rec);
      const int32_t copy = KOPELE(body, cls, type, rec);
      if (copy <= 0) continue;
      list = LISPUSH(list, copy);
      copies.push_back(copy);
    }
  }
  manip = saved;
  for (const int32_t copy : copies) MergeFlatQuads(copy);
}

void PROFUPD(const int32_t& record, const int32_t& path, int32_t& newRecord) {
  newRecord = 0;
  if (record <= 0) return;
  const Record r = Read(record);
  ProfileWork& work = ProfileWorkBlock();
  ProfileParBlock par = Ao::ShapeWords(r.shape);
  // The base and the start cap move with the path's start, the end cap with its end.
  const V dS = Sub(At(FirstPoint(path)), At(FirstPoint(r.path)));
  const V dE = Sub(At(LastPoint(path)), At(LastPoint(r.path)));
  for (int w = 0; w < 5; ++w) par[static_cast<size_t>(w)] = NewPoint(Add(At(par[static_cast<size_t>(w)]), w < 4 ? dS : dE));
  work.section = SectionOf(r.section);
  work.par = par;
  const int32_t type = r.type > 0 ? MEMCOPYTEXT(r.type) : 0;
  const int32_t name = r.name > 0 ? MEMCOPYTEXT(r.name) : 0;
  SweptRecord(r.layer, r.material, path, type, name, newRecord);
}

void PROFABSCHL(const int32_t& record, const int32_t& end, const int32_t& first, const int32_t& second,
                int32_t& pairs) {
  pairs = 0;
  if (record <= 0) return;
  const Record r = Read(record);
  const ProfileParBlock par = Ao::ShapeWords(r.shape);
  const bool atStart = end == 1;
  const int32_t pathEnd = atStart ? FirstPoint(r.path) : LastPoint(r.path);
  const int32_t closure = par[(atStart ? kProfParStartCap : kProfParEndCap) - 1];
  if (pathEnd <= 0 || closure <= 0) return;
  const auto replace = [&pairs](int32_t point, int32_t replacement) {
    pairs = LISPUSH(pairs, replacement);
    pairs = LISPUSH(pairs, point);
  };
  if (first <= 0) {
    if (PKTGLEICH(pathEnd, closure) != 0) return;
    replace(closure, NewPoint(At(pathEnd)));
    return;
  }
  replace(pathEnd, first);
  replace(closure, second);
  if (!atStart) return;
  const V o = At(par[kProfParOrigin - 1]), p = At(first);
  replace(par[kProfParOrigin - 1], NewPoint(p));
  replace(par[kProfParXPoint - 1], NewPoint(Add(p, Sub(At(par[kProfParXPoint - 1]), o))));
  replace(par[kProfParYPoint - 1], NewPoint(Add(p, Sub(At(par[kProfParYPoint - 1]), o))));
}

namespace {

bool SamePlace(const V& a, const V& b) {
  return std::abs(a[0] - b[0]) < kPlaneTolerance && std::abs(a[1] - b[1]) < kPlaneTolerance &&
         std::abs(a[2] - b[2]) < kPlaneTolerance;
}

}  // namespace

void PROFTEIL(const int32_t& record, const int32_t& path, const double* direction, int32_t& newRecord) {
  newRecord = 0;
  if (record <= 0 || path <= 0) return;
  const Record r = Read(record);
  ProfileWork& work = ProfileWorkBlock();
  ProfileParBlock par = Ao::ShapeWords(r.shape);
  const V o = At(par[0]), x = At(par[1]), y = At(par[2]), start = At(par[3]), end = At(par[4]);
  const V first = At(FirstPoint(path)), last = At(LastPoint(path));
  const V d{direction[0], direction[1], direction[2]};
  par[0] = NewPoint(first);
  par[1] = NewPoint(Add(first, Sub(x, o)));
  par[2] = NewPoint(Add(first, Sub(y, o)));
  // An end the cut made is closed along the cut line; an old end keeps its cap.
  par[3] = NewPoint(SamePlace(first, o) ? start : Add(first, d));
  par[4] = NewPoint(SamePlace(last, At(LastPoint(r.path))) ? end : Add(last, d));
  work.section = SectionOf(r.section);
  work.par = par;
  const int32_t type = r.type > 0 ? MEMCOPYTEXT(r.type) : 0;
  const int32_t name = r.name > 0 ? MEMCOPYTEXT(r.name) : 0;
  SweptRecord(r.layer, r.material, path, type, name, newRecord);
}

void PROFSCHN(const int32_t& profile, const int32_t& mode, int32_t& pieces) {
  pieces = 0;
  const int32_t record = ReadObj(profile).rec;
  // The cut line's direction across the picture, in the world.
  const CutWork& w = CutTable();
  const double dx = w.slx[1] - w.slx[0], dy = w.sly[1] - w.sly[0], l = std::hypot(dx, dy);
  V o{}, q{};
  ANSWELT(0.0, 0.0, 0.0, o[0], o[1], o[2]);
  ANSWELT(l > 0.0 ? -dy / l : 0.0, l > 0.0 ? dx / l : 1.0, 0.0, q[0], q[1], q[2]);
  const V d = Unit(Sub(q, o));
  int32_t sideMinus = 0, sidePlus = 0;
  POLYKETTEN(mode, sideMinus, sidePlus);
  for (int32_t* side : {&sideMinus, &sidePlus}) {
    while (*side > 0) {
      int32_t chain = 0;
      *side = LISPOP(*side, chain);
      // The piece's own figures become the new profile's path.
      const int32_t path = CHAINCOPY(chain);
      int32_t newRecord = 0, obj = 0;
      PROFTEIL(record, path, d.data(), newRecord);
      if (newRecord <= 0) continue;
      NEWOBJ(obj, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, newRecord);
      pieces = LISPUSH(pieces, obj);
    }
  }
  REVLIS(pieces);
}

void InstallProfileCut() { SetProfileCut(PROFSCHN); }
