#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

// Shared tolerances of the value types of plane and space geometry.
inline constexpr double kKoordTol = 1e-6;    // equality, zero and inside tests
inline constexpr double kSchnittTol = 1e-12; // parallel and collinear decisions

// Tolerance tests: 1 for true, 0 for false; the comparison is strict.
// Inline: the solvers call them in their innermost loops.
inline int NearlyEqual(const double& a, const double& b) { return std::fabs(a - b) < kKoordTol ? 1 : 0; }
inline int IsZero(const double& x) { return std::fabs(x) < kKoordTol ? 1 : 0; }

// Kernel-callable forms (every argument by reference, integer result).
inline int32_t GLEICH(const double& a, const double& b) { return NearlyEqual(a, b); }
inline int32_t XYGLEICH(const double& x1, const double& y1, const double& x2, const double& y2) {
  return NearlyEqual(x1, x2) && NearlyEqual(y1, y2) ? 1 : 0;
}

// A point or vector in space. A plain value: embedded in records and copied
// byte for byte, so it must never get a virtual table.
struct Punkt3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr Punkt3D() = default;
  constexpr Punkt3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
  // Point n of the kernel point store.
  explicit Punkt3D(int32_t n) { LoadPkt(n); }

  void Set(double px, double py, double pz) {
    x = px;
    y = py;
    z = pz;
  }
  void LoadPkt(int32_t n);

  bool operator==(const Punkt3D& o) const { return x == o.x && y == o.y && z == o.z; }

  int IsEqualTol(const Punkt3D& o) const;
  int IsNear(Punkt3D o) const { return IsEqualTol(o); }
  int IsEqualTol2D(const Punkt3D& o) const;

  Punkt3D& operator+=(const Punkt3D& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  Punkt3D& operator-=(const Punkt3D& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  Punkt3D& operator*=(double f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
  }
  // No guard against 0: callers divide by lengths they have tested.
  Punkt3D& operator/=(double f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
  }
  Punkt3D operator+(const Punkt3D& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Punkt3D operator-(const Punkt3D& v) const { return {x - v.x, y - v.y, z - v.z}; }
  Punkt3D operator*(double f) const { return {x * f, y * f, z * f}; }
  Punkt3D operator/(double f) const { return {x / f, y / f, z / f}; }
  Punkt3D Negated() const { return {-x, -y, -z}; }

  double Length() const;
  double LengthSq() const { return x * x + y * y + z * z; }
  // A zero vector stays (0, 0, 0) here, unlike NormalizePunkt3D.
  Punkt3D& Normalize();
  void Swap(Punkt3D& o);
};

static_assert(sizeof(Punkt3D) == 24);
static_assert(std::is_standard_layout_v<Punkt3D> && std::is_trivially_copyable_v<Punkt3D>);

extern const Punkt3D NullPunkt3D;

Punkt3D operator*(double f, const Punkt3D& v);
double Distance(const Punkt3D& a, const Punkt3D& b);
double DistPunkt3D(const Punkt3D& a, const Punkt3D& b);
double DistanceSq(const Punkt3D& a, const Punkt3D& b);
double Distance2D(const Punkt3D& a, const Punkt3D& b);
Punkt3D Cross(const Punkt3D& a, const Punkt3D& b);
// The scalar product.
inline double Dot(const Punkt3D& a, const Punkt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
void CrossPunkt3D(const Punkt3D& a, const Punkt3D& b, Punkt3D& out);
void NormalOf3Punkte(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, Punkt3D& out);
int PunkteEqualTol(Punkt3D a, Punkt3D b);
double LengthPunkt3D(const Punkt3D& p);
// A vector of length 0 becomes (1, 0, 0).
void NormalizePunkt3D(Punkt3D& p);

// Loose coordinates: points as x1, y1, (z1,) x2, y2, (z2,).
double DistSq2D(double x1, double y1, double x2, double y2);
double Dist2D(double x1, double y1, double x2, double y2);
double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2);
void Normalize2D(double dx, double dy, double& ox, double& oy);
void Normalize3D(double dx, double dy, double dz, double& ox, double& oy, double& oz);
void Normalize3DInPlace(double& x, double& y, double& z);
void UnitDir2D(double x1, double y1, double x2, double y2, double& dx, double& dy);
void UnitDir3D(double x1, double y1, double z1, double x2, double y2, double z2, double& dx,
               double& dy, double& dz);
void Cross3D(double ax, double ay, double az, double bx, double by, double bz, double& ox,
             double& oy, double& oz);
// Positive when p lies right of the directed line a->b, negative left.
double SideOfLine2D(double px, double py, double ax, double ay, double bx, double by);
double SignedDistToLine2D(double px, double py, double ax, double ay, double bx, double by);
// Only x and y of the three points are used; the border widened by 1e-6 is inside.
int InBox2D(const Punkt3D& p, const Punkt3D& c1, const Punkt3D& c2);

template <class T>
void SwapPtr(T*& a, T*& b) {
  T* t = a;
  a = b;
  b = t;
}
void SwapDouble(double& a, double& b);
void SwapPunkt2D(double& ax, double& ay, double& bx, double& by);

// Intersections: 1 crossing, 0 none (parallel or degenerate), -1 collinear.
int IntersectLines2D(double x1, double y1, double z1, double x2, double y2, double z2,
                     double qx1, double qy1, double qx2, double qy2, double& ox, double& oy,
                     double& oz);
int IntersectLines3D(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& q1, const Punkt3D& q2,
                     Punkt3D& out);
// q1 and q2 are plan points: their z is not used.
int IntersectSegments2D(const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& q1,
                        const Punkt3D& q2, Punkt3D& out);
int ProjectToBisector2D(const Punkt3D& a, const Punkt3D& b, Punkt3D& c);
