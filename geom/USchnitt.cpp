#include "geom/USchnitt.h"

#include <algorithm>

int32_t USchnitt::Run() {
  if (!iter_.FirstPoint(prevPt_)) return 0;
  prevCode_ = Compare(prevPt_);
  int32_t kind = 0;
  while (iter_.NextLine(kind)) {
    if (kind != 1) break;
    iter_.GetPoint(curPt_);
    curCode_ = Compare(curPt_);
    Crossing();
    prevPt_ = curPt_;
    prevCode_ = curCode_;
  }
  return 1;
}

int32_t USchnittZ::Compare(const Punkt3D& point) {
  if (point.z > level_) return 1;
  return point.z < level_ ? -1 : 0;
}

void USchnittZ::Crossing() {
  const int32_t s = prevCode_ + curCode_;
  if (s == 1) {
    const Punkt3D& on = prevCode_ == 0 ? prevPt_ : curPt_;
    results_.emplace_back(on.x, on.y);
  } else if (s == 0 && prevCode_ != 0) {
    const double f = (level_ - prevPt_.z) / (curPt_.z - prevPt_.z);
    const double x = prevPt_.x == curPt_.x ? prevPt_.x : prevPt_.x + f * (curPt_.x - prevPt_.x);
    const double y = prevPt_.y == curPt_.y ? prevPt_.y : prevPt_.y + f * (curPt_.y - prevPt_.y);
    results_.emplace_back(x, y);
  }
}

int32_t USchnittZ::Cut(double z) {
  results_.clear();
  level_ = z;
  if (Run() == 0) return 0;
  if (!results_.empty()) {
    double xmin = results_[0].x, xmax = xmin, ymin = results_[0].y, ymax = ymin;
    for (const Vektor2& p : results_) {
      xmin = std::min(xmin, p.x);
      xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    }
    const bool byX = xmax - xmin > ymax - ymin;
    std::stable_sort(results_.begin(), results_.end(),
                     [byX](const Vektor2& a, const Vektor2& b) { return byX ? a.x < b.x : a.y < b.y; });
  }
  return 1;
}
