#include "geom/USchnitt.h"

#include "geom/UmrissIterator.h"

#include <algorithm>
#include <cmath>

namespace {

Vektor2 results[USchnitt::kMaxResults];
int32_t resultCount = 0;

// The cross product (b.y - a.y)(p.x - a.x) - (b.x - a.x)(p.y - a.y):
// positive where a counter-clockwise arc from a to b runs.
double SideOfLine2D(double px, double py, const Punkt3D& a, const Punkt3D& b) {
  return (b.y - a.y) * (px - a.x) - (b.x - a.x) * (py - a.y);
}

int SideOf(double v, double cut) { return v > cut ? 1 : v < cut ? -1 : 0; }

}  // namespace

void USchnitt::ResetResults() { resultCount = 0; }

void USchnitt::AddResult(const Vektor2& p) {
  if (resultCount < kMaxResults) results[resultCount++] = p;
}

void USchnitt::GetResults(Vektor2*& array, int32_t& count) {
  array = results;
  count = resultCount;
}

void USchnitt::KeepResults(int32_t count) {
  if (count >= 0 && count < resultCount) resultCount = count;
}

void USchnitt::SortResults(int (*compare)(const Vektor2&, const Vektor2&)) {
  std::sort(results, results + resultCount, [compare](const Vektor2& a, const Vektor2& b) { return compare(a, b) < 0; });
}

int USchnitt::CompareX(const Vektor2& a, const Vektor2& b) { return a.x < b.x ? -1 : a.x > b.x ? 1 : 0; }

int USchnitt::CompareY(const Vektor2& a, const Vektor2& b) { return a.y < b.y ? -1 : a.y > b.y ? 1 : 0; }

int32_t USchnitt::WalkContour() {
  int32_t kind = 0;
  if (iterator->NextRegion(previous, kind) == 0) return 0;
  previousSide = Side(previous);
  while (iterator->NextLine(kind) == 1) {
    switch (kind) {
      case 1:
        iterator->GetPoint(current);
        currentSide = Side(current);
        OnLine();
        break;
      case 2:
      case 4:
        iterator->GetArc(current, extra[0]);
        currentSide = Side(current);
        OnArc(kind == 2 ? 1 : 0);
        break;
      case 8:
        iterator->GetCurve(current, extra[0], extra[1], extra[2]);
        currentSide = Side(current);
        break;
      default:
        break;
    }
    previous = current;
    previousSide = currentSide;
  }
  return 1;
}

void USchnittScanline::Cut(double y) {
  iterator->Reset();
  ResetResults();
  cut = Punkt3D(0.0, y, 0.0);
  while (WalkContour() != 0) {
  }
  SortResults(CompareX);
}

int32_t USchnittScanline::Side(const Punkt3D& p) { return SideOf(p.y, cut.y); }

void USchnittScanline::OnLine() {
  const int32_t s = previousSide + currentSide;
  const double y = cut.y;
  if (s == 0 && previousSide != 0) {
    const double x = previous.x == current.x
                         ? previous.x
                         : previous.x + (current.x - previous.x) * (y - previous.y) / (current.y - previous.y);
    AddResult({x, y});
  } else if (s == 1) {
    AddResult({previousSide == 0 ? previous.x : current.x, y});
  }
}

void USchnittScanline::OnArc(int32_t ccw) {
  const Punkt3D& a = extra[0];
  const double y = cut.y;
  const double r2 = (a.x - previous.x) * (a.x - previous.x) + (a.y - previous.y) * (a.y - previous.y);
  const double d = a.y - y;
  if (r2 < d * d) return;
  const double h = std::sqrt(r2 - d * d);
  double x1 = a.x - h, x2 = a.x + h;
  if (previousSide == 0) {
    if (std::fabs(x2 - previous.x) < std::fabs(x1 - previous.x)) std::swap(x1, x2);
  } else if (currentSide == 0) {
    if (std::fabs(x1 - current.x) < std::fabs(x2 - current.x)) std::swap(x1, x2);
  }
  const auto onArc = [&](double x) {
    const double g = SideOfLine2D(x, y, previous, current);
    return ccw ? g > 0 : g < 0;
  };
  if (previousSide != 0 ? onArc(x1) : (ccw ? previous.x > a.x : previous.x < a.x)) AddResult({x1, y});
  if (currentSide != 0 ? onArc(x2) : (ccw ? current.x < a.x : current.x > a.x)) AddResult({x2, y});
}

int32_t USchnittZ::Cut(double z) {
  ResetResults();
  cut = Punkt3D(0.0, 0.0, z);
  if (WalkContour() == 0) return 0;
  if (resultCount > 0) {
    double xlo = results[0].x, xhi = xlo, ylo = results[0].y, yhi = ylo;
    for (int32_t i = 1; i < resultCount; ++i) {
      xlo = std::min(xlo, results[i].x);
      xhi = std::max(xhi, results[i].x);
      ylo = std::min(ylo, results[i].y);
      yhi = std::max(yhi, results[i].y);
    }
    SortResults(xhi - xlo > yhi - ylo ? CompareX : CompareY);
  }
  return 1;
}

int32_t USchnittZ::Side(const Punkt3D& p) { return SideOf(p.z, cut.z); }

void USchnittZ::OnLine() {
  const int32_t s = previousSide + currentSide;
  const double z = cut.z;
  if (s == 1) {
    const Punkt3D& on = previousSide == 0 ? previous : current;
    AddResult({on.x, on.y});
  } else if (s == 0 && previousSide != 0) {
    const double f = (z - previous.z) / (current.z - previous.z);
    const double x = previous.x == current.x ? previous.x : previous.x + f * (current.x - previous.x);
    const double y = previous.y == current.y ? previous.y : previous.y + f * (current.y - previous.y);
    AddResult({x, y});
  }
}
