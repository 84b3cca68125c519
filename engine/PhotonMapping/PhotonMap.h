#pragma once

#include "PhotonMapping/GatherPolygon.h"
#include "Vexa/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

// The photons deposited on diffuse surfaces, balanced into a kd-tree in heap
// order, searched for the nearest ones around a point and turned into the
// irradiance of a light-map texel.
namespace dadozur {

class CubeDirectionGrid;

struct Photon {
    float position[3] = {0.0f, 0.0f, 0.0f};
    int16_t plane = -1; // kd-tree axis after balancing
    uint8_t theta = 0;  // travel direction, quantised
    uint8_t phi = 0;
    uint16_t normalCell = 0xFFFF; // direction-grid cell of the surface normal
    uint8_t depth = 0;            // bounces before it was stored
    uint8_t flag = 0;
    int32_t region = 0;
    float power[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(Photon) == 36, "photons are packed without gaps");

struct NearestPhotons {
    int32_t max = 0;
    int32_t found = 0;
    bool heapBuilt = false;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float normal[3] = {0.0f, 0.0f, 0.0f};
    int32_t region = -1; // -1 any
    std::vector<float> distance2;          // [0] is the search radius squared
    std::vector<const Photon*> photons;    // [0] unused
    int16_t minDepth = 0;
    int16_t maxDepth = 0x7FFF;

    void prepare(int32_t count);
};

struct PhotonEstimateParams {
    int32_t maxPhotons = 100;
    int32_t region = -1;
    double radius = 1.0;
    int16_t minDepth = 0;
    int16_t maxDepth = 0x7FFF;
    GatherPolygon polygon; // in the texel's tangent frame, centred at 0
};

// Bounds of plane points: maxima of x, x + y, y, y - x, -x, -x - y, -y, x - y.
struct TangentOctagon {
    int32_t count = 0;
    double support[8];
    TangentOctagon();
    void add(double x, double y);
    bool empty() const;
    // The integral of 1 - rho^2 / r^2 over the disc of radius r within the octagon.
    double kernelArea(double r) const;
};

class PhotonMap {
public:
    PhotonMap(int32_t maxPhotons, const CubeDirectionGrid* grid);
    PhotonMap(const PhotonMap&) = delete;
    PhotonMap& operator=(const PhotonMap&) = delete;

    // A photon beyond the capacity is dropped. The direction is the unit travel direction.
    void store(float r, float g, float b, float x, float y, float z, float dx, float dy, float dz, int32_t region,
               uint16_t normalCell, uint8_t depth, uint8_t flag);
    // Scales every photon stored since the previous call.
    void scalePower(float factor);
    // Once, after the last store and before any lookup.
    void balance();
    void locate(NearestPhotons& state, int32_t index) const;
    // The irradiance at a texel; normal is unit length.
    Color3f estimate(const Vec3d& position, const Vec3d& normal, const PhotonEstimateParams& params,
                     int32_t& used) const;

    int32_t storedCount() const { return m_stored; }
    int32_t maxPhotons() const { return m_max; }
    // 1 ... storedCount.
    const Photon& photon(int32_t index) const { return m_photons[static_cast<size_t>(index)]; }

private:
    void balanceSegment(std::vector<Photon*>& pbal, std::vector<Photon*>& porg, int32_t index, int32_t start,
                        int32_t end, float bmin[3], float bmax[3]);

    std::vector<Photon> m_photons;
    int32_t m_stored = 0;
    int32_t m_halfStored = 0;
    int32_t m_max;
    int32_t m_previousScale = 1;
    float m_boxMin[3] = {1e8f, 1e8f, 1e8f};
    float m_boxMax[3] = {-1e8f, -1e8f, -1e8f};
    const CubeDirectionGrid* m_grid;
    // The lookup state is reused between estimates (one thread at a time).
    mutable NearestPhotons m_nearest;
    mutable std::vector<double> m_scratch;
};

} // namespace dadozur
