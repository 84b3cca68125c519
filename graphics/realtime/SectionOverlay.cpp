#include "graphics/realtime/SectionOverlay.h"

#include "app/SlotPaths.h"
#include "geom/Umriss.h"
#include "geom/Vektor2.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/HSchnitt.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVBlock.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "params/ParamIds.h"
#include "store/BinFile.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

constexpr int32_t kMaxPoints = 100;
constexpr int32_t kPointRecordDoubles = 6;  // 48-byte kernel point records
constexpr int32_t kCopy = 13;
// The section settings (dialog "Schnitte").
constexpr int32_t kParSectionLineColour = 5079;
constexpr int32_t kParSectionLineType = 5080;
constexpr int32_t kParSectionHatchColour = 5491;
// Parameter 5031 of the perspective and the section view.
constexpr int32_t kPerspective = 6;
constexpr int32_t kSection = 7;

// What the cache was built for: the kernel's view matrix, kinds and depth
// limits and parameter 5031.
struct ViewKey {
  double matrix[16] = {};
  double limits[3] = {};
  int32_t kinds[4] = {};
  bool operator==(const ViewKey&) const = default;
};

ViewKey CurrentViewKey() {
  ViewKey k;
  GETANSMAT(k.matrix);
  GETANSGRENZ(k.kinds[0], k.limits[0], k.limits[1], k.limits[2]);
  GETANSMOD(k.kinds[1], k.kinds[2]);
  k.kinds[3] = DrawParInt(kParViewKind);
  return k;
}

