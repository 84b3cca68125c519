#include "PhotonMapping/PhotonMapUtils.h"
#include "PhotonMapping/PhotonMapper.h"
#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/PhotonMappingReporter.h"
#include "Status/Reporter.h"
#include "Texture/TexturePacker.h"
#include "Vexa/Pointer.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "File/File.h"
#include "Status/Exception.h"
#include <vector>

using namespace dadozur;

namespace {

constexpr double kPi = 3.14159265358979323846;

InputTriangle triangle(Vec3f a, Vec3f b, Vec3f c, float reflectance)
{
    InputTriangle t;
    t.positions[0] = a;
    t.positions[1] = b;
    t.positions[2] = c;
    const Vec3f n = (b - a).cross(c - a).normalized();
    for (int k = 0; k < 3; ++k) {
        t.normals[k] = n;
        t.colors[k] = Color3f(reflectance, reflectance, reflectance);
    }
    return t;
}

// A square of two triangles at height z, facing up or down.
void addSquare(std::vector<InputTriangle>& out, float x0, float y0, float x1, float y1, float z, bool up,
               float reflectance)
{
    const Vec3f a(x0, y0, z), b(x1, y0, z), c(x1, y1, z), d(x0, y1, z);
    if (up) {
        out.push_back(triangle(a, b, c, reflectance));
        out.push_back(triangle(a, c, d, reflectance));
    } else {
        out.push_back(triangle(a, c, b, reflectance));
        out.push_back(triangle(a, d, c, reflectance));
    }
}

// Keeps the steps begun and every integer line, prefixed by its section.
class RecordingReporter : public ChainedReporter {
public:
    std::vector<std::string> steps;
    std::map<std::string, int32_t> ints;
    std::string section;
    void beginStep(const char* name, int32_t) override { steps.push_back(name); }
    void beginSection(const char* caption) override { section = caption; }
    void endSection() override { section.clear(); }
    void printInt(const char* label, int32_t value) override { ints[section + "/" + label] = value; }
};

void feed(PhotonMapper& mapper, const std::vector<InputTriangle>& tris)
{
    mapper.setTriangleCount(static_cast<int32_t>(tris.size()));
    for (size_t i = 0; i < tris.size(); ++i)
        mapper.setTriangle(static_cast<int32_t>(i), tris[i]);
}

// A light mapper of the triangles.
Pointer<PhotonMapper> mapperOf(const std::vector<InputTriangle>& tris)
{
    Pointer<PhotonMapper> mapper(new PhotonMapper());
    feed(*mapper, tris);
    return mapper;
}

// Two squares of two triangles each, objects 1 and 2, in texels of half a
// unit, with 2000 photons.
Pointer<PhotonMapper> twoObjectsMapper()
{
    std::vector<InputTriangle> tris;
    addSquare(tris, -2, -2, 2, 2, 0, true, 0.5f);
    addSquare(tris, 4, -1, 6, 1, 0, true, 0.5f);
    for (size_t t = 0; t < tris.size(); ++t)
        tris[t].objectId = t < 2 ? 1 : 2;
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    mapper->getConfiguration().setInt("photonCount", 2000);
    mapper->getConfiguration().setDouble("pixelSize", 0.5);
    return mapper;
}

// Direct light only, in texels of half a unit, the light maps as computed.
void directLightOnly(PhotonMapper& mapper, bool adaptiveSampling)
{
    Configuration& c = mapper.getConfiguration();
    c.setInt("photonCount", 1000);
    c.setInt("maxRecursion", 0);
    c.setDouble("pixelSize", 0.5);
    c.setBool("flattenTextures", false);
    c.setBool("adaptiveSampling", adaptiveSampling);
    mapper.tonemappingAlgorithm = 2;
}

// A point light added, then the mapper prepared and its photon map built.
Pointer<PMPointLight> addPointLightAndBuild(PhotonMapper& mapper, const Vec3d& at, const Color3f& power)
{
    Pointer<PMPointLight> light(new PMPointLight());
    light->setPosition(at);
    light->setPower(power);
    mapper.addLight(light.get());
    mapper.prepare();
    mapper.buildKdTree();
    mapper.buildPhotonMap();
    return light;
}

} // namespace

