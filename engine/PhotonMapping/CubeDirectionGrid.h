#pragma once

#include "Vexa/Types.h"

#include <cstdint>
#include <vector>

// Unit directions quantised to cell numbers: the sphere projected onto a cube
// whose faces carry cells of equal angle, with thin cells along the cube's
// edges and at its corners. Photons carry the cell of their surface normal.
namespace dadozur {

class CubeDirectionGrid {
public:
    // The resolution giving about 2^bits cells (0 below 5 bits, 32 at most).
    static int32_t resolutionForBits(int32_t bits);

    explicit CubeDirectionGrid(int32_t resolution);

    int32_t resolution() const { return m_a; }
    int32_t cellsPerSide() const { return m_b; }
    int32_t cellCount() const { return m_firstCorner + 8; }

    // The cell of a non-zero direction (need not be unit length).
    uint16_t cellOf(const Vec3d& direction) const;
    Vec3d directionOf(int32_t cell) const;
    // The 8 cells around a face cell; 0 for an edge or corner cell.
    int32_t neighbours(int32_t cell, int32_t out[8]) const;

private:
    int32_t number(int k, int s, int i, int j) const;

    int32_t m_a;
    int32_t m_b;
    double m_inverseA;
    int32_t m_faceCells;
    int32_t m_firstCorner;
    std::vector<double> m_tangent;
};

} // namespace dadozur
