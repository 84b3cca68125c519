#pragma once

// What the profile element's tests share: paths of lines, section tables of
// contours, the shape parameters of the profile dialog, and a profile made
// from them as the profile input makes it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/SlotPaths.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/profile_sweep.h"
#include "model/AoProfil.h"
#include "model/ModelObjectEnv.h"
#include "model/ProfilModule.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace profiletest {

using P2 = std::array<double, 2>;
using P3 = std::array<double, 3>;

struct Contour {
  std::vector<P2> points;
  bool closed = true;
};

// Section entries: the points, the closing entry of a closed contour, the separator.
inline std::vector<ProfileSectionEntry> Section(const std::vector<Contour>& contours) {
  std::vector<ProfileSectionEntry> table;
  for (const Contour& c : contours) {
    const int first = static_cast<int>(table.size()) + 1;
    for (const P2& p : c.points) table.push_back({-static_cast<double>(table.size() + 1), p[0], p[1]});
    if (c.closed) table.push_back({static_cast<double>(first), c.points[0][0], c.points[0][1]});
    table.push_back({0.0, 0.0, 0.0});
  }
  return table;
}

inline Contour Rect(double x0, double y0, double x1, double y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true};
}

// Lines through the points, in path order; a path ending on its start closes on its first point.
inline int32_t Path(const std::vector<P3>& pts) {
  std::vector<int32_t> numbers;
  for (const P3& p : pts) numbers.push_back(PktMemNew(p[0], p[1], p[2]));
  if (pts.size() > 2 && pts.front() == pts.back()) {
    PKTLOES(numbers.back());
    numbers.back() = numbers.front();
    PKTREF(numbers.front());
  }
  int32_t list = 0;
  for (size_t i = pts.size() - 1; i > 0; --i) {
    const int32_t ends[2] = {numbers[i - 1], numbers[i]};
    PKTREF(ends[0]);
    PKTREF(ends[1]);
    list = LISPUSH(list, Records().putLine(1, 1, ends));
  }
  for (const int32_t n : numbers) PKTLOES(n);
  return list;
}

// The profile dialog's values: pens and line types, the solid switch, no
// rotation, scale 1 unless given.
inline void ShapeParameters(RecordingServices& services, int32_t solid, double rotEnd = 0.0, double scaleEnd = 1.0) {
  services.intParams = {{7, 3}, {16, 2}, {563, 4}, {564, 1}, {565, 5}, {566, 2}, {571, solid}, {572, 0}};
  services.doubleParams = {{557, 0.0}, {560, rotEnd}, {558, 1.0}, {561, scaleEnd}, {559, 1.0}, {562, scaleEnd}};
}

// A profile of the section along the path as the profile input makes it
// (view = world); its object number.
inline int32_t MakeProfile(const std::vector<ProfileSectionEntry>& section, int32_t path) {
  ProfileWork& work = ProfileWorkBlock();
  work = ProfileWork{};
  work.section = section;
  int32_t record = 0;
  PROFNEU(path, record);
  if (record <= 0) return 0;
  int32_t obj = 0;
  NEWOBJ(obj, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
  return obj;
}

struct Fields {
  int32_t layer = 0, material = 0, path = 0, rings = 0, bodies = 0, section = 0, shape = 0, number = 0,
          type = 0, name = 0;
};

inline Fields Read(int32_t obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  Fields f;
  GETPROFIL(rec, f.layer, f.material, f.path, f.rings, f.bodies, f.section, f.shape, f.number, f.type, f.name);
  return f;
}

inline int32_t RecordOf(int32_t obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  return rec;
}

inline std::vector<int32_t> Bodies(const Fields& f) {
  std::vector<int32_t> all;
  for (const int32_t list : ListValues(f.bodies))
    for (const int32_t b : ListValues(list)) all.push_back(b);
  return all;
}

}  // namespace profiletest
