// Light maps of planar sheets: one map per sheet that all its triangles
// share, its indirect light sampled adaptively in blocks.

#include "PhotonMapping/PhotonMapper.h"

#include "KdTree/TriangleVertexSet.h"
#include "Status/Reporter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace dadozur {
namespace {

// Texel offsets of the 8 directions +u, +u+v, +v, -u+v, -u, -u-v, -v, +u-v.
constexpr int kDu[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDv[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Block corners along one axis of n texels: the first block has
// (K + n - 2) mod K + 1 texels, the others K, ending on the far border.
std::vector<int32_t> blockCorners(int32_t n, int32_t k)
{
    std::vector<int32_t> corners{0};
    if (n <= 1)
        return corners;
    int32_t at = (k + n - 2) % k + 1;
    corners.push_back(std::min(at, n - 1));
    while (corners.back() < n - 1)
        corners.push_back(std::min(corners.back() + k, n - 1));
    return corners;
}

// Barycentric weights of p in the plane triangle (a, b, c); false when degenerate.
bool barycentric(double px, double py, const double a[2], const double b[2], const double c[2], double w[3])
{
    const double d = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
    if (d == 0.0)
        return false;
    w[0] = ((b[1] - c[1]) * (px - c[0]) + (c[0] - b[0]) * (py - c[1])) / d;
    w[1] = ((c[1] - a[1]) * (px - c[0]) + (a[0] - c[0]) * (py - c[1])) / d;
    w[2] = 1.0 - w[0] - w[1];
    return true;
}

// The closest point of a plane triangle to p, as barycentric weights, and its distance.
double closestOnTriangle(double px, double py, const double v[3][2], double w[3])
{
    double best = std::numeric_limits<double>::max();
    double inside[3];
    if (barycentric(px, py, v[0], v[1], v[2], inside) && inside[0] >= 0 && inside[1] >= 0 && inside[2] >= 0) {
        std::copy(inside, inside + 3, w);
        return 0.0;
    }
    for (int e = 0; e < 3; ++e) {
        const double* a = v[e];
        const double* b = v[(e + 1) % 3];
        const double ex = b[0] - a[0], ey = b[1] - a[1];
        const double l2 = ex * ex + ey * ey;
        double s = l2 > 0.0 ? ((px - a[0]) * ex + (py - a[1]) * ey) / l2 : 0.0;
        s = std::clamp(s, 0.0, 1.0);
        const double dx = a[0] + s * ex - px, dy = a[1] + s * ey - py;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            w[0] = w[1] = w[2] = 0.0;
            w[e] = 1.0 - s;
            w[(e + 1) % 3] = s;
        }
    }
    return best;
}

} // namespace

void PhotonMapper::sheetSize(const TriangleCluster::Sheet& sheet, const Configuration& c, int32_t& cols,
                             int32_t& rows)
{
    const double p = c.getDouble("pixelSize");
    const int32_t r = std::max(2, c.getInt("maxLightmapResolution"));
    const bool empty = sheet.planeBox.isEmpty();
    const double w = empty ? 0.0 : sheet.planeBox.max.x - sheet.planeBox.min.x;
    const double h = empty ? 0.0 : sheet.planeBox.max.y - sheet.planeBox.min.y;
    auto count = [&](double extent) {
        const double n = p > 0.0 ? std::min(extent / p + 1.0, static_cast<double>(r)) : r;
        return std::max(2, std::min(static_cast<int32_t>(n), r));
    };
    cols = count(w);
    rows = count(h);
    const double tw = w / (cols - 1), th = h / (rows - 1);
    // A thin sheet keeps enough texels across to show its light.
    auto stretched = [&](double ratio, int32_t n) {
        const double v = std::max(ratio, 4.0) * (n - 1);
        return std::min(static_cast<int32_t>(std::min(v, static_cast<double>(r))) + 1, r);
    };
    if (cols == 2 && th > 0.0 && tw / th < 2.0 / 3.0)
        rows = stretched(tw > 0.0 ? th / tw : r, rows);
    else if (rows == 2 && tw > 0.0 && th / tw < 2.0 / 3.0)
        cols = stretched(th > 0.0 ? tw / th : r, cols);
}

void PhotonMapper::lightSheet(int32_t index, const Configuration& c)
{
    TriangleCluster::Sheet& sheet = m_cluster.sheet(index);
    SheetLightmap& result = m_sheetMaps[static_cast<size_t>(index)];
    result = SheetLightmap();
    if (sheet.triangles.empty() || sheet.planeBox.isEmpty())
        return;
    int32_t cols, rows;
    sheetSize(sheet, c, cols, rows);
    const double minU = sheet.planeBox.min.x, minV = sheet.planeBox.min.y;
    const double extentU = sheet.planeBox.max.x - minU, extentV = sheet.planeBox.max.y - minV;
    const double tu = extentU / (cols - 1), tv = extentV / (rows - 1);
    const Vec3d n = sheet.normal();
    const int32_t region = sheet.area < 0.2 ? -1 : regionOf(sheet.triangles.back());
    const size_t texels = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    auto at = [cols](int32_t i, int32_t j) { return static_cast<size_t>(j) * cols + i; };
    // A triangle's corners in texel units.
    auto texelCorners = [&](int32_t t, double v[3][2]) {
        Vec3d p[3];
        m_triangles->triangle(t, p[0], p[1], p[2]);
        for (int k = 0; k < 3; ++k) {
            const Vec3d q = sheet.toPlane(p[k]);
            v[k][0] = tu > 0.0 ? (q.x - minU) / tu : 0.0;
            v[k][1] = tv > 0.0 ? (q.y - minV) / tv : 0.0;
        }
    };

    // Which triangle each texel lies on (or is nearest to, within 0.7778
    // texels), with its weights there: the shading normal and the state.
    std::vector<int32_t> owner(texels, -1);
    std::vector<uint8_t> inside(texels, 0);
    std::vector<double> ownerDistance(texels, 0.7778);
    std::vector<Vec2d> weights(texels, Vec2d(0.0, 0.0));
    std::map<int32_t, std::array<double, 6>> corners; // each triangle in texel units
    for (int32_t t : sheet.triangles) {
        double v[3][2];
        texelCorners(t, v);
        corners[t] = {v[0][0], v[0][1], v[1][0], v[1][1], v[2][0], v[2][1]};
        const double loU = std::min({v[0][0], v[1][0], v[2][0]}), hiU = std::max({v[0][0], v[1][0], v[2][0]});
        const double loV = std::min({v[0][1], v[1][1], v[2][1]}), hiV = std::max({v[0][1], v[1][1], v[2][1]});
        const int32_t i0 = std::max(0, static_cast<int32_t>(std::floor(loU - 1.0)));
        const int32_t i1 = std::min(cols - 1, static_cast<int32_t>(std::ceil(hiU + 1.0)));
        const int32_t j0 = std::max(0, static_cast<int32_t>(std::floor(loV - 1.0)));
        const int32_t j1 = std::min(rows - 1, static_cast<int32_t>(std::ceil(hiV + 1.0)));
        for (int32_t j = j0; j <= j1; ++j)
            for (int32_t i = i0; i <= i1; ++i) {
                const size_t k = at(i, j);
                if (inside[k])
                    continue;
                double w[3];
                const double d = closestOnTriangle(i, j, v, w);
                const bool in = d <= 1e-6;
                if (in || d < ownerDistance[k]) {
                    owner[k] = t;
                    inside[k] = in ? 1 : 0;
                    ownerDistance[k] = d;
                    weights[k] = Vec2d(w[1], w[2]);
                }
            }
    }
    // A point beyond the sheet's own triangles takes its surface from the
    // sheets around it (two rings of neighbours, nearer ones first): the
    // triangle it meets along the sheet's normal. So the light along a shared
    // edge of a curved surface is read on both sides of the edge and the two
    // sheets' maps agree there.
    struct Beyond {
        int32_t triangle;
        double loU, hiU, loV, hiV; // its shadow on this sheet, in texel units
    };
    std::vector<Beyond> beyond;
    {
        std::vector<const TriangleCluster::Sheet*> ring, seen{&sheet};
        for (const auto& entry : sheet.neighbours)
            ring.push_back(entry.first);
        seen.insert(seen.end(), ring.begin(), ring.end());
        // In the order of the sheets, not of their addresses.
        auto byIndex = [](const TriangleCluster::Sheet* a, const TriangleCluster::Sheet* b) {
            return a->index < b->index;
        };
        for (int level = 0; level < 2 && !ring.empty(); ++level) {
            std::sort(ring.begin(), ring.end(), byIndex);
            std::vector<const TriangleCluster::Sheet*> next;
            for (const TriangleCluster::Sheet* other : ring) {
                for (int32_t t : other->triangles) {
                    double v[3][2];
                    texelCorners(t, v);
                    const Beyond b{t, std::min({v[0][0], v[1][0], v[2][0]}), std::max({v[0][0], v[1][0], v[2][0]}),
                                   std::min({v[0][1], v[1][1], v[2][1]}), std::max({v[0][1], v[1][1], v[2][1]})};
                    // Only what lies under the map's texels and their squares.
                    if (b.hiU < -1.0 || b.loU > cols || b.hiV < -1.0 || b.loV > rows)
                        continue;
                    beyond.push_back(b);
                    corners[t] = {v[0][0], v[0][1], v[1][0], v[1][1], v[2][0], v[2][1]};
                }
                if (level == 0)
                    for (const auto& entry : other->neighbours)
                        if (std::find(seen.begin(), seen.end(), entry.first) == seen.end()) {
                            seen.push_back(entry.first);
                            next.push_back(entry.first);
                        }
            }
            ring = std::move(next);
        }
    }
    // Which of them lie over each cell of 8 x 8 texels (from texel -1 on),
    // in their order.
    constexpr int32_t kCell = 8;
    const int32_t cellCols = (cols + 2) / kCell + 1, cellRows = (rows + 2) / kCell + 1;
    auto cellOf = [](double f, int32_t n) {
        return std::clamp(static_cast<int32_t>(std::floor((f + 1.0) / kCell)), 0, n - 1);
    };
    std::vector<std::vector<int32_t>> cells(beyond.empty() ? 0 : static_cast<size_t>(cellCols) * cellRows);
    for (size_t k = 0; k < beyond.size(); ++k) {
        const Beyond& b = beyond[k];
        for (int32_t cj = cellOf(b.loV - 1e-6, cellRows); cj <= cellOf(b.hiV + 1e-6, cellRows); ++cj)
            for (int32_t ci = cellOf(b.loU - 1e-6, cellCols); ci <= cellOf(b.hiU + 1e-6, cellCols); ++ci)
                cells[static_cast<size_t>(cj) * cellCols + ci].push_back(static_cast<int32_t>(k));
    }
    // The triangle of the neighbouring sheets under the point (fu, fv) in
    // texel units, with the weights of its second and third vertex there.
    auto beyondAt = [&](double fu, double fv, int32_t& triangle, Vec2d& w) {
        if (beyond.empty())
            return false;
        const Vec3d x = sheet.toWorld(minU + fu * tu, minV + fv * tv);
        for (int32_t k : cells[static_cast<size_t>(cellOf(fv, cellRows)) * cellCols + cellOf(fu, cellCols)]) {
            const Beyond& b = beyond[static_cast<size_t>(k)];
            if (fu < b.loU - 1e-6 || fu > b.hiU + 1e-6 || fv < b.loV - 1e-6 || fv > b.hiV + 1e-6)
                continue;
            Vec3d p[3];
            m_triangles->triangle(b.triangle, p[0], p[1], p[2]);
            double t, u, v, det;
            if (TriangleVertexSet::rayTriangle(x, n, p[0], p[1], p[2], t, u, v, det)) {
                triangle = b.triangle;
                w = Vec2d(u, v);
                return true;
            }
        }
        return false;
    };
    for (int32_t j = 0; j < rows && !beyond.empty(); ++j)
        for (int32_t i = 0; i < cols; ++i) {
            const size_t k = at(i, j);
            if (!inside[k] && beyondAt(i, j, owner[k], weights[k]))
                inside[k] = 1;
        }

    auto pointOf = [&](int32_t i, int32_t j) { return sheet.toWorld(minU + i * tu, minV + j * tv); };
    auto normalOf = [&](size_t k) {
        return owner[k] >= 0 ? shadingNormal(owner[k], weights[k].x, weights[k].y) : n;
    };

    // Indirect light, the gathering region's reach and the photons per texel.
    std::vector<Color3f> indirect(texels, Color3f(0.0f, 0.0f, 0.0f));
    std::vector<std::array<double, 8>> reach(texels);
    std::vector<float> photons(texels, 0.0f);
    std::vector<uint8_t> state(texels, 0); // 0 not computed, 1 inside, 2 outside
    const double step[8] = {tu, std::hypot(tu, tv), tv, std::hypot(tu, tv), tu, std::hypot(tu, tv), tv,
                            std::hypot(tu, tv)};
    auto sample = [&](int32_t i, int32_t j) {
        const size_t k = at(i, j);
        if (state[k])
            return;
        const Vec3d x = pointOf(i, j);
        const Vec3d ns = normalOf(k);
        int32_t used = 0;
        Color3f e = estimateAt(x, n, ns, region, c, reach[k].data(), used);
        const Vec3d offset = x + m_shadowFeelerOffset * n;
        addSkyAndAmbientLight(e, offset, ns);
        indirect[k] = e;
        photons[k] = static_cast<float>(used);
        state[k] = inside[k] ? 1 : 2;
        ++m_sheetSamples;
    };

    const int32_t blockSize = std::max(1, c.getInt("adaptiveBlockSamplingLevel"));
    const double maxDiff = c.getDouble("adaptiveBlockSamplingMaxColorDiff");
    // Refines one block: interpolated when its corners agree, else split.
    auto refine = [&](auto&& self, int32_t i0, int32_t i1, int32_t j0, int32_t j1) -> void {
        if (i1 - i0 < 2 && j1 - j0 < 2)
            return;
        const size_t corners[4] = {at(i0, j0), at(i1, j0), at(i0, j1), at(i1, j1)};
        float spread = 0.0f;
        for (int ch = 0; ch < 3; ++ch) {
            float lo = std::numeric_limits<float>::max(), hi = -lo;
            for (size_t k : corners) {
                lo = std::min(lo, indirect[k][ch]);
                hi = std::max(hi, indirect[k][ch]);
            }
            spread = std::max(spread, hi - lo);
        }
        const bool sameState = state[corners[0]] == state[corners[1]] && state[corners[0]] == state[corners[2]] &&
                               state[corners[0]] == state[corners[3]];
        if (spread <= maxDiff && sameState) {
            for (int32_t j = j0; j <= j1; ++j)
                for (int32_t i = i0; i <= i1; ++i) {
                    const size_t k = at(i, j);
                    if (state[k])
                        continue;
                    const float s = i1 > i0 ? static_cast<float>(i - i0) / (i1 - i0) : 0.0f;
                    const float r = j1 > j0 ? static_cast<float>(j - j0) / (j1 - j0) : 0.0f;
                    const float w[4] = {(1 - s) * (1 - r), s * (1 - r), (1 - s) * r, s * r};
                    indirect[k] = Color3f(0.0f, 0.0f, 0.0f);
                    photons[k] = 0.0f;
                    reach[k].fill(0.0);
                    for (int q = 0; q < 4; ++q) {
                        indirect[k] += indirect[corners[q]] * w[q];
                        photons[k] += photons[corners[q]] * w[q];
                        for (int d = 0; d < 8; ++d)
                            reach[k][d] += std::min(reach[corners[q]][d], 1e30) * w[q];
                    }
                    state[k] = state[corners[0]];
                }
            return;
        }
        const int32_t mi = i1 - i0 >= 2 ? (i0 + i1) / 2 : i0;
        const int32_t mj = j1 - j0 >= 2 ? (j0 + j1) / 2 : j0;
        if (mi != i0) {
            sample(mi, j0);
            sample(mi, j1);
        }
        if (mj != j0) {
            sample(i0, mj);
            sample(i1, mj);
        }
        if (mi != i0 && mj != j0)
            sample(mi, mj);
        if (mi != i0 && mj != j0) {
            self(self, i0, mi, j0, mj);
            self(self, mi, i1, j0, mj);
            self(self, i0, mi, mj, j1);
            self(self, mi, i1, mj, j1);
        } else if (mi != i0) {
            self(self, i0, mi, j0, j1);
            self(self, mi, i1, j0, j1);
        } else {
            self(self, i0, i1, j0, mj);
            self(self, i0, i1, mj, j1);
        }
    };
    const std::vector<int32_t> us = blockCorners(cols, blockSize), vs = blockCorners(rows, blockSize);
    for (size_t b = 0; b < vs.size(); ++b)
        for (int32_t u : us)
            sample(u, vs[b]);
    for (size_t b = 0; b + 1 < vs.size(); ++b) {
        for (size_t a = 0; a + 1 < us.size(); ++a)
            refine(refine, us[a], us[a + 1], vs[b], vs[b + 1]);
        if (cols > 15)
            reportSheetProgress();
    }
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < cols; ++i)
            sample(i, j); // only what a degenerate block left

