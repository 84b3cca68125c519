#include "geom/Umriss.h"

#include <cmath>

#include "geom/Trafo3D.h"

namespace {

bool StartsContour(int32_t kind) { return kind == 14 || kind == 15; }

}  // namespace

int32_t Umriss::Iterator::NextRegion(Punkt3D& point, int32_t& kind) {
  if (index_ >= outline_->count) return 0;
  const Item& item = outline_->items[static_cast<size_t>(index_++)];
  kind = item.kind;
  point = item.point;
  return StartsContour(kind) ? 1 : 0;
}

int32_t Umriss::Iterator::NextContour2D(Vektor2& start, int32_t& kind) {
  if (index_ >= outline_->count) return 0;
  Punkt3D p;
  const int32_t r = NextRegion(p, kind);
  start = Vektor2(p.x, p.y);
  return r;
}

int32_t Umriss::Iterator::NextLine(int32_t& kind) {
  if (index_ >= outline_->count) return 0;
  kind = outline_->items[static_cast<size_t>(index_)].kind;
  if (kind != 1) return 0;
  ++index_;
  return 1;
}

void Umriss::Iterator::GetPoint(Punkt3D& point) {
  if (index_ > 0) point = outline_->items[static_cast<size_t>(index_ - 1)].point;
}

void Umriss::Iterator::GetEnd2D(Vektor2& end) {
  if (index_ > 0) {
    const Punkt3D& p = outline_->items[static_cast<size_t>(index_ - 1)].point;
    end = Vektor2(p.x, p.y);
  }
}

int32_t Umriss::Iterator::Seek(int32_t position) {
  if (position < 0 || position > outline_->count) return 0;
  if (position < outline_->count && !StartsContour(outline_->items[static_cast<size_t>(position)].kind)) return 0;
  index_ = position;
  return 1;
}

int32_t Umriss::Iterator::AtContourStart() const {
  return index_ < outline_->count && StartsContour(outline_->items[static_cast<size_t>(index_)].kind) ? 1 : 0;
}

void Umriss::Iterator::TransformAll(const Trafo3D& m) { outline_->Transform(0, m); }

void Umriss::Transform(int32_t from, const Trafo3D& m) {
  for (int32_t i = from; i < count; ++i) {
    Punkt3D& p = items[static_cast<size_t>(i)].point;
    Punkt3D out;
    m.TransformPunkt(p, out);
    if (std::fabs(out.z) < 1e-6) out.z = 0.0;
    p = out;
  }
}