TEST(HaltonRandomGenerator, SequencesAndFallback)
{
    HaltonRandomGenerator g(4, 0);
    const double base2[] = {0.5, 0.25, 0.75, 0.125};
    for (double v : base2)
        EXPECT_NEAR(g.value(0), v, 1e-9);
    const double base3[] = {1.0 / 3, 2.0 / 3, 1.0 / 9};
    for (double v : base3)
        EXPECT_NEAR(g.value(1), v, 1e-9);
    double sum = 0;
    for (int k = 0; k < 10000; ++k) {
        const double v = g.value(5);
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// The fast angle against atan2, and the outline and polygon helpers
// against plain geometry and Boost.Geometry.
TEST(PhotonMapUtils, FastAngleOutlinesAndPolygons)
{
    double worst = 0.0;
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j)
            if (i || j)
                worst = std::max(worst, std::abs(fastAngle(j * 0.37, i * 0.53) - std::atan2(j * 0.37, i * 0.53)));
    EXPECT_LT(worst, 0.005);
    EXPECT_EQ(fastAngle(0, 0), 0.0);
    EXPECT_NEAR(fastAngle(1, 1), kPi / 2 - 1 / 1.28, 1e-12);

    // Eight sectors of radius 2: a circle, away from the rim.
    RadialOutline outline;
    outline.centre = Vec2d(1, -1);
    outline.radii.assign(8, 2.0);
    for (int i = 0; i < 200; ++i) {
        const double a = i * 0.61, r = 0.05 + (i % 40) * 0.1;
        const Vec2d p = outline.centre + Vec2d(std::cos(a), std::sin(a)) * r;
        if (std::abs(r - 2.0) > 0.01) {
            EXPECT_EQ(outline.inside(p), r < 2.0) << p;
        }
        // Sector by the exact angle, away from the sector borders.
        const double e = std::fmod(a / (2 * kPi) * 8, 8.0);
        if (std::abs(e - std::round(e)) > 0.02) {
            double t;
            EXPECT_EQ(outline.sectorOf(p.x - 1, p.y + 1, t), static_cast<int>(std::floor(e)) % 8) << a;
        }
    }
    // Radii from 1 to 3 around: the point halfway along a sector edge.
    outline.radii = {1, 3, 1, 3, 1, 3, 1, 3};
    const Vec2d mid = outline.point(0, 0.5);
    EXPECT_NEAR((mid - outline.centre).length(), 2.0, 1e-12);
    EXPECT_NEAR(std::atan2(mid.y - outline.centre.y, mid.x - outline.centre.x), kPi / 8, 1e-12);
    EXPECT_EQ(outline.corners().size(), 8u);
    EXPECT_NEAR((outline.corners()[1] - outline.centre).length(), 3.0, 1e-12);
    EXPECT_EQ(outline.edgeSamples(4).size(), 32u);
    EXPECT_NEAR(outline.unitAt(2).y, 1.0, 1e-12);

    // A square as four half-planes, one per quadrant sector: inside |x|, |y| < 1.
    SectorPolygon square;
    square.halfPlanes = {Vec3d(-1, 0, -1), Vec3d(0, -1, -1), Vec3d(1, 0, -1), Vec3d(0, 1, -1)};
    // Sectors start at angle 0: sector 0 is the first quadrant, bounded by x < 1 and y < 1;
    // with one plane each the first-quadrant sector keeps x < 1.
    EXPECT_TRUE(square.inside(Vec2d(0.5, 0.3)));
    EXPECT_FALSE(square.inside(Vec2d(1.5, 0.3)));
    EXPECT_FALSE(square.inside(Vec2d(-0.3, 1.5)));
    EXPECT_TRUE(square.inside(Vec2d(-0.3, -0.9)));

    Vec3d hit;
    double t;
    ASSERT_TRUE(segmentMeetsPlane(Vec3d(0, 0, -1), Vec3d(2, 4, 3), Vec3d(0, 0, 1), 1.0, hit, t));
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_NEAR((hit - Vec3d(1, 2, 1)).length(), 0.0, 1e-12);
    EXPECT_FALSE(segmentMeetsPlane(Vec3d(0, 0, 0), Vec3d(1, 0, 0), Vec3d(0, 0, 1), 1.0, hit, t));

    // An L-shaped (concave) polygon against Boost.Geometry at points off its edges.
    namespace bg = boost::geometry;
    using BPoint = bg::model::d2::point_xy<double>;
    const std::vector<Vec2d> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    bg::model::polygon<BPoint, false> reference;
    for (const Vec2d& v : l)
        bg::append(reference.outer(), BPoint(v.x, v.y));
    bg::correct(reference);
    int insideCount = 0;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 50; ++j) {
            const Vec2d p(-0.55 + i * 0.0871, -0.45 + j * 0.0813);
            const bool expected = bg::within(BPoint(p.x, p.y), reference);
            EXPECT_EQ(pointInPolygon(l, p), expected) << p;
            insideCount += expected;
        }
    EXPECT_GT(insideCount, 100);
    EXPECT_DOUBLE_EQ(lerp(2.0, 6.0, 0.25), 3.0);
    EXPECT_EQ(boxCentre(Vec3d(0, 2, 4), Vec3d(2, 4, 8)), Vec3d(1, 3, 6));
}

// Reflections in a mirror plane: the mirrored point lies as far behind the
// plane, straight across; twice is no change; the matrix agrees.
TEST(MirrorPlane, ReflectsPointsVectorsAndThroughItsMatrix)
{
    const MirrorPlane plain;
    EXPECT_EQ(plain.reflectPoint(Vec3d(1, 2, 3)), Vec3d(-1, 2, 3));
    const float values[6] = {1, 2, 3, 0.48f, 0.6f, 0.64f};
    MirrorPlane m;
    m.set(values);
    const Vec3d n(m.normal().x, m.normal().y, m.normal().z);
    for (const Vec3d& p : {Vec3d(0, 0, 0), Vec3d(5, -3, 2), Vec3d(-1, 7, 0.5)}) {
        const Vec3d q = m.reflectPoint(p);
        EXPECT_NEAR(m.signedDistance((p + q) * 0.5), 0.0, 1e-6) << p;
        EXPECT_NEAR((q - p).cross(n).length(), 0.0, 1e-6) << p;
        EXPECT_NEAR(m.signedDistance(q), -m.signedDistance(p), 1e-6);
        EXPECT_NEAR((m.reflectPoint(q) - p).length(), 0.0, 1e-6);
        const float* a = m.matrix();
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p.x * a[c] + p.y * a[4 + c] + p.z * a[8 + c] + a[12 + c], q[c], 1e-5) << p << " " << c;
    }
    const Vec3d v = m.reflectVector(Vec3d(1, 0, 0));
    EXPECT_NEAR(v.length(), 1.0, 1e-6);
    EXPECT_NEAR(m.normalDot(v), -m.normalDot(Vec3d(1, 0, 0)), 1e-6);
    EXPECT_NEAR(m.offset(), -(0.48 * 1 + 0.6 * 2 + 0.64 * 3), 1e-5);
    EXPECT_TRUE(m == MirrorPlane(Vec3f(1, 2, 3), Vec3f(0.48f, 0.6f, 0.64f)));
    EXPECT_TRUE(m != plain);
}

TEST(PMAreaSpotLight, PrepareDerivesKindAndCone)
{
    PMAreaSpotLight point;
    point.prepare();
    EXPECT_EQ(point.kindFlags(), 0x21);
    EXPECT_DOUBLE_EQ(point.zFull, 2.0);
    EXPECT_DOUBLE_EQ(point.zHalfRamp, 0.0);
    EXPECT_DOUBLE_EQ(point.coverage(), 1.0);
    EXPECT_EQ(point.direction, Vec3d(0, 0, -1));
    HaltonRandomGenerator g(4, 1);
    double zMin = 1, zMax = -1;
    for (int k = 0; k < 2000; ++k) {
        PhotonRay ray;
        Color3f power;
        point.emit(ray, power, g, 0);
        EXPECT_NEAR(ray.direction.length(), 1.0, 1e-9);
        zMin = std::min(zMin, ray.direction.z);
        zMax = std::max(zMax, ray.direction.z);
    }
    EXPECT_LT(zMin, -0.99);
    EXPECT_GT(zMax, 0.99);

    PMAreaSpotLight area;
    area.edgeOne = Vec3d(1, 0, 0);
    area.edgeTwo = Vec3d(0, 1, 0);
    area.maxAngle = 120;
    area.prepare();
    EXPECT_TRUE(area.lambert);
    EXPECT_DOUBLE_EQ(area.maxAngle, 90.0);
    EXPECT_EQ(area.kindFlags() & 0x3F, 0x04);
    EXPECT_EQ(area.direction, Vec3d(0, 0, 1));

    PMAreaSpotLight cone;
    cone.minAngle = 40;
    cone.maxAngle = 30;
    cone.direction = Vec3d(0, 0, -2);
    cone.prepare();
    EXPECT_DOUBLE_EQ(cone.minAngle, 30.0);
    EXPECT_TRUE(cone.kindFlags() & PMLightInterface::kConeLimited);
    for (int k = 0; k < 500; ++k) {
        PhotonRay ray;
        Color3f power;
        cone.emit(ray, power, g, 0);
        EXPECT_LE(std::acos(-ray.direction.z), 30.0 * kPi / 180 + 1e-6);
    }
}