struct Cache {
  ViewKey builtFor;
  int32_t enabled = 1;
  int32_t validity = -1;
  int32_t records = 0;
  std::unique_ptr<BinFile> file;
  double xs[kMaxPoints];
  double ys[kMaxPoints];
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// The file is removed with its object; a failed removal leaves a stray
// temporary file behind, nothing more.
void DropFile(Cache& c) {
  if (!c.file) return;
  const std::filesystem::path path = c.file->Path();
  c.file.reset();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void OpenFile(Cache& c) {
  std::string name;
  int fd = -1;
  if (!MakeTempFile("sft", name, fd)) return;
  auto file = std::make_unique<BinFile>(fd, name, "wb+", 1);
  if (!file->IsOpen()) {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    return;
  }
  file->SetDeleteOnClose(1);
  c.file = std::move(file);
}

struct P2 {
  double x, y;
};
using Loop = std::vector<P2>;

bool Near(const P2& a, const P2& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }

// The contours of the section outline as closed loops (the first point
// again at the end), the repeated points where chained segments meet taken
// out.
std::vector<Loop> SectionLoops() {
  std::vector<Loop> loops;
  const Umriss& s = HSchnitt::SectionOutline();
  for (int32_t i = 0; i < s.count; ++i) {
    const Umriss::Item& item = s.items[static_cast<size_t>(i)];
    if (item.kind == 15) loops.emplace_back();
    if (loops.empty()) continue;
    const P2 p{item.point.x, item.point.y};
    if (loops.back().empty() || !Near(loops.back().back(), p)) loops.back().push_back(p);
  }
  std::vector<Loop> closed;
  for (Loop& l : loops) {
    if (l.size() > 1 && Near(l.front(), l.back())) l.pop_back();
    if (l.size() < 3) continue;
    l.push_back(l.front());
    closed.push_back(std::move(l));
  }
  return closed;
}

bool Inside(const Loop& loop, const P2& p) {
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const P2& a = loop[i];
    const P2& b = loop[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The caps of an element at the view's section plane, written through
// WriteSectionArea: a polygon for each outer contour, the holes joined to
// the contour that holds them by a bridge there and back whose edges are
// not drawn.
class HSchnittSection : public HSchnitt {
 public:
  using HSchnitt::HSchnitt;
  void AddOuter() override {
    outers.clear();
    codes.clear();
    for (Loop& l : SectionLoops()) {
      codes.emplace_back(l.size(), 1);
      outers.push_back(std::move(l));
    }
  }
  void AddInner() override {
    for (Loop& hole : SectionLoops()) Join(hole);
  }
  void Finish() override {
    const int32_t projection = visitor ? visitor->View().projection : 0;
    for (size_t k = 0; k < outers.size(); ++k) {
      const Loop& l = outers[k];
      std::vector<double> points(l.size() * kPointRecordDoubles, 0.0);
      for (size_t i = 0; i < l.size(); ++i) {
        double x = l[i].x, y = l[i].y, z = plane;
        if (projection != 0) PROJPKT(x, y, z);
        points[i * kPointRecordDoubles] = x;
        points[i * kPointRecordDoubles + 1] = y;
      }
      const int32_t n = static_cast<int32_t>(l.size());
      WriteSectionArea(points.data(), codes[k].data(), n);
    }
  }
  double plane = 0;

 protected:
  // Only the cap at the section plane is asked for.
  void CutLimits(double& low, double& high) const override { low = high = plane; }

 private:
  void Join(const Loop& hole) {
    for (size_t k = 0; k < outers.size(); ++k) {
      Loop& o = outers[k];
      if (!Inside(o, hole.front())) continue;
      // The nearest pair of points, the closing points left out.
      size_t bi = 0, bj = 0;
      double best = 1e300;
      for (size_t i = 0; i + 1 < o.size(); ++i)
        for (size_t j = 0; j + 1 < hole.size(); ++j) {
          const double d = std::hypot(o[i].x - hole[j].x, o[i].y - hole[j].y);
          if (d < best) best = d, bi = i, bj = j;
        }
      Loop joined(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(bi) + 1);
      std::vector<int32_t> code(codes[k].begin(), codes[k].begin() + static_cast<std::ptrdiff_t>(bi) + 1);
      code.back() = 0;  // the bridge in
      const size_t m = hole.size() - 1;
      for (size_t s = 0; s <= m; ++s) {
        joined.push_back(hole[(bj + s) % m]);
        code.push_back(s == m ? 0 : 1);  // the bridge out
      }
      joined.insert(joined.end(), o.begin() + static_cast<std::ptrdiff_t>(bi), o.end());
      code.insert(code.end(), codes[k].begin() + static_cast<std::ptrdiff_t>(bi), codes[k].end());
      o = std::move(joined);
      codes[k] = std::move(code);
      return;
    }
  }
  std::vector<Loop> outers;
  std::vector<std::vector<int32_t>> codes;
};

// The faces' depth range in view coordinates, to tell whether the element
// reaches through the plane.
bool CrossesPlane(VisitorView& v, const int32_t* faceLists, int32_t count, double plane) {
  Umriss& faces = HSchnitt::FaceOutline();
  faces.Clear();
  for (int32_t i = 0; i < count; ++i) AddFaceContours(faces, faceLists[i]);
  if (v.transformKind != 0) faces.Transform(0, v.combined);
  double zmin = 1e300, zmax = -1e300;
  for (int32_t i = 0; i < faces.count; ++i) {
    zmin = std::min(zmin, faces.items[static_cast<size_t>(i)].point.z);
    zmax = std::max(zmax, faces.items[static_cast<size_t>(i)].point.z);
  }
  return zmin < plane - 1e-6 && zmax > plane + 1e-6;
}

}  // namespace

void SFLCREATE(VisitorView& view, const int32_t* faceLists, int32_t count, int32_t, int32_t, int32_t openings) {
  const double plane = view.View().projection == 1 ? 0.0 : view.View().depthHigh;
  if (!CrossesPlane(view, faceLists, count, plane)) return;
  HSchnittSection caps(&view);
  caps.plane = plane;
  caps.Process(4, faceLists, count, openings);
}

void WriteSectionArea(const double* points, const int32_t* codes, const int32_t& count) {
  Cache& c = TheCache();
  if (!c.file) return;
  const int32_t n = std::clamp(count, 0, kMaxPoints);
  c.file->WriteInt(n);
  for (int32_t i = 0; i < n; ++i) {
    c.file->WriteDouble(points[i * kPointRecordDoubles]);
    c.file->WriteDouble(points[i * kPointRecordDoubles + 1]);
    c.file->WriteShort(static_cast<int16_t>(codes[i] & 0xFFFF));
  }
  ++c.records;
}

void BuildSectionCache() {
  Cache& c = TheCache();
  if (c.enabled == 0) return;
  // A changed view empties the cache, whichever way the view was changed.
  const ViewKey key = CurrentViewKey();
  if (c.validity > 0 && !(key == c.builtFor)) RewindSectionCache();
  if (c.validity > 0) return;
  c.builtFor = key;
  if (!c.file) OpenFile(c);
  const int32_t kind = key.kinds[3];
  if ((kind == kPerspective || kind == kSection) && c.file) {
    try {
      VisitorSFlaechenCreate visitor;
      visitor.VisitList(GETOBJLIS(), 0);
    } catch (const BinFile::Error&) {
      // A file that cannot be written (a full disk) caches nothing; the
      // next change of the view tries again.
      DropFile(c);
      c.records = 0;
    }
  }
  c.validity = 1;
}

void DrawSectionCache(GraphikOutput& o) {
  Cache& c = TheCache();
  if (c.enabled == 0 || !c.file) return;
  o.SetLineColour(DrawParInt(kParSectionLineColour));
  o.SetDrawMode(kCopy);
  o.SetLineType(DrawParInt(kParSectionLineType));
  o.SetFillColour(DrawParInt(kParSectionHatchColour));
  try {
    BinFile& f = *c.file;
    f.Rewind();
    for (int32_t r = 0; r < c.records; ++r) {
      const int32_t n = std::clamp(f.ReadInt(), 0, kMaxPoints);
      for (int32_t i = 0; i < n; ++i) {
        c.xs[i] = f.ReadDouble();
        c.ys[i] = f.ReadDouble();
        f.ReadShort();
      }
      if (n >= 3) o.FillPolygonXY(c.xs, c.ys, n, 0);
    }
    o.SetFillColour(DrawParInt(kParSectionLineColour));
    f.Rewind();
    for (int32_t r = 0; r < c.records; ++r) {
      const int32_t n = std::clamp(f.ReadInt(), 0, kMaxPoints);
      double px = 0, py = 0;
      int previousCode = 0;
      for (int32_t i = 0; i < n; ++i) {
        const double x = f.ReadDouble(), y = f.ReadDouble();
        const int code = static_cast<int16_t>(f.ReadShort());
        if (i > 0 && previousCode > 0) o.DrawLine(px, py, x, y);
        px = x;
        py = y;
        previousCode = code;
      }
    }
  } catch (const BinFile::Error&) {
    // A file that cannot be read back is thrown away and made again.
    DropFile(c);
    c.validity = -1;
    c.records = 0;
  }
}

void ResetSectionCache(int32_t discard) {
  Cache& c = TheCache();
  c.records = 0;
  if (discard != 0) {
    c.validity = -1;
    DropFile(c);
    return;
  }
  c.validity = 0;
  if (c.file) c.file->Rewind();
}

void RewindSectionCache() { ResetSectionCache(0); }

void EnableSectionOverlay(int32_t on) { TheCache().enabled = on; }

SectionCacheState SectionCacheInfo() {
  const Cache& c = TheCache();
  SectionCacheState s;
  s.enabled = c.enabled;
  s.validity = c.validity;
  s.records = c.records;
  if (c.file) s.path = c.file->Path().string();
  return s;
}

VisitorSFlaechenCreate::VisitorSFlaechenCreate() { LoadViewMatrices(); }

void VisitorSFlaechenCreate::Body(int32_t edgeList, int32_t faceList, int32_t material, int32_t openings) {
  if (BlockInView(&edgeList, 1) == 0) return;
  SFLCREATE(*this, &faceList, 1, material, 1, openings);
}

void VisitorSFlaechenCreate::VisitVoll(Ao::Voll& o) { Body(o.edgeList, o.faceList, o.material, o.attachedList); }
void VisitorSFlaechenCreate::VisitDach(Ao::Dach& o) { Body(o.edgeList, o.faceList, o.material, o.attachedList); }
void VisitorSFlaechenCreate::VisitWand3(Ao::Wand3& o) { Body(o.edgeList, o.faceList, o.material, o.attachedList); }
void VisitorSFlaechenCreate::VisitEFl(Ao::EFl& o) { Body(o.edgeList, o.faceList, o.material, o.attachedList); }
void VisitorSFlaechenCreate::VisitNetz(Ao::Netz& o) { Body(o.edgeList, o.faceList, 0, o.attachedList); }

void VisitorSFlaechenCreate::VisitWand(Ao::Wand& o) {
  if (BlockInView(o.edges, Ao::Wand::kLists) == 0) return;
  SFLCREATE(*this, o.faces, Ao::Wand::kLists, o.material, 1, o.attachedList);
}

void VisitorSFlaechenCreate::VisitProfil(Ao::Profil& o) {
  for (int32_t cursor = o.bodyLists, list = 0; LISNEXT(cursor, list) != 0;) VisitList(list, 0);
}

void VisitorSFlaechenCreate::VisitMZug(Ao::OTyp& o) { VisitList(static_cast<Ao::MZug&>(o).wallList, 0); }

void VisitorSFlaechenCreate::VisitVBlock(Ao::OTyp& o) { VisitList(static_cast<Ao::VBlock&>(o).members, 0); }
