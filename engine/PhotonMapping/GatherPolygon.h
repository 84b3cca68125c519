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
