#pragma once

#include <cstdint>
#include <vector>

// Points and figures made by the input back-ends. Every figure takes one
// reference on each of its points; a point made here keeps the reference it
// was made with until its maker ends, so a point no figure took goes again.

class FreshPoints {
 public:
  FreshPoints() = default;
  FreshPoints(const FreshPoints&) = delete;
  FreshPoints& operator=(const FreshPoints&) = delete;
  ~FreshPoints();
  // A new point in view coordinates.
  int32_t New(double x, double y, double z);

 private:
  std::vector<int32_t> made_;
};

// A figure of the kind on the points, each taking one more reference; its
// object number (0 when the records cannot make the kind).
int32_t MakeFig(int32_t kind, int32_t pen, int32_t lineType, const int32_t* points, int32_t n);
int32_t MakeLine(int32_t pen, int32_t lineType, int32_t a, int32_t b);