TEST(PMAreaSpotLight, SunAimedAtTheBoxCoversIt)
{
    PMAreaSpotLight sun;
    sun.direction = Vec3d(1, 0.5, 2);
    sun.minAngle = sun.maxAngle = 180;
    sun.setSun(true);
    sun.prepare();
    const Box3d box(Vec3d(0, 0, 0), Vec3d(10, 5, 3));
    sun.aimAtBox(box);
    const double b = 100.0 * (box.max - box.min).length();
    EXPECT_NEAR((sun.corner - (box.min + box.max) * 0.5).length(), b, 1e-6 * b);
    EXPECT_NEAR(sun.scale, b * b, 1e-6 * b * b);
    EXPECT_LT(sun.coverage(), 1e-3);
    // Every photon heads into the box.
    HaltonRandomGenerator g(4, 2);
    int inside = 0;
    for (int k = 0; k < 1000; ++k) {
        PhotonRay ray;
        Color3f power;
        sun.emit(ray, power, g, 0);
        const double t = (3.0 - ray.origin.z) / ray.direction.z;
        const Vec3d p = ray.origin + t * ray.direction;
        if (t > 0 && p.x > -1 && p.x < 11 && p.y > -1 && p.y < 6)
            ++inside;
    }
    EXPECT_GT(inside, 300);
}

// A small sphere light 1 above a large diffuse plane: the irradiance the light
// maps hold falls off as h / (4 pi d^3) of the power, and the stored power is
// at most what the light sent out.
TEST(PhotonMapper, IrradianceOfAPlaneFollowsTheInverseSquareCosineLaw)
{
    std::vector<InputTriangle> tris;
    addSquare(tris, -10, -10, 10, 10, 0, true, 0.5f);
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    Configuration& c = mapper->getConfiguration();
    c.setInt("photonCount", 400000);
    c.setInt("photonSamples", 1000);
    c.setInt("maxRecursion", 0);
    c.setDouble("pixelSize", 0.5);
    c.setBool("flattenTextures", false);
    mapper->tonemappingAlgorithm = 2;

    const double h = 1.0;
    const float watts = 100.0f;
    Pointer<PMSphereLight> light(new PMSphereLight());
    light->radius = 0.01;
    light->setPosition(Vec3d(0.3, -0.2, h));
    light->setPower(Color3f(watts, watts, watts));
    mapper->addLight(light.get());

    mapper->prepare();
    mapper->buildKdTree();
    mapper->buildPhotonMap();
    const PhotonMap* map = mapper->photonMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->storedCount(), 400000);
    double stored = 0;
    for (int i = 1; i <= map->storedCount(); ++i)
        stored += map->photon(i).power[0];
    // The share of an isotropic light's power that the square receives is its
    // solid angle over 4 pi: four rectangles with a corner under the light.
    auto corner = [&](double a, double b) { return std::atan(a * b / (h * std::sqrt(a * a + b * b + h * h))); };
    const double omega = corner(10.3, 9.8) + corner(9.7, 9.8) + corner(10.3, 10.2) + corner(9.7, 10.2);
    EXPECT_LE(stored, watts);
    EXPECT_NEAR(stored, watts * omega / (4 * kPi), 0.01 * watts);

    // Per-triangle light maps, then one light map for the plane's sheet,
    // sampled adaptively in blocks; the texels are found through the texture
    // coordinates either way.
    for (const bool sheets : {false, true}) {
        SCOPED_TRACE(sheets ? "sheet light map" : "triangle light maps");
        c.setBool("mergeLightmaps", sheets);
        mapper->prepare();
        mapper->buildLightmaps(-1, false);
        // Each texel within 25 % (the estimate is noisy), the average over rings
        // of half a unit within 10 %.
        std::vector<double> ringGot(6, 0.0), ringExpected(6, 0.0);
        std::vector<int> ringCount(6, 0);
        for (int t = 0; t < 2; ++t) {
            TriangleLighting lighting;
            mapper->getTriangleLighting(t, lighting);
            ASSERT_NE(lighting.lightmap, nullptr);
            const TriangleLightmap& lm = *lighting.lightmap;
            // Texel (k, j) has its centre at ((k + 0.5) / w, (j + 0.5) / h):
            // the vertices' coordinates give its weights and so its point.
            Vec3f p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = tris[static_cast<size_t>(t)].positions[k];
            const Vec2f t0 = lighting.texCoords[0], e1 = lighting.texCoords[1] - t0, e2 = lighting.texCoords[2] - t0;
            const double det = double(e1.x) * e2.y - double(e1.y) * e2.x;
            ASSERT_NE(det, 0.0);
            for (int j = 0; j < lm.height; ++j)
                for (int k = 0; k < lm.width; ++k) {
                    const double du = (k + 0.5) / lm.width - t0.x, dv = (j + 0.5) / lm.height - t0.y;
                    const double a = (du * e2.y - dv * e2.x) / det, b = (dv * e1.x - du * e1.y) / det;
                    if (a < 0 || b < 0 || a + b > 0.97)
                        continue;
                    const Vec3f x = p[0] + (p[1] - p[0]) * float(a) + (p[2] - p[0]) * float(b);
                    const double dx = x.x - 0.3, dy = x.y + 0.2;
                    const double rho = std::sqrt(dx * dx + dy * dy);
                    if (rho < 0.5 || rho >= 3.5 || std::abs(x.x) > 8 || std::abs(x.y) > 8)
                        continue;
                    const double d = std::sqrt(rho * rho + h * h);
                    const double expected = watts * h / (4 * kPi * d * d * d);
                    const double got = lm.texels[static_cast<size_t>(j * lm.width + k)].x;
                    EXPECT_NEAR(got, expected, 0.25 * expected) << "at " << x << " distance " << rho;
                    const size_t ring = static_cast<size_t>((rho - 0.5) / 0.5);
                    ringGot[ring] += got;
                    ringExpected[ring] += expected;
                    ringCount[ring] += 1;
                }
        }
        for (size_t ring = 0; ring < ringGot.size(); ++ring) {
            ASSERT_GT(ringCount[ring], 3) << "ring " << ring;
            EXPECT_NEAR(ringGot[ring] / ringExpected[ring], 1.0, 0.1)
                << "ring from " << 0.5 + 0.5 * ring << " with " << ringCount[ring] << " texels";
        }
        if (sheets) {
            // Both halves of the square come from one map of 41 x 41 texels:
            // each holds the whole square, and they agree texel for texel.
            TriangleLighting a, b;
            mapper->getTriangleLighting(0, a);
            mapper->getTriangleLighting(1, b);
            ASSERT_EQ(a.lightmap->width, 41);
            ASSERT_EQ(b.lightmap->width, 41);
            EXPECT_EQ(a.lightmap->texels, b.lightmap->texels);
            EXPECT_LT(mapper->sheetSamples(), 41 * 41 / 2) << "most texels are interpolated";
        }
    }
}