    // Edge correction: a texel that a neighbour's region stops short of, and
    // that is darker or has far fewer photons, takes their mean.
    std::vector<Color3f> corrected = indirect;
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < cols; ++i) {
            const size_t k = at(i, j);
            Color3f sum(0.0f, 0.0f, 0.0f);
            int32_t count = 0;
            for (int d = 0; d < 8; ++d) {
                const int32_t ni = i + kDu[d], nj = j + kDv[d];
                if (ni < 0 || nj < 0 || ni >= cols || nj >= rows)
                    continue;
                const size_t m = at(ni, nj);
                const int back = (d + 4) % 8;
                auto flag = [&](int dir) { return reach[m][dir] <= step[dir]; };
                const bool blocked =
                    back % 2 == 0 ? flag(back) : (flag(back) || (flag((back + 7) % 8) && flag((back + 1) % 8)));
                if (!blocked)
                    continue;
                const Color3f& e = indirect[m];
                const bool brighter = e.dot(e) > indirect[k].dot(indirect[k]);
                if (brighter || photons[m] > 5.0f * photons[k]) {
                    sum += e;
                    ++count;
                }
            }
            if (count > 0)
                corrected[k] = sum / static_cast<float>(count);
        }

    // Direct light of the small lights per texel, and the finished texels.
    // With adaptive sampling it is averaged over the texel's square, finer
    // where its corners disagree (a shadow edge, the sheet's border), and
    // divided by the part of the square on the sheet.
    const bool adaptive = c.getBool("adaptiveSampling");
    // The triangle under a sub-sample (the texels' around it, then the
    // neighbouring sheets') and its shading normal there.
    auto insideAt = [&](double fu, double fv, int32_t ci, int32_t cj, Vec3d& ns) {
        for (int32_t dj = -1; dj <= 1; ++dj)
            for (int32_t di = -1; di <= 1; ++di) {
                const int32_t ni = ci + di, nj = cj + dj;
                if (ni < 0 || nj < 0 || ni >= cols || nj >= rows || owner[at(ni, nj)] < 0)
                    continue;
                const int32_t t = owner[at(ni, nj)];
                const std::array<double, 6>& q = corners[t];
                const double a[2] = {q[0], q[1]}, b[2] = {q[2], q[3]}, d[2] = {q[4], q[5]};
                double w[3];
                if (barycentric(fu, fv, a, b, d, w) && w[0] >= -1e-6 && w[1] >= -1e-6 && w[2] >= -1e-6) {
                    ns = shadingNormal(t, w[1], w[2]);
                    return true;
                }
            }
        int32_t t;
        Vec2d w;
        if (!beyondAt(fu, fv, t, w))
            return false;
        ns = shadingNormal(t, w.x, w.y);
        return true;
    };
    struct SubSample {
        bool inside = false;
        Color3f light{0.0f, 0.0f, 0.0f};
    };
    auto subSample = [&](double fu, double fv, int32_t ci, int32_t cj) {
        SubSample r;
        Vec3d ns;
        r.inside = insideAt(fu, fv, ci, cj, ns);
        if (r.inside)
            r.light = directLight(sheet.toWorld(minU + fu * tu, minV + fv * tv), n, ns, region);
        return r;
    };
    // The texel corners, shared by the four texels around each.
    std::vector<SubSample> cornerGrid;
    if (adaptive) {
        cornerGrid.resize(static_cast<size_t>(cols + 1) * (rows + 1));
        for (int32_t b = 0; b <= rows; ++b)
            for (int32_t a = 0; a <= cols; ++a)
                cornerGrid[static_cast<size_t>(b) * (cols + 1) + a] =
                    subSample(a - 0.5, b - 0.5, std::min(a, cols - 1), std::min(b, rows - 1));
    }
    auto agree = [](const SubSample* s4[4]) {
        for (int q = 0; q < 4; ++q)
            if (!s4[q]->inside)
                return false;
        for (int ch = 0; ch < 3; ++ch) {
            float lo = s4[0]->light[ch], hi = lo;
            for (int q = 1; q < 4; ++q) {
                lo = std::min(lo, s4[q]->light[ch]);
                hi = std::max(hi, s4[q]->light[ch]);
            }
            if (hi - lo > 0.1f)
                return false;
        }
        return true;
    };
    std::vector<Color3f> buffer(texels);
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < cols; ++i) {
            const size_t k = at(i, j);
            if (!adaptive) {
                buffer[k] = corrected[k] + directLight(pointOf(i, j), n, normalOf(k), region);
                if (i == cols - 1) {
                    m_sheetTexelsDone += cols;
                    if (cols > 15)
                        reportSheetProgress();
                }
                continue;
            }
            // Sub-samples of this texel on a grid of 1/8 texel, made when needed.
            SubSample grid[9][9];
            bool made[9][9] = {};
            auto get = [&](int a, int b) -> const SubSample& {
                if (!made[b][a]) {
                    if ((a == 0 || a == 8) && (b == 0 || b == 8))
                        grid[b][a] = cornerGrid[static_cast<size_t>(j + b / 8) * (cols + 1) + i + a / 8];
                    else
                        grid[b][a] = subSample(i - 0.5 + a / 8.0, j - 0.5 + b / 8.0, i, j);
                    made[b][a] = true;
                }
                return grid[b][a];
            };
            // A square of the sub-grid: its mean light (outside counting 0) and its coverage.
            auto square = [&](auto&& self, int a, int b, int size, int level, Color3f& light, double& cover) -> void {
                const SubSample* s4[4] = {&get(a, b), &get(a + size, b), &get(a, b + size), &get(a + size, b + size)};
                if (level >= 2 || size < 2 || agree(s4)) {
                    light = Color3f(0.0f, 0.0f, 0.0f);
                    cover = 0.0;
                    for (const SubSample* q : s4)
                        if (q->inside) {
                            light += q->light * 0.25f;
                            cover += 0.25;
                        }
                    return;
                }
                const int h = size / 2;
                light = Color3f(0.0f, 0.0f, 0.0f);
                cover = 0.0;
                for (int q = 0; q < 4; ++q) {
                    Color3f l;
                    double cv;
                    self(self, a + (q % 2) * h, b + (q / 2) * h, h, level + 1, l, cv);
                    light += l * 0.25f;
                    cover += cv * 0.25;
                }
            };
            Color3f light;
            double cover;
            square(square, 0, 0, 8, 0, light, cover);
            const Color3f direct = cover > 0.0 ? light / static_cast<float>(cover)
                                               : directLight(pointOf(i, j), n, normalOf(k), region);
            buffer[k] = corrected[k] + direct;
            if (i == cols - 1) {
                m_sheetTexelsDone += cols;
                if (cols > 15)
                    reportSheetProgress();
            }
        }
    int32_t width = cols, height = rows;
    if (m_configuration.getBool("flattenTextures"))
        flattenLightmap(width, height, buffer, m_configuration.getDouble("minTextureDeviation"), false);

    TriangleLightmap map = finishLightmap(width, height, buffer);
    reportSheetProgress();
    result.done = true;
    result.lightmap = static_cast<int32_t>(m_lightmaps.size());
    result.minU = minU;
    result.minV = minV;
    result.width = extentU;
    result.height = extentV;
    result.cols = width;
    result.rows = height;
    m_lightmaps.push_back(std::move(map));
}

