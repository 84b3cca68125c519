#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The part of a texel's tangent plane that its gathering may use: a
// star-shaped polygon around the gathering point whose radius along each of
// n even directions ends at the first wall a feeler met.
namespace dadozur {

class GatherPolygon {
public:
    struct Edge {
        double a, b, c; // inside when a x + b y > c
    };

    explicit GatherPolygon(int32_t n = 32);

    int32_t size() const { return m_n; }
    void setCentre(double x, double y)
    {
        m_centre[0] = x;
        m_centre[1] = y;
    }
    double radius(int32_t k) const { return m_radii[static_cast<size_t>(k)]; }
    void setRadius(int32_t k, double r) { m_radii[static_cast<size_t>(k)] = r; }

    // radius i+1 ... j-1 := value
    void fillOpen(int32_t i, int32_t j, double value);
    void clampRadii(double value);
    void vertex(int32_t k, double& x, double& y) const;
    void computeEdges();
    const Edge& edge(int32_t k) const { return m_edges[static_cast<size_t>(k)]; }

    // The ray number at a plane point's angle around the centre:
    // trunc(n + n theta / 2 pi + shift) mod n.
    int32_t rayAt(double x, double y, double shift) const;
    // Inside the sector's edge (edges must be computed).
    bool contains(double x, double y) const;

    // A regular n-gon of the radius around the origin, edges computed.
    void makeRegular(double r);

private:
    int32_t m_n;
    double m_centre[2] = {0.0, 0.0};
    std::vector<double> m_radii;
    std::vector<Edge> m_edges;
};

} // namespace dadozur

#include "Vexa/Types.h"

#include <functional>

namespace dadozur {

struct FeelerSample {
    int32_t index = 0;
    Vec3d direction{0.0, 0.0, 0.0};
    double distance = 0.0;
    int32_t hitId = -1;
    double hit[2] = {0.0, 0.0};        // hit point in the plane
    double wallNormal[2] = {0.0, 0.0}; // in the plane, away from the centre
    bool backFacing = false;
};

// Casts the feelers of one gathering point and fills its polygon: 8 first,
// then more between neighbours that met different walls.
class GatherPolygonBuilder {
public:
    // A feeler from the origin along a unit world direction: the distance to
    // the first blocking surface (DBL_MAX for none), its id, its world normal
    // and facing.
    using Feeler = std::function<double(const Vec3d& origin, const Vec3d& direction, int32_t& hitId,
                                        Vec3d& normal, bool& backFacing)>;

    GatherPolygonBuilder(Feeler feeler, const Vec3d& t1, const Vec3d& t2, double maxRadius);

    // firstRadii: the 8 first distances, DBL_MAX for open rays and back faces.
    void build(GatherPolygon& polygon, double firstRadii[8], const Vec3d& origin);

    int64_t builds() const { return m_builds; }
    int64_t feelers() const { return m_feelers; }

private:
    void castFeeler(FeelerSample& sample, int32_t k);
    void refine(const FeelerSample& a, const FeelerSample& b);
    int32_t rayBetween(const FeelerSample& a, const FeelerSample& b, double x, double y, double shift) const;
    int32_t crossing(const FeelerSample& s, const FeelerSample& a, const FeelerSample& b, bool backward) const;
    void fillFromLine(const FeelerSample& a, const FeelerSample& b);

    Feeler m_feeler;
    Vec3d m_t1, m_t2;
    double m_radius;
    Vec3d m_origin{0.0, 0.0, 0.0};
    GatherPolygon* m_polygon = nullptr;
    int64_t m_builds = 0;
    int64_t m_feelers = 0;
};

} // namespace dadozur