// A point light: its direct light comes from shadow feelers, so a roof
// between it and the floor leaves the floor under the roof dark.
TEST(PhotonMapper, DirectLightOfAPointLightAndTheShadowOfARoof)
{
    std::vector<InputTriangle> tris;
    addSquare(tris, -10, -10, 10, 10, 0, true, 0.5f);
    addSquare(tris, 2, -2, 6, 2, 1.0f, false, 0.5f); // a roof over x 2..6
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    Configuration& c = mapper->getConfiguration();
    c.setInt("photonCount", 20000);
    c.setInt("maxRecursion", 0);
    const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, Vec3d(0, 0, 3), Color3f(50, 50, 50));
    EXPECT_EQ(mapper->photonMap()->storedCount(), 0) << "a point light's direct light is not stored as photons";

    for (double x : {-4.0, -1.0, 0.5, 1.5}) {
        const Vec3d p(x, 0.5, 0);
        const Color3f e = mapper->directLight(p, Vec3d(0, 0, 1), Vec3d(0, 0, 1), 0);
        const Vec3d v = Vec3d(0, 0, 3) - (p + Vec3d(0, 0, 0.01));
        const double expected = 50.0 * (v.z / v.length()) / (4 * kPi * v.length2());
        EXPECT_NEAR(e.x, expected, 1e-4 * expected) << x;
    }
    // Under the roof, seen from the light: dark.
    for (double x : {5.0, 7.0, 8.0}) {
        const Color3f e = mapper->directLight(Vec3d(x, 0, 0), Vec3d(0, 0, 1), Vec3d(0, 0, 1), 0);
        EXPECT_EQ(e.x, 0.0f) << x;
    }
    // Beyond the shadow the light comes back.
    EXPECT_GT(mapper->directLight(Vec3d(-9, 0, 0), Vec3d(0, 0, 1), Vec3d(0, 0, 1), 0).x, 0.0f);
}

// A sheet's direct light: texels along its border cover the sheet only in
// part, and the part they cover carries the light of the points there, not
// a share of it; with and without the adaptive supersampling.
TEST(PhotonMapper, SheetTexelsOnTheBorderKeepTheirDirectLight)
{
    for (const bool adaptive : {false, true}) {
        SCOPED_TRACE(adaptive ? "supersampled" : "at texel centres");
        std::vector<InputTriangle> tris;
        addSquare(tris, -2, -2, 2, 2, 0, true, 0.5f);
        Pointer<PhotonMapper> mapper = mapperOf(tris);
        directLightOnly(*mapper, adaptive);
        const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, Vec3d(0.3, 0.2, 2), Color3f(50, 50, 50));
        mapper->buildLightmaps(-1, false);
        TriangleLighting lighting;
        mapper->getTriangleLighting(0, lighting);
        ASSERT_NE(lighting.lightmap, nullptr);
        const TriangleLightmap& lm = *lighting.lightmap;
        ASSERT_EQ(lm.width, 9);
        ASSERT_EQ(lm.height, 9);
        // The texel centres span the square; which corner is which comes from
        // the vertices' coordinates.
        Vec3f p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = tris[0].positions[k];
        const Vec2f t0 = lighting.texCoords[0], e1 = lighting.texCoords[1] - t0, e2 = lighting.texCoords[2] - t0;
        const double det = double(e1.x) * e2.y - double(e1.y) * e2.x;
        for (int j = 0; j < 9; j += 4)
            for (int k = 0; k < 9; k += 4) {
                const double du = (k + 0.5) / 9 - t0.x, dv = (j + 0.5) / 9 - t0.y;
                const double a = (du * e2.y - dv * e2.x) / det, b = (dv * e1.x - du * e1.y) / det;
                const Vec3f x = p[0] + (p[1] - p[0]) * float(a) + (p[2] - p[0]) * float(b);
                auto lightAt = [](double px, double py) {
                    const Vec3d v = Vec3d(0.3, 0.2, 2) - Vec3d(px, py, 0.01);
                    return 50.0 * (v.z / v.length()) / (4 * kPi * v.length2());
                };
                // Supersampled: the mean over the part of the texel's square on
                // the sheet (a fine grid), else the light at the centre.
                double expected = lightAt(x.x, x.y);
                if (adaptive) {
                    double sum = 0;
                    int count = 0;
                    for (int m = 0; m < 50; ++m)
                        for (int q = 0; q < 50; ++q) {
                            const double px = x.x - 0.25 + (m + 0.5) / 100, py = x.y - 0.25 + (q + 0.5) / 100;
                            if (std::abs(px) <= 2 && std::abs(py) <= 2) {
                                sum += lightAt(px, py);
                                ++count;
                            }
                        }
                    expected = sum / count;
                }
                EXPECT_NEAR(lm.texels[static_cast<size_t>(j * 9 + k)].x, expected, 0.03 * expected)
                    << "texel " << k << " " << j << " at " << x;
            }
    }
}

