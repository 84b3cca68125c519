#pragma once

#include "KdTree/IntersectableObjectSet.h"
#include "PhotonMapping/Configuration.h"
#include "Vexa/Types.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Planar clustering of the light mapper's triangles: connected triangles in
// one plane form a sheet that one light map covers; sheets meeting at a
// moderate angle form a surface. Each sheet gets a plane frame and its
// extent in it.
namespace dadozur {

class CubeDirectionGrid;
class Reporter;
class TriangleSet;

class TriangleCluster {
public:
    struct Sheet;

    struct Surface {
        int32_t index = -1;
        std::vector<Sheet*> sheets;
        double area = 0.0;
    };

    // A shared edge: its two end points (x, y, z each) as the sheet sees them.
    using Edge = std::array<double, 6>;

    struct Sheet {
        int32_t index = -1;
        Surface* surface = nullptr;
        std::vector<int32_t> triangles; // most recently added first
        double area = 0.0;
        Vec3d normalSum{0.0, 0.0, 0.0};
        Vec3d centroid{0.0, 0.0, 0.0};
        // Row vectors: [u v w 1] x planeToWorld is the world point.
        double planeToWorld[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        double worldToPlane[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        Box3d planeBox; // empty at creation
        Box3d worldBox;
        std::map<Sheet*, std::set<Edge>> neighbours;

        // The unit normal (zero for a zero sum).
        Vec3d normal() const;
        Vec3d toPlane(const Vec3d& world) const;
        Vec3d toWorld(double u, double v) const;
    };

    struct TriangleRecord {
        Sheet* sheet = nullptr;
        double area = 0.0;
        Vec3d normal{0.0, 0.0, 0.0};
        Vec3d centroid{0.0, 0.0, 0.0};
        int32_t axisClass = 0;
    };

    TriangleCluster();
    ~TriangleCluster();
    TriangleCluster(const TriangleCluster&) = delete;
    TriangleCluster& operator=(const TriangleCluster&) = delete;

    Configuration& getConfiguration() { return m_configuration; }

    // Clusters the triangles (object ids and three per-vertex normals per
    // triangle); the grid quantises sheet normals for the coplanar merge.
    void cluster(const TriangleSet& triangles, const std::vector<int32_t>& objectIds,
                 const std::vector<Vec3f>& vertexNormals, const CubeDirectionGrid& grid, Reporter* reporter);

    int32_t triangleCount() const { return static_cast<int32_t>(m_records.size()); }
    int32_t sheetCount() const { return static_cast<int32_t>(m_sheets.size()); }
    int32_t surfaceCount() const { return m_surfaceCount; }
    const TriangleRecord& record(int32_t triangle) const { return m_records[static_cast<size_t>(triangle)]; }
    // Sheets in the order of their first triangle.
    Sheet& sheet(int32_t index) { return *m_sheets[static_cast<size_t>(index)]; }
    const Sheet& sheet(int32_t index) const { return *m_sheets[static_cast<size_t>(index)]; }
    // The sheet index of a triangle, -1 for none.
    int32_t sheetOf(int32_t triangle) const;
    void clear();

    // The axis class of a normal: 0, 1, 2 for the dominant axis, plus 3 when negative.
    static int32_t axisClassOf(const Vec3d& n);
    // The plane frame of a normal at an origin.
    static void planeFrame(const Vec3d& n, const Vec3d& c, double planeToWorld[4][4], double worldToPlane[4][4]);

private:
    Sheet* newSheet(Surface* surface);
    Surface* newSurface();
    void addTriangle(Sheet* sheet, int32_t t, const Vec3d p[3]);
    void moveTriangles(Sheet* from, Sheet* to);
    void moveSurfaceSheets(Surface* from, Surface* to, Sheet* except);
    void unlink(Sheet* sheet);
    void deleteSheet(Sheet* sheet);
    void collectSheets();
    void mergeCoplanar(const CubeDirectionGrid& grid, Reporter* reporter);
    void frames(Reporter* reporter);

    Configuration m_configuration;
    const TriangleSet* m_triangles = nullptr;
    const std::vector<int32_t>* m_ids = nullptr;
    std::vector<TriangleRecord> m_records;
    std::vector<std::unique_ptr<Sheet>> m_ownedSheets;
    std::vector<std::unique_ptr<Surface>> m_ownedSurfaces;
    std::vector<Sheet*> m_sheets;
    int32_t m_surfaceCount = 0;
};

} // namespace dadozur
