#include "PhotonMapping/TriangleCluster.h"

#include "KdTree/TriangleVertexSet.h"
#include "PhotonMapping/CubeDirectionGrid.h"
#include "Status/Reporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace dadozur {
namespace {

// Vertices match by their exact coordinates.
struct VertexKey {
    double x, y, z;
    bool operator==(const VertexKey& o) const
    {
        return std::memcmp(this, &o, sizeof(VertexKey)) == 0;
    }
};
struct VertexHash {
    size_t operator()(const VertexKey& k) const
    {
        uint64_t bits[3];
        std::memcpy(bits, &k, sizeof bits);
        uint64_t h = 1469598103934665603ull;
        for (uint64_t b : bits)
            h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

VertexKey keyOf(const Vec3d& p)
{
    VertexKey k{p.x, p.y, p.z};
    // 0 and -0 are the same point.
    if (k.x == 0.0)
        k.x = 0.0;
    if (k.y == 0.0)
        k.y = 0.0;
    if (k.z == 0.0)
        k.z = 0.0;
    return k;
}

Vec3d unit(const Vec3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : Vec3d(0.0, 0.0, 0.0);
}

// The progress mask: reports at power-of-two intervals from the input size.
uint32_t progressMask(int32_t count)
{
    uint32_t u = 1;
    double v = count > 0 ? 1.0 / count : 1.0;
    for (;;) {
        const uint32_t w = 2 * u;
        v *= w;
        if (v > 0.0001)
            break;
        u = w;
        if (w >= 64)
            break;
    }
    return u - 1;
}

bool sameSign(int32_t a, int32_t b) { return (a < 0) == (b < 0); }

bool normalsAgree(const Vec3f& a, const Vec3f& b)
{
    return std::abs(a.x - b.x) <= 1e-6f && std::abs(a.y - b.y) <= 1e-6f && std::abs(a.z - b.z) <= 1e-6f;
}

TriangleCluster::Edge edgeOf(const Vec3d& a, const Vec3d& b) { return {a.x, a.y, a.z, b.x, b.y, b.z}; }

} // namespace

Vec3d TriangleCluster::Sheet::normal() const { return unit(normalSum); }

Vec3d TriangleCluster::Sheet::toPlane(const Vec3d& p) const
{
    const double (&m)[4][4] = worldToPlane;
    double r[4];
    for (int k = 0; k < 4; ++k)
        r[k] = p.x * m[0][k] + p.y * m[1][k] + p.z * m[2][k] + m[3][k];
    return r[3] != 0.0 ? Vec3d(r[0] / r[3], r[1] / r[3], r[2] / r[3]) : Vec3d(r[0], r[1], r[2]);
}

Vec3d TriangleCluster::Sheet::toWorld(double u, double v) const
{
    const double (&m)[4][4] = planeToWorld;
    return Vec3d(u * m[0][0] + v * m[1][0] + m[3][0], u * m[0][1] + v * m[1][1] + m[3][1],
                 u * m[0][2] + v * m[1][2] + m[3][2]);
}

TriangleCluster::TriangleCluster()
{
    m_configuration.defineBool("planarSheets", true);
    m_configuration.defineDouble("planarDotProduct", 0.9999);
    m_configuration.defineBool("mergeCoplanarSheets", true);
}

TriangleCluster::~TriangleCluster() = default;

void TriangleCluster::clear()
{
    m_records.clear();
    m_sheets.clear();
    m_ownedSheets.clear();
    m_ownedSurfaces.clear();
    m_surfaceCount = 0;
    m_triangles = nullptr;
    m_ids = nullptr;
}

int32_t TriangleCluster::sheetOf(int32_t t) const
{
    if (t < 0 || t >= triangleCount())
        return -1;
    const Sheet* s = m_records[static_cast<size_t>(t)].sheet;
    return s ? s->index : -1;
}

int32_t TriangleCluster::axisClassOf(const Vec3d& n)
{
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    int32_t axis = 2;
    double value = n.z;
    if (ax > ay && ax > az) {
        axis = 0;
        value = n.x;
    } else if (ay > az) {
        axis = 1;
        value = n.y;
    }
    return axis + (value < 0.0 ? 3 : 0);
}

void TriangleCluster::planeFrame(const Vec3d& n, const Vec3d& c, double p2w[4][4], double w2p[4][4])
{
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    Vec3d a(0.0, 0.0, 1.0);
    if (ax < ay && ax < az)
        a = Vec3d(1.0, 0.0, 0.0);
    else if (ay <= ax && ay < az)
        a = Vec3d(0.0, 1.0, 0.0);
    const Vec3d t1 = unit(n.cross(a));
    const Vec3d t2 = unit(n.cross(t1));
    const Vec3d nn = unit(n);
    const Vec3d rows[3] = {t1, t2, nn};
    for (int r = 0; r < 3; ++r) {
        p2w[r][0] = rows[r].x;
        p2w[r][1] = rows[r].y;
        p2w[r][2] = rows[r].z;
        p2w[r][3] = 0.0;
    }
    p2w[3][0] = c.x;
    p2w[3][1] = c.y;
    p2w[3][2] = c.z;
    p2w[3][3] = 1.0;
    for (int r = 0; r < 3; ++r) {
        w2p[0][r] = rows[r].x;
        w2p[1][r] = rows[r].y;
        w2p[2][r] = rows[r].z;
        w2p[3][r] = -rows[r].dot(c);
    }
    w2p[0][3] = w2p[1][3] = w2p[2][3] = 0.0;
    w2p[3][3] = 1.0;
}

TriangleCluster::Surface* TriangleCluster::newSurface()
{
    m_ownedSurfaces.push_back(std::make_unique<Surface>());
    return m_ownedSurfaces.back().get();
}

TriangleCluster::Sheet* TriangleCluster::newSheet(Surface* surface)
{
    m_ownedSheets.push_back(std::make_unique<Sheet>());
    Sheet* s = m_ownedSheets.back().get();
    s->surface = surface;
    surface->sheets.push_back(s);
    return s;
}

void TriangleCluster::addTriangle(Sheet* s, int32_t t, const Vec3d p[3])
{
    TriangleRecord& r = m_records[static_cast<size_t>(t)];
    r.sheet = s;
    s->triangles.insert(s->triangles.begin(), t);
    const double total = s->area + r.area;
    if (total > 0.0)
        s->centroid = (s->centroid * s->area + r.centroid * r.area) / total;
    else
        s->centroid = r.centroid;
    s->normalSum += r.normal * r.area;
    s->area = total;
    for (int k = 0; k < 3; ++k)
        s->worldBox.extendBy(p[k]);
    if (s->surface)
        s->surface->area += r.area;
}

void TriangleCluster::moveTriangles(Sheet* from, Sheet* to)
{
    if (from == to)
        return;
    std::vector<int32_t> moving = from->triangles;
    Vec3d p[3];
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
        m_triangles->triangle(*it, p[0], p[1], p[2]);
        addTriangle(to, *it, p);
    }
    if (from->surface)
        from->surface->area -= from->area;
    from->triangles.clear();
    from->area = 0.0;
    from->normalSum = Vec3d(0.0, 0.0, 0.0);
    // The edges the old sheet shared are now the new sheet's.
    for (auto& [other, edges] : from->neighbours) {
        if (other == to) {
            to->neighbours.erase(from);
            continue;
        }
        auto& back = other->neighbours[from];
        other->neighbours[to].insert(back.begin(), back.end());
        other->neighbours.erase(from);
        to->neighbours[other].insert(edges.begin(), edges.end());
    }
    from->neighbours.clear();
}

void TriangleCluster::unlink(Sheet* s)
{
    if (!s->surface)
        return;
    auto& list = s->surface->sheets;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    s->surface = nullptr;
}

void TriangleCluster::moveSurfaceSheets(Surface* from, Surface* to, Sheet* except)
{
    if (!from || from == to)
        return;
    for (Sheet* s : from->sheets) {
        if (s == except)
            continue;
        s->surface = to;
        to->sheets.push_back(s);
        to->area += s->area;
    }
    from->sheets.clear();
    from->area = 0.0;
}

void TriangleCluster::deleteSheet(Sheet* s)
{
    unlink(s);
    s->triangles.clear();
    s->index = -2; // gone; the storage stays until the next run
}

void TriangleCluster::collectSheets()
{
    m_sheets.clear();
    for (const TriangleRecord& r : m_records)
        if (r.sheet)
            r.sheet->index = -1;
    for (const TriangleRecord& r : m_records)
        if (r.sheet && r.sheet->index == -1) {
            r.sheet->index = static_cast<int32_t>(m_sheets.size());
            m_sheets.push_back(r.sheet);
        }
}

void TriangleCluster::cluster(const TriangleSet& triangles, const std::vector<int32_t>& ids,
                              const std::vector<Vec3f>& vertexNormals, const CubeDirectionGrid& grid,
                              Reporter* reporter)
{
    clear();
    m_triangles = &triangles;
    m_ids = &ids;
    const int32_t n = triangles.count();
    m_records.resize(static_cast<size_t>(n));
    const bool planar = m_configuration.getBool("planarSheets");
    const double planarDot = m_configuration.getDouble("planarDotProduct");
    auto idOf = [&](int32_t t) { return t < static_cast<int32_t>(ids.size()) ? ids[static_cast<size_t>(t)] : 0; };
    auto vertexNormal = [&](int32_t t, int k) {
        const size_t at = 3 * static_cast<size_t>(t) + k;
        return at < vertexNormals.size() ? vertexNormals[at] : Vec3f(0.0f, 0.0f, 0.0f);
    };
    std::unordered_map<VertexKey, std::vector<int32_t>, VertexHash> owners;
    owners.reserve(static_cast<size_t>(n) * 2);
    const uint32_t mask = progressMask(n);

    if (reporter)
        reporter->beginStep("analyzing triangles 1", 0);
    Vec3d p[3], q[3];
    for (int32_t i = 0; i < n; ++i) {
        if (reporter && i > 0 && (static_cast<uint32_t>(i) & mask) == 0)
            reporter->setProgress(static_cast<float>(i) / n);
        triangles.triangle(i, p[0], p[1], p[2]);
        TriangleRecord& ri = m_records[static_cast<size_t>(i)];
        const Vec3d cross = (p[1] - p[0]).cross(p[2] - p[0]);
        ri.area = cross.length() / 2.0;
        ri.normal = unit(cross);
        ri.centroid = (p[0] + p[1] + p[2]) / 3.0;
        ri.axisClass = axisClassOf(ri.normal);
        for (int k = 0; k < 3; ++k) {
            auto found = owners.find(keyOf(p[k]));
            if (found == owners.end())
                continue;
            const std::vector<int32_t> candidates = found->second;
            for (int32_t j : candidates) {
                TriangleRecord& rj = m_records[static_cast<size_t>(j)];
                if (j == i || (ri.sheet && ri.sheet == rj.sheet))
                    continue;
                if (!sameSign(idOf(i), idOf(j)))
                    continue;
                triangles.triangle(j, q[0], q[1], q[2]);
                // A shared edge: vertex k of i is vertex m of j, and a neighbour of each matches.
                int m = -1;
                for (int a = 0; a < 3 && m < 0; ++a)
                    if (q[a] == p[k])
                        m = a;
                if (m < 0)
                    continue;
                int other = -1, otherJ = -1;
                for (int di = 1; di <= 2 && other < 0; ++di)
                    for (int dj = 1; dj <= 2; ++dj)
                        if (p[(k + di) % 3] == q[(m + dj) % 3]) {
                            other = (k + di) % 3;
                            otherJ = (m + dj) % 3;
                            break;
                        }
                if (other < 0)
                    continue;
                bool coplanar;
                if (planar) {
                    const Vec3d ni = ri.sheet ? ri.sheet->normal() : ri.normal;
                    const Vec3d nj = rj.sheet ? rj.sheet->normal() : rj.normal;
                    const double threshold = idOf(i) == idOf(j) ? 0.5 : planarDot;
                    coplanar = ni.dot(nj) > threshold;
                } else {
                    coplanar = ri.axisClass == rj.axisClass;
                }
                if (coplanar) {
                    if (!rj.sheet)
                        addTriangle(newSheet(newSurface()), j, q);
                    Sheet* target = rj.sheet;
                    if (Sheet* old = ri.sheet) {
                        Surface* oldSurface = old->surface;
                        moveTriangles(old, target);
                        if (oldSurface == target->surface)
                            unlink(old);
                        else
                            moveSurfaceSheets(oldSurface, target->surface, old);
                        deleteSheet(old);
                    } else {
                        addTriangle(target, i, p);
                    }
                } else {
                    const bool otherSurface = !ri.sheet || ri.sheet->surface != (rj.sheet ? rj.sheet->surface : nullptr);
                    if (otherSurface && ri.normal.dot(rj.normal) > 0.5) {
                        if (!rj.sheet)
                            addTriangle(newSheet(newSurface()), j, q);
                        if (ri.sheet)
                            moveSurfaceSheets(ri.sheet->surface, rj.sheet->surface, nullptr);
                        else
                            addTriangle(newSheet(rj.sheet->surface), i, p);
                    }
                    if (normalsAgree(vertexNormal(i, k), vertexNormal(j, m)) &&
                        normalsAgree(vertexNormal(i, other), vertexNormal(j, otherJ))) {
                        if (!rj.sheet)
                            addTriangle(newSheet(newSurface()), j, q);
                        if (!ri.sheet)
                            addTriangle(newSheet(newSurface()), i, p);
                        // Oriented as triangle i runs along it, whichever end found it.
                        const bool forward = other == (k + 1) % 3;
                        const Vec3d& from = forward ? p[k] : p[other];
                        const Vec3d& to = forward ? p[other] : p[k];
                        if (ri.sheet != rj.sheet && (to - from).length() > 0.0) {
                            ri.sheet->neighbours[rj.sheet].insert(edgeOf(from, to));
                            rj.sheet->neighbours[ri.sheet].insert(edgeOf(to, from));
                        }
                    }
                }
            }
        }
        for (int k = 0; k < 3; ++k) {
            std::vector<int32_t>& list = owners[keyOf(p[k])];
            if (list.empty() || list.back() != i)
                list.push_back(i);
        }
    }
    if (reporter)
        reporter->endStep();
    collectSheets();
    if (reporter)
        reporter->printInt("number of sheets", sheetCount());

    if (m_configuration.getBool("mergeCoplanarSheets"))
        mergeCoplanar(grid, reporter);
    frames(reporter);
}

void TriangleCluster::mergeCoplanar(const CubeDirectionGrid& grid, Reporter* reporter)
{
    const double planarDot = m_configuration.getDouble("planarDotProduct");
    auto firstId = [&](const Sheet* s) -> int32_t {
        const int32_t t = s->triangles.empty() ? -1 : s->triangles.back();
        return t >= 0 && t < static_cast<int32_t>(m_ids->size()) ? (*m_ids)[static_cast<size_t>(t)] : 0;
    };
    std::unordered_map<uint32_t, std::vector<Sheet*>> table;
    // A sheet merged away points to the one that took its triangles.
    std::map<Sheet*, Sheet*> mergedInto;
    auto resolve = [&](Sheet* s) {
        while (true) {
            auto it = mergedInto.find(s);
            if (it == mergedInto.end())
                return s;
            s = it->second;
        }
    };
    const int32_t count = sheetCount();
    const uint32_t mask = progressMask(count);
    if (reporter)
        reporter->beginStep("analyzing triangles 2", 0);
    const std::vector<Sheet*> sheets = m_sheets;
    for (int32_t index = 0; index < count; ++index) {
        if (reporter && index > 0 && (static_cast<uint32_t>(index) & mask) == 0)
            reporter->setProgress(static_cast<float>(index) / count);
        Sheet* s = sheets[static_cast<size_t>(index)];
        if (s->triangles.empty())
            continue;
        const Vec3d n = s->area > 0.0 ? s->normal() : Vec3d(0.0, 0.0, 0.0);
        const double d = n.dot(s->centroid);
        const int32_t bin = n.length() > 0.0 ? grid.cellOf(n) : 0;
        const int16_t d100 = static_cast<int16_t>(static_cast<int32_t>(d * 100.0));
        int32_t bins[9] = {bin};
        const int32_t around = grid.neighbours(bin, bins + 1);
        Sheet* current = s;
        for (int32_t b = 0; b <= around; ++b)
            for (int offset : {0, -1, 1}) {
                const uint32_t key = (static_cast<uint32_t>(bins[b]) << 16) |
                                     (static_cast<uint32_t>(static_cast<uint16_t>(d100 + offset)));
                auto found = table.find(key);
                if (found == table.end())
                    continue;
                for (Sheet*& entry : found->second) {
                    Sheet* t = resolve(entry);
                    entry = t;
                    if (t == current || t->triangles.empty())
                        continue;
                    const Box3d& a = current->worldBox;
                    const Box3d& c = t->worldBox;
                    bool overlap = true;
                    for (int axis = 0; axis < 3; ++axis)
                        overlap = overlap && a.min[axis] <= c.max[axis] + 0.01 && c.min[axis] <= a.max[axis] + 0.01;
                    if (!overlap)
                        continue;
                    if (!current->triangles.empty() && !t->triangles.empty() && !sameSign(firstId(current), firstId(t)))
                        continue;
                    const Vec3d nt = t->normal();
                    if (nt.dot(n) <= planarDot || std::abs(nt.dot(current->centroid - t->centroid)) >= 0.01)
                        continue;
                    // Joined: the current sheet's triangles and surface go to t.
                    Surface* oldSurface = current->surface;
                    moveTriangles(current, t);
                    if (oldSurface == t->surface)
                        unlink(current);
                    else
                        moveSurfaceSheets(oldSurface, t->surface, current);
                    deleteSheet(current);
                    mergedInto[current] = t;
                    current = t;
                }
            }
        auto& bucket = table[(static_cast<uint32_t>(bin) << 16) | static_cast<uint32_t>(static_cast<uint16_t>(d100))];
        if (std::find(bucket.begin(), bucket.end(), current) == bucket.end())
            bucket.push_back(current);
    }
    if (reporter)
        reporter->endStep();
    collectSheets();
}

void TriangleCluster::frames(Reporter* reporter)
{
    std::vector<bool> seenSheet(m_sheets.size(), false);
    std::map<Surface*, bool> seenSurface;
    m_surfaceCount = 0;
    Vec3d p[3];
    for (int32_t t = 0; t < triangleCount(); ++t) {
        Sheet* s = m_records[static_cast<size_t>(t)].sheet;
        if (!s)
            continue;
        if (!seenSheet[static_cast<size_t>(s->index)]) {
            seenSheet[static_cast<size_t>(s->index)] = true;
            planeFrame(s->normal(), s->centroid, s->planeToWorld, s->worldToPlane);
            s->planeBox = Box3d();
            if (s->surface && !seenSurface[s->surface]) {
                seenSurface[s->surface] = true;
                s->surface->index = m_surfaceCount++;
                s->surface->area = 0.0;
            }
            if (s->surface)
                s->surface->area += s->area;
        }
        m_triangles->triangle(t, p[0], p[1], p[2]);
        for (const Vec3d& v : p)
            s->planeBox.extendBy(s->toPlane(v));
    }
    if (reporter) {
        reporter->printInt("number of sheets", sheetCount());
        reporter->printInt("number of surfaces", m_surfaceCount);
    }
}

} // namespace dadozur