// A smooth surface of sheets bending down one after the other from a flat
// one: the texels along the flat sheet's edge lie half beyond it, and that
// half is read on the sheets it lies over, a narrow one and the next one
// after it too. The edge texels then hold the mean light over their squares
// on the surface as a fine grid finds it, and the sloping sheet's texels
// agree with them along the shared edge: no seam. Reading the flat side
// only would be some 15 % off for a light this close.
TEST(PhotonMapper, SheetTexelsAlongASharedEdgeReadTheNeighbouringSheets)
{
    struct Strip {
        double length, degrees; // down from the horizontal
    };
    const std::vector<std::vector<Strip>> surfaces = {{{2.0, 15.0}}, {{0.1, 15.0}, {2.0, 30.0}}};
    const Vec3d lightAt(-0.8, 0, 1.2);
    for (const std::vector<Strip>& strips : surfaces) {
        SCOPED_TRACE(strips.size() == 1 ? "two sheets" : "a narrow sheet between");
        // The faces' normals, the vertex normals at each joint (the mean of
        // the faces meeting there) and the joints' x.
        std::vector<Vec3d> faces{Vec3d(0, 0, 1)};
        for (const Strip& s : strips)
            faces.push_back(Vec3d(std::sin(s.degrees * kPi / 180), 0, std::cos(s.degrees * kPi / 180)));
        std::vector<Vec3d> joints;
        std::vector<Vec3d> points{Vec3d(0, 0, 0)};
        for (size_t k = 0; k < strips.size(); ++k) {
            joints.push_back((faces[k] + faces[k + 1]).normalized());
            const double r = strips[k].degrees * kPi / 180;
            points.push_back(points.back() + strips[k].length * Vec3d(std::cos(r), 0, -std::sin(r)));
        }
        joints.push_back(faces.back());
        std::vector<InputTriangle> tris;
        auto quad = [&](Vec3d p0, Vec3d p1, Vec3d n0, Vec3d n1, int32_t id) {
            // From p0 to p1 along x, y from -1 to 1, with the normals n0 and n1 at its two ends.
            const Vec3f a(Vec3f(p0) + Vec3f(0, -1, 0)), b(Vec3f(p1) + Vec3f(0, -1, 0));
            const Vec3f c(Vec3f(p1) + Vec3f(0, 1, 0)), d(Vec3f(p0) + Vec3f(0, 1, 0));
            for (const auto& t : {std::array<Vec3f, 3>{a, b, c}, std::array<Vec3f, 3>{a, c, d}}) {
                InputTriangle tri = triangle(t[0], t[1], t[2], 0.5f);
                for (int k = 0; k < 3; ++k)
                    tri.normals[k] = Vec3f(t[k].x == a.x ? n0 : n1);
                tri.objectId = id;
                tris.push_back(tri);
            }
        };
        quad(Vec3d(-2, 0, 0), points[0], faces[0], joints[0], 1);
        for (size_t k = 0; k < strips.size(); ++k)
            quad(points[k], points[k + 1], joints[k], joints[k + 1], static_cast<int32_t>(k) + 2);

        Pointer<PhotonMapper> mapper = mapperOf(tris);
        directLightOnly(*mapper, true);
        const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, lightAt, Color3f(50, 50, 50));
        RecordingReporter reporter;
        mapper->setReporter(&reporter);
        mapper->buildLightmaps(-1, false);
        mapper->setReporter(nullptr);
        ASSERT_EQ(reporter.ints["lightmap statistics/number of lightmaps"], static_cast<int32_t>(strips.size()) + 1)
            << "one map per sheet";
        // The texel of triangle t's map nearest to the point x on it.
        auto texelAt = [&](int32_t t, const Vec3f& x) {
            TriangleLighting lighting;
            mapper->getTriangleLighting(t, lighting);
            EXPECT_NE(lighting.lightmap, nullptr);
            if (!lighting.lightmap)
                return 0.0f;
            const Vec3f* p = tris[static_cast<size_t>(t)].positions;
            const Vec3d e1 = Vec3d(p[1] - p[0]), e2 = Vec3d(p[2] - p[0]), d = Vec3d(x - p[0]);
            const double d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), d1 = d.dot(e1), d2 = d.dot(e2);
            const double det = d11 * d22 - d12 * d12;
            const double a = (d22 * d1 - d12 * d2) / det, b = (d11 * d2 - d12 * d1) / det;
            const Vec2f t0 = lighting.texCoords[0];
            const Vec2f tc = t0 + (lighting.texCoords[1] - t0) * float(a) + (lighting.texCoords[2] - t0) * float(b);
            const TriangleLightmap& lm = *lighting.lightmap;
            const int i = static_cast<int>(std::lround(tc.x * lm.width - 0.5));
            const int j = static_cast<int>(std::lround(tc.y * lm.height - 0.5));
            EXPECT_TRUE(i >= 0 && j >= 0 && i < lm.width && j < lm.height) << x;
            return lm.texels[static_cast<size_t>(std::clamp(j, 0, lm.height - 1) * lm.width +
                                                 std::clamp(i, 0, lm.width - 1))]
                .x;
        };
        // The light at (x, y) of the flat sheet's plane with the normal of
        // the surface straight below or above it.
        auto lightOnPlane = [&](double x, double y) {
            Vec3d n = faces[0];
            if (x <= 0) {
                const double w = (x + 2) / 2;
                n = ((1 - w) * faces[0] + w * joints[0]).normalized();
            } else {
                for (size_t k = 0; k < strips.size(); ++k)
                    if (x <= points[k + 1].x) {
                        const double w = (x - points[k].x) / (points[k + 1].x - points[k].x);
                        n = ((1 - w) * joints[k] + w * joints[k + 1]).normalized();
                        break;
                    }
            }
            const Vec3d v = lightAt - Vec3d(x, y, 0.01);
            return 50.0 * std::max(0.0, v.dot(n) / v.length()) / (4 * kPi * v.length2());
        };
        for (const float y : {-0.5f, 0.0f, 0.5f}) {
            const Vec3f x(0, y, 0);
            double sum = 0;
            for (int m = 0; m < 50; ++m)
                for (int q = 0; q < 50; ++q)
                    sum += lightOnPlane(-0.25 + (m + 0.5) / 100, y - 0.25 + (q + 0.5) / 100);
            const double expected = sum / 2500;
            const float onA = texelAt(0, x), onB = texelAt(3, x);
            EXPECT_NEAR(onA, expected, 0.03 * expected) << "flat side at y " << y;
            if (strips.size() == 1) {
                // The sloping side's half beyond the edge lies a little
                // above the flat side, nearer the light: a few per cent
                // brighter.
                EXPECT_NEAR(onB, expected, 0.04 * expected) << "sloping side at y " << y;
                EXPECT_NEAR(onA, onB, 0.05 * expected) << "no seam at y " << y;
            }
        }
    }
}