void PhotonMapper::reportSheetProgress()
{
    if (!m_reporter || m_sheetTexelsTotal <= 0)
        return;
    const double done = 0.5 * static_cast<double>(m_sheetSamples + m_sheetTexelsDone) / m_sheetTexelsTotal;
    m_reporter->setProgress(static_cast<float>(std::min(done, 1.0)));
}

bool PhotonMapper::lightFromSheet(int32_t t)
{
    if (!m_clustered || !m_mergeLightmaps)
        return false;
    const int32_t s = m_cluster.sheetOf(t);
    if (s < 0 || s >= static_cast<int32_t>(m_sheetMaps.size()) || !m_sheetMaps[static_cast<size_t>(s)].done)
        return false;
    const SheetLightmap& map = m_sheetMaps[static_cast<size_t>(s)];
    const TriangleCluster::Sheet& sheet = m_cluster.sheet(s);
    Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(t);
    Vec3d v[3];
    m_triangles->triangle(t, v[0], v[1], v[2]);
    // The vertices in texel units of the sheet's map (a flattened map keeps the span).
    double fu[3], fv[3];
    for (int k = 0; k < 3; ++k) {
        const Vec3d q = sheet.toPlane(v[k]);
        fu[k] = map.width > 0.0 ? (q.x - map.minU) / map.width * (map.cols - 1) : 0.0;
        fv[k] = map.height > 0.0 ? (q.y - map.minV) / map.height * (map.rows - 1) : 0.0;
    }
    // The triangle takes the part of the sheet's map under it, so that every
    // triangle of the sheet is packed on its own and neighbours agree texel
    // for texel along their shared edges.
    auto span = [](const double f[3], int32_t n, int32_t& lo, int32_t& hi) {
        lo = std::clamp(static_cast<int32_t>(std::floor(std::min({f[0], f[1], f[2]}))), 0, n - 1);
        hi = std::clamp(static_cast<int32_t>(std::ceil(std::max({f[0], f[1], f[2]}))), 0, n - 1);
        if (hi == lo)
            lo > 0 ? --lo : ++hi;
    };
    int32_t i0, i1, j0, j1;
    span(fu, map.cols, i0, i1);
    span(fv, map.rows, j0, j1);
    const TriangleLightmap& whole = m_lightmaps[static_cast<size_t>(map.lightmap)];
    TriangleLightmap part;
    part.width = i1 - i0 + 1;
    part.height = j1 - j0 + 1;
    part.texels.reserve(static_cast<size_t>(part.width) * part.height);
    for (int32_t j = j0; j <= j1; ++j)
        for (int32_t k = i0; k <= i1; ++k)
            part.texels.push_back(whole.texels[static_cast<size_t>(j) * whole.width + k]);
    for (int k = 0; k < 3; ++k)
        p.texCoords[1][3 * i + k] = Vec2f(static_cast<float>((fu[k] - i0 + 0.5) / part.width),
                                          static_cast<float>((fv[k] - j0 + 0.5) / part.height));
    // The sheet's whole map is packed once, with its first lit triangle; the
    // others map into the same region by their sheet coordinates.
    SheetLightmap& packed = m_sheetMaps[static_cast<size_t>(s)];
    if (packed.region < 0)
        packed.region = packLightmap(whole, p.exids[i]);
    takeAtlas(t, packed.region);
    if (packed.region >= 0) {
        Vec2f lower, upper;
        m_packer->getTexCoords(packed.region, lower, upper);
        for (int k = 0; k < 3; ++k) {
            const float a = map.cols > 1 ? static_cast<float>(fu[k] / (map.cols - 1)) : 0.0f;
            const float b = map.rows > 1 ? static_cast<float>(fv[k] / (map.rows - 1)) : 0.0f;
            p.atlasCoords[3 * i + k] = Vec2f(lower.x + a * (upper.x - lower.x), lower.y + b * (upper.y - lower.y));
        }
    }
    p.lightmapIndex[i] = static_cast<int32_t>(m_lightmaps.size());
    m_lightmaps.push_back(std::move(part));
    return true;
}

} // namespace dadozur