// A sheet's texels beyond its own triangles: a triangular sheet whose map
// covers the square around it, and the other half of the square folded up
// along the diagonal as its smooth neighbour. A texel over the neighbour
// takes its normal there (straight below the texel, between the neighbour's
// vertex normals) and its light with that normal; one far from both would
// have only the sheet's own normal.
TEST(PhotonMapper, SheetTexelsBeyondTheSheetTakeTheNeighboursNormal)
{
    const Vec3f a0(0, 0, 0), a1(2, 0, 0), a2(0, 2, 0), b1(2, 2, 1);
    const Vec3d nA(0, 0, 1), nB = Vec3d(-1, -1, 2).normalized(), ridge = (nA + nB).normalized();
    auto smooth = [](Vec3f p, Vec3f q, Vec3f r, Vec3d np, Vec3d nq, Vec3d nr, int32_t id) {
        InputTriangle t = triangle(p, q, r, 0.5f);
        t.normals[0] = Vec3f(np);
        t.normals[1] = Vec3f(nq);
        t.normals[2] = Vec3f(nr);
        t.objectId = id;
        return t;
    };
    std::vector<InputTriangle> tris;
    tris.push_back(smooth(a0, a1, a2, nA, ridge, ridge, 1));
    tris.push_back(smooth(a1, b1, a2, ridge, nB, ridge, 2));
    const Vec3d lightAt(2.5, 2.5, 2);
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    directLightOnly(*mapper, false);
    const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, lightAt, Color3f(50, 50, 50));
    mapper->buildLightmaps(-1, false);
    TriangleLighting lighting;
    mapper->getTriangleLighting(0, lighting);
    ASSERT_NE(lighting.lightmap, nullptr);
    const TriangleLightmap& lm = *lighting.lightmap;
    ASSERT_EQ(lm.width, 5);
    ASSERT_EQ(lm.height, 5);
    // The texel at (1.5, 1.5), beyond the diagonal: where it lies in the
    // map follows from the vertices' coordinates.
    const Vec2f t0 = lighting.texCoords[0];
    const Vec2f tc = t0 + (lighting.texCoords[1] - t0) * 0.75f + (lighting.texCoords[2] - t0) * 0.75f;
    const int i = static_cast<int>(std::lround(tc.x * lm.width - 0.5));
    const int j = static_cast<int>(std::lround(tc.y * lm.height - 0.5));
    ASSERT_TRUE(i >= 0 && j >= 0 && i < 5 && j < 5);
    // Straight below it the neighbour has the weights 1/4, 1/2, 1/4 of a1, b1, a2.
    const Vec3d n = (0.25 * ridge + 0.5 * nB + 0.25 * ridge).normalized();
    auto lightWith = [&](const Vec3d& normal) {
        const Vec3d v = lightAt - Vec3d(1.5, 1.5, 0.01);
        return 50.0 * (v.dot(normal) / v.length()) / (4 * kPi * v.length2());
    };
    const double expected = lightWith(n);
    ASSERT_GT(lightWith(nA), 1.3 * expected) << "the sheet's own normal would tell";
    EXPECT_NEAR(lm.texels[static_cast<size_t>(j * 5 + i)].x, expected, 0.03 * expected);
}

TEST(PhotonMapper, ConfigurationDefaultsAndPerExidTables)
{
    PhotonMapper mapper;
    mapper.addRef();
    Configuration& c = mapper.getConfiguration();
    EXPECT_EQ(c.getInt("photonCount"), 100000);
    EXPECT_EQ(c.getInt("maxRecursion"), 2);
    EXPECT_DOUBLE_EQ(c.getDouble("maxGatherDistance"), 0.75);
    EXPECT_TRUE(c.getBool("mergeLightmaps"));
    Configuration& own = mapper.getPerExidConfiguration(7);
    EXPECT_EQ(&own, &mapper.getPerExidConfiguration(7));
    c.setDouble("pixelSize", 0.3);
    EXPECT_DOUBLE_EQ(own.getDouble("pixelSize"), 0.1);
    bool threw = false;
    try {
        own.getInt("photonCount");
    } catch (UnknownParameterException* e) {
        threw = true;
        delete e;
    }
    EXPECT_TRUE(threw);
    mapper.dropReference();
}

TEST(PhotonMapper, NoPhotonsFromSmallLightsWithoutBouncesOrFewSamples)
{
    PhotonMapper mapper;
    mapper.addRef();
    std::vector<InputTriangle> tris;
    addSquare(tris, -1, -1, 1, 1, 0, true, 0.5f);
    feed(mapper, tris);
    mapper.getConfiguration().setInt("maxRecursion", 0);
    Pointer<PMPointLight> light(new PMPointLight());
    light->setPosition(Vec3d(0, 0, 1));
    mapper.addLight(light.get());
    mapper.prepare();
    mapper.buildKdTree();
    mapper.buildPhotonMap();
    EXPECT_EQ(mapper.emittedPhotons(), 0);

    Pointer<PMSphereLight> sphere(new PMSphereLight());
    mapper.clearLights();
    mapper.addLight(sphere.get());
    mapper.getConfiguration().setInt("photonSamples", 3);
    mapper.prepare();
    mapper.buildPhotonMap();
    EXPECT_EQ(mapper.emittedPhotons(), 0);
    mapper.clearLights();
    mapper.dropReference();
}

TEST(PhotonMapper, FlattensNearlyBilinearMaps)
{
    std::vector<Color3f> buffer;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 5; ++k)
            buffer.push_back(Color3f(k * 0.1f, j * 0.2f, 0.5f));
    int32_t w = 5, h = 4;
    EXPECT_TRUE(PhotonMapper::flattenLightmap(w, h, buffer, 0.01, false));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(buffer.size(), 4u);
    EXPECT_FLOAT_EQ(buffer[3].x, 0.4f);
    std::vector<Color3f> bumpy(20, Color3f(0, 0, 0));
    bumpy[7] = Color3f(1, 1, 1);
    w = 5;
    h = 4;
    EXPECT_FALSE(PhotonMapper::flattenLightmap(w, h, bumpy, 0.01, false));
    EXPECT_EQ(w, 5);
}

// A constant sky seen by a point on open ground, and by one under a wide
// roof that hides most of the sky.
TEST(PhotonMapper, SkyLightIsHiddenByARoof)
{
    std::vector<InputTriangle> tris;
    addSquare(tris, -50, -50, 50, 50, 0, true, 0.5f);
    addSquare(tris, 10, -10, 30, 10, 1.0f, false, 0.5f); // a roof 1 above, 20 wide
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    mapper->prepare();
    mapper->buildKdTree();
    PMSkyLight sky;
    sky.setPower(Color3f(1, 1, 1));
    const Color3f open = mapper->skyLight(sky, Vec3d(-20, 0, 0.01), Vec3d(0, 0, 1));
    const Color3f covered = mapper->skyLight(sky, Vec3d(20, 0, 0.01), Vec3d(0, 0, 1));
    EXPECT_NEAR(open.x, 0.25f, 0.01f) << "every feeler sees the sky";
    EXPECT_LT(covered.x, 0.1f * open.x);
}

// The light mapper packs its light maps into its atlases: each triangle's
// region holds its texels and its vertices fall in that region; a sheet's
// triangles share one region; releasing one object's regions frees them for
// that object's next build, which fits into the same atlas.
TEST(PhotonMapper, LightMapsArePackedIntoTheAtlasesAndReleasedPerObject)
{
    for (const bool sheets : {false, true}) {
        SCOPED_TRACE(sheets ? "sheet light maps" : "triangle light maps");
        Pointer<PhotonMapper> mapper = twoObjectsMapper();
        Configuration& c = mapper->getConfiguration();
        c.setInt("maxLightmapResolution", 64);
        c.setBool("flattenTextures", false);
        c.setBool("floatLightmaps", true);
        c.setBool("mergeLightmaps", sheets);
        mapper->tonemappingAlgorithm = 2;
        const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, Vec3d(1, 0, 2), Color3f(50, 50, 50));
        RecordingReporter reporter;
        mapper->setReporter(&reporter);
        mapper->buildLightmaps(-1, false);
        mapper->setReporter(nullptr);
        EXPECT_NE(std::find(reporter.steps.begin(), reporter.steps.end(), "counting triangles"), reporter.steps.end());
        EXPECT_EQ(reporter.ints["geometry statistics/number of triangles"], 4);
        EXPECT_EQ(reporter.ints["lightmap statistics/number of triangles"], 4);
        EXPECT_EQ(reporter.ints["lightmap statistics/number of lightmaps"], sheets ? 2 : 4);
        EXPECT_GT(reporter.ints["lightmap statistics/number of sample points"], 0);
        TexturePacker* packer = mapper->packer();
        ASSERT_NE(packer, nullptr);
        EXPECT_EQ(packer->atlasCount(), 1);
        std::vector<TexturePacker::Region> regions;
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(t);
            TriangleLighting lighting;
            mapper->getTriangleLighting(t, lighting);
            ASSERT_GE(lighting.region, 0);
            ASSERT_NE(lighting.lightmap, nullptr);
            EXPECT_EQ(lighting.atlas, packer->getTexture(lighting.region));
            const TexturePacker::Region r = *packer->region(lighting.region);
            regions.push_back(r);
            EXPECT_EQ(r.key, t < 2 ? 1 : 2);
            // Each vertex at or inside the centres of the region's border texels.
            for (int k = 0; k < 3; ++k) {
                const float x = lighting.atlasTexCoords[k].x * 64 - 0.5f, y = lighting.atlasTexCoords[k].y * 64 - 0.5f;
                EXPECT_GE(x, r.x - 1e-3f);
                EXPECT_LE(x, r.x + r.width - 1 + 1e-3f);
                EXPECT_GE(y, r.y - 1e-3f);
                EXPECT_LE(y, r.y + r.height - 1 + 1e-3f);
            }
            if (!sheets) {
                // An own map: the region is the map, texel for texel (half floats).
                ASSERT_EQ(r.width, lighting.lightmap->width);
                ASSERT_EQ(r.height, lighting.lightmap->height);
                for (int j = 0; j < r.height; ++j)
                    for (int k = 0; k < r.width; ++k) {
                        const Color3f want = lighting.lightmap->texels[static_cast<size_t>(j * r.width + k)];
                        EXPECT_NEAR(packer->getPixel(lighting.region, k, j).g, std::max(want.y, 0.001f),
                                    2e-3f * std::max(want.y, 1.0f));
                    }
            }
        }
        if (sheets) {
            EXPECT_EQ(regions[0].id, regions[1].id) << "one region per sheet";
            EXPECT_EQ(regions[2].id, regions[3].id);
            EXPECT_NE(regions[0].id, regions[2].id);
        }
        // The second object again: its regions are freed and taken anew,
        // without a new atlas; the first object keeps its places.
        const size_t freeBefore = packer->freeRegionCount();
        mapper->releaseLightmaps(2, true);
        EXPECT_EQ(packer->freeRegionCount(), freeBefore + (sheets ? 1 : 2));
        TriangleLighting released;
        mapper->getTriangleLighting(2, released);
        EXPECT_EQ(released.region, -1);
        EXPECT_EQ(released.atlas, nullptr);
        mapper->buildLightmaps(2, true);
        EXPECT_EQ(mapper->packer(), packer);
        EXPECT_EQ(packer->atlasCount(), 1);
        for (int t = 0; t < 4; ++t) {
            TriangleLighting lighting;
            mapper->getTriangleLighting(t, lighting);
            ASSERT_GE(lighting.region, 0) << t;
            const TexturePacker::Region& r = *packer->region(lighting.region);
            if (t < 2) {
                EXPECT_EQ(r.id, regions[static_cast<size_t>(t)].id);
            }
            EXPECT_EQ(r.width, regions[static_cast<size_t>(t)].width);
            EXPECT_EQ(r.height, regions[static_cast<size_t>(t)].height);
        }
        // Releasing them all drops the packer.
        mapper->releaseLightmaps(-1, false);
        EXPECT_EQ(mapper->packer(), nullptr);
        // An object allowed larger maps than the others gets pages that hold them.
        c.setInt("maxLightmapResolution", 4);
        c.setBool("perExidConfiguration", true);
        mapper->getPerExidConfiguration(1).setInt("maxLightmapResolution", 64);
        mapper->buildLightmaps(-1, false);
        ASSERT_NE(mapper->packer(), nullptr);
        EXPECT_EQ(mapper->packer()->atlasSize().x, 64);
        if (!sheets) {
            TriangleLighting big;
            mapper->getTriangleLighting(0, big);
            ASSERT_GE(big.region, 0);
            EXPECT_GT(mapper->packer()->region(big.region)->width, 4);
        }
    }
}

// An object's own texture deviation decides whether its light maps are
// flattened: with none allowed for the run, the object that allows any
// gets maps of 2x2 texels, the other keeps its full maps.
TEST(PhotonMapper, AnObjectsTextureDeviationFlattensItsLightMaps)
{
    Pointer<PhotonMapper> mapper = twoObjectsMapper();
    Configuration& c = mapper->getConfiguration();
    c.setBool("mergeLightmaps", false);
    c.setBool("flattenTextures", true);
    c.setDouble("minTextureDeviation", 0.0);
    c.setBool("perExidConfiguration", true);
    mapper->getPerExidConfiguration(1).setDouble("minTextureDeviation", 1e9);
    const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, Vec3d(1, 0, 2), Color3f(50, 50, 50));
    mapper->buildLightmaps(-1, false);
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        TriangleLighting lighting;
        mapper->getTriangleLighting(t, lighting);
        ASSERT_NE(lighting.lightmap, nullptr);
        if (t < 2) {
            EXPECT_EQ(lighting.lightmap->width, 2);
            EXPECT_EQ(lighting.lightmap->height, 2);
        } else {
            EXPECT_GT(lighting.lightmap->width * lighting.lightmap->height, 4);
        }
    }
}

// With showPhotons every stored photon leaves a point in the debug cell,
// just above the surface it landed on, coloured by its power's hue; the
// next build without it leaves the cell empty.
TEST(PhotonMapper, ShowPhotonsMarksEveryStoredPhoton)
{
    std::vector<InputTriangle> tris;
    addSquare(tris, -5, -5, 5, 5, 0, true, 0.5f);
    addSquare(tris, -5, -5, 5, 5, 3, false, 0.5f); // a small light's photons count from the first bounce
    Pointer<PhotonMapper> mapper = mapperOf(tris);
    Configuration& c = mapper->getConfiguration();
    c.setInt("photonCount", 300);
    c.setInt("maxRecursion", 3);
    mapper->showPhotons = true;
    const Pointer<PMPointLight> light = addPointLightAndBuild(*mapper, Vec3d(0, 0, 2), Color3f(30, 20, 10));
    ASSERT_GT(mapper->storedPhotons(), 100);
    CoreCell::PointIterator points(mapper->getCell(), -1);
    int count = 0;
    while (points.next()) {
        const auto& p = points.current();
        const double z = p.positions[0].z;
        EXPECT_TRUE(std::abs(z - 0.001) < 1e-6 || std::abs(z - 2.999) < 1e-6) << z;
        EXPECT_LE(std::abs(p.positions[0].x), 5.0);
        const Color3f hue = p.colors[0];
        if (hue.x > 0) {
            EXPECT_NEAR(hue.length(), 1.0f, 1e-4f);
            EXPECT_NEAR(hue.y / hue.x, 2.0f / 3.0f, 1e-3f) << "the light's hue";
        }
        ++count;
    }
    EXPECT_EQ(count, mapper->storedPhotons());
    mapper->showPhotons = false;
    mapper->buildPhotonMap();
    GeometryStatistics stats;
    mapper->getCell()->addStatistics(stats);
    EXPECT_EQ(stats.pointCount, 0);
}

// Showing the texel grid darkens every texel of an odd row or column.
TEST(PhotonMapper, ShowTexelsMarksOddRowsAndColumns)
{
    TriangleLightmap map;
    map.width = 3;
    map.height = 2;
    map.texels.assign(6, Color3f(1.0f, 0.5f, 0.25f));
    PhotonMapper::markTexels(map);
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 3; ++k) {
            const float f = (j % 2 == 1 || k % 2 == 1) ? 0.8f : 1.0f;
            EXPECT_EQ(map.texels[static_cast<size_t>(j * 3 + k)], Color3f(f, 0.5f * f, 0.25f * f)) << k << " " << j;
        }
}

TEST(PhotonMappingReporter, PhaseWeightsAndTheWarp)
{
    float w[8];
    PhotonMappingReporter::groupWeights(100000, 1000, 1000000, w);
    EXPECT_NEAR(w[3], 2.5, 1e-6);
    EXPECT_NEAR(w[4], 0.253, 0.001);
    EXPECT_NEAR(w[6], 10.63, 1e-4);
    EXPECT_NEAR(w[7], 0.0257, 1e-4);
    EXPECT_DOUBLE_EQ(PhotonMappingReporter::warp(0), 0.0);
    EXPECT_DOUBLE_EQ(PhotonMappingReporter::warp(1), 1.0);
    EXPECT_NEAR(PhotonMappingReporter::warp(0.5), 0.4663, 1e-4);
    EXPECT_EQ(PhotonMappingReporter::phaseIndex("shooting photons"), 3);
    EXPECT_EQ(PhotonMappingReporter::phaseIndex("building kd-tree"), -1);

    // An empty light group weighs nothing; the shares of the run add up to 1.
    PhotonMappingReporter reporter;
    reporter.tasks().resize(3);
    reporter.tasks()[1].counts[0] = 1;
    reporter.printInt("number of photons", 100000);
    reporter.printInt("photon samples", 1000);
    reporter.printInt("lightmapPixelCountSheet", 1000000);
    reporter.computeWeights();
    EXPECT_FLOAT_EQ(reporter.tasks()[2].total, 0.0f);
    EXPECT_NEAR(reporter.tasks()[0].total + reporter.tasks()[1].total, 1.0, 1e-6);
    EXPECT_NEAR(reporter.tasks()[0].total, 0.01, 1e-4) << "the preprocessing gets a hundredth";
}

TEST(PhotonMapper, ParameterFileSizesAndMagic)
{
    PhotonMapper mapper;
    mapper.addRef();
    const std::string path = testing::TempDir() + "lightmapper_parameters.bin";
    auto sizeAfterWriting = [&] {
        {
            File file(path.c_str(), 2);
            mapper.writeParameterFile(file);
            file.close();
        }
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        return static_cast<long>(in.tellg());
    };
    EXPECT_EQ(sizeAfterWriting(), 33);
    mapper.getPerExidConfiguration(4);
    mapper.getPerExidConfiguration(9);
    EXPECT_EQ(sizeAfterWriting(), 33 + 2 * 29);
    {
        File file(path.c_str(), 1);
        mapper.readParameterFile(file);
    }
    {
        std::ofstream out(path, std::ios::binary);
        out.write("\x01\x02\x03\x04", 4);
    }
    bool refused = false;
    try {
        File file(path.c_str(), 1);
        mapper.readParameterFile(file);
    } catch (InvalidArgumentException* e) {
        refused = true;
        delete e;
    }
    EXPECT_TRUE(refused);
    std::remove(path.c_str());
    mapper.dropReference();
}
