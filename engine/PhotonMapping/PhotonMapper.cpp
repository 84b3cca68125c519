#include "PhotonMapping/PhotonMapper.h"

#include "Image/ColorType.h"

#include "PhotonMapping/GatherPolygon.h"
#include "PhotonMapping/PMSkyLight.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Status/Exception.h"
#include "Xml/XmlNode.h"
#include "Status/Reporter.h"
#include "Texture/CoreTexture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <iostream>
#include <new>
#include <numbers>

namespace dadozur {

namespace {

const char* const kSource = "PhotonMapping/PhotonMapper";

Vec3d toDouble(const Vec3f& v) { return Vec3d(v.x, v.y, v.z); }

Vec3d normalisedOrZero(const Vec3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

float luminance(const Color3f& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

bool isDefaultTexture(CoreTexture* texture) { return !texture || texture == NoTexture::getInstance(); }

// Scoped phase of the reporter.
struct Phase {
    Reporter* reporter;
    Phase(Reporter* r, const char* name) : reporter(r)
    {
        if (reporter)
            reporter->beginStep(name, 0);
    }
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;
    // While an exception (the host's stop) unwinds, the reporter is left
    // alone: ending the step reports again and could throw once more.
    ~Phase() noexcept(false)
    {
        if (reporter && std::uncaught_exceptions() == 0)
            reporter->endStep();
    }
};

} // namespace

PhotonMapper::PhotonMapper()
    : m_configuration(Configuration::lightMapperDefaults()), m_grid(CubeDirectionGrid::resolutionForBits(16))
{
    m_debugCell = new CoreCell(nullptr);
}

CoreCell* PhotonMapper::getCell() const
{
    if (!m_debugCell)
        throw new NullPointerException("Vexa/Pointer", 69);
    return m_debugCell.get();
}

PhotonMapper::~PhotonMapper() { reset(); }

Configuration& PhotonMapper::getPerExidConfiguration(int32_t exid)
{
    auto it = m_perExid.find(exid);
    if (it == m_perExid.end())
        it = m_perExid.emplace(exid, Configuration::perExid(m_configuration)).first;
    return it->second;
}

void PhotonMapper::reset()
{
    m_photonMap.reset();
    m_triangles.reset();
    m_properties.reset();
    m_normalCells.clear();
    releaseShootingState();
    m_lightmaps.clear();
    m_sheetMaps.clear();
    m_packer = nullptr;
    if (m_kdTree)
        m_kdTree->clear();
    m_kdTree.reset();
    m_lights.clear();
    clearPerExidConfigurations();
    m_inputCount = 0;
    m_inputArea = m_inputReflectance = 0.0;
}

void PhotonMapper::releaseInput()
{
    if (m_kdTree)
        m_kdTree->clear();
    m_kdTree.reset();
    m_triangles.reset();
    m_properties.reset();
    m_normalCells.clear();
    m_cluster.clear();
    m_clustered = false;
    m_sheetMaps.clear();
    m_trianglesChanged = true;
}

int32_t PhotonMapper::regionOf(int32_t t) const
{
    if (m_clustered) {
        const int32_t sheet = m_cluster.sheetOf(t);
        return sheet >= 0 ? sheet : m_cluster.sheetCount() + t;
    }
    return t;
}

double PhotonMapper::regionArea(int32_t t) const
{
    if (m_clustered) {
        const TriangleCluster::TriangleRecord& r = m_cluster.record(t);
        return r.sheet ? r.sheet->area : r.area;
    }
    Vec3d v[3];
    m_triangles->triangle(t, v[0], v[1], v[2]);
    return (v[1] - v[0]).cross(v[2] - v[0]).length() / 2.0;
}

void PhotonMapper::setTriangleCount(int32_t count)
{
    m_triangles.reset();
    m_properties.reset();
    initTriangles(count);
}

void PhotonMapper::initTriangles(int32_t count)
{
    try {
        auto triangles = std::make_unique<TriangleVertexSet>(count);
        triangles->allocateIntegers();
        triangles->allocateIdPairs();
        auto p = std::make_unique<Properties>();
        const size_t n = static_cast<size_t>(std::max(count, 0));
        p->normals.resize(3 * n);
        for (auto& c : p->colors)
            c.resize(3 * n, Color3f(0.0f, 0.0f, 0.0f));
        for (auto& t : p->texCoords)
            t.resize(3 * n, Vec2f(0.0f, 0.0f));
        p->textures.resize(n);
        p->lightmapIndex.assign(n, -1);
        p->atlasRegion.assign(n, -1);
        p->atlasCoords.assign(3 * n, Vec2f(0.0f, 0.0f));
        p->lightmapTextures.assign(n, Pointer<CoreTexture>());
        p->specular.resize(n);
        p->transparency.resize(n);
        p->culling.resize(n);
        p->exids.resize(n);
        p->sourceKinds.resize(n);
        m_normalCells.assign(n, 0xFFFF);
        m_triangles = std::move(triangles);
        m_properties = std::move(p);
    } catch (const std::bad_alloc&) {
        m_triangles.reset();
        m_properties.reset();
        throw new OutOfMemoryException(kSource, 276);
    } catch (OutOfMemoryException* e) {
        delete e;
        m_triangles.reset();
        m_properties.reset();
        throw new OutOfMemoryException(kSource, 276);
    }
    m_trianglesChanged = true;
    m_inputCount = 0;
    m_inputArea = m_inputReflectance = 0.0;
}

void PhotonMapper::setTriangle(int32_t index, const LightMapperTriangle& t)
{
    Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(index);
    m_triangles->setTriangle(index, t.positions[0], t.positions[1], t.positions[2]);
    m_triangles->setInteger(index, t.objectId);
    m_triangles->setIdPair(index, t.objectId, index);
    double reflectance = 0.0;
    for (int k = 0; k < 3; ++k) {
        p.normals[3 * i + k] = t.normals[k];
        p.colors[0][3 * i + k] = t.colors[k];
        p.texCoords[0][3 * i + k] = t.texCoords[k];
        reflectance += t.colors[k].x + t.colors[k].y + t.colors[k].z;
    }
    p.textures[i] = t.texture;
    p.exids[i] = t.objectId;
    p.sourceKinds[i] = t.sourceKind;
    p.specular[i] = t.reflectivity;
    p.transparency[i] = t.transparency;
    p.culling[i] = t.cullingMode;
    const Vec3d e1 = toDouble(t.positions[1] - t.positions[0]);
    const Vec3d e2 = toDouble(t.positions[2] - t.positions[0]);
    const double area = e1.cross(e2).length() / 2.0;
    m_inputCount += 1;
    m_inputArea += area;
    m_inputReflectance += area * reflectance / 9.0;
    m_trianglesChanged = true;
}

void PhotonMapper::getTriangle(int32_t index, LightMapperTriangle& t) const
{
    const Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(index);
    m_triangles->triangle(index, t.positions[0], t.positions[1], t.positions[2]);
    for (int k = 0; k < 3; ++k) {
        t.normals[k] = p.normals[3 * i + k];
        t.colors[k] = p.colors[0][3 * i + k];
        t.texCoords[k] = p.texCoords[0][3 * i + k];
    }
    t.texture = p.textures[i];
    t.objectId = p.exids[i];
    t.sourceKind = p.sourceKinds[i];
    t.reflectivity = p.specular[i];
    t.transparency = p.transparency[i];
    t.cullingMode = p.culling[i];
}

void PhotonMapper::getTriangleLighting(int32_t index, TriangleLighting& out) const
{
    const Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(index);
    for (int k = 0; k < 3; ++k) {
        out.colors[k] = p.colors[1][3 * i + k];
        out.texCoords[k] = p.texCoords[1][3 * i + k];
    }
    const int32_t map = p.lightmapIndex[i];
    out.lightmap = map >= 0 ? &m_lightmaps[static_cast<size_t>(map)] : nullptr;
    out.region = p.atlasRegion[i];
    out.atlas = out.region >= 0 ? p.lightmapTextures[i].get() : nullptr;
    for (int k = 0; k < 3; ++k)
        out.atlasTexCoords[k] = p.atlasCoords[3 * i + k];
}

int32_t PhotonMapper::packLightmap(const TriangleLightmap& map, int32_t exid)
{
    if (!m_packer)
        return -1;
    const int32_t id = m_packer->allocate(map.width, map.height, exid);
    ++m_lightmapCount;
    for (int32_t j = 0; j < map.height; ++j)
        for (int32_t k = 0; k < map.width; ++k) {
            const Color3f& c = map.texels[static_cast<size_t>(j * map.width + k)];
            m_packer->setPixel(id, k, j, Color4f(c.x, c.y, c.z, 1.0f));
        }
    return id;
}

void PhotonMapper::takeAtlas(int32_t t, int32_t region)
{
    Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(t);
    p.atlasRegion[i] = region;
    p.lightmapTextures[i] = region >= 0 ? m_packer->getTexture(region) : nullptr;
}

void PhotonMapper::addLight(PMLightInterface* light)
{
    if (light)
        m_lights.emplace_back(light);
}

void PhotonMapper::releaseShootingState()
{
    m_generators.clear();
    m_remainders.clear();
    m_currentGenerator = nullptr;
}

void PhotonMapper::prepare()
{
    releaseShootingState();
    if (m_reporter) {
        m_reporter->beginSection("input triangle statistics");
        m_reporter->printInt("number", getTriangleCount());
        m_reporter->printDouble("area", m_inputArea);
        m_reporter->printDouble("avgerage reflection", m_inputArea > 0.0 ? m_inputReflectance / m_inputArea : 0.0);
        m_reporter->endSection();
    }
    const Configuration& c = m_configuration;
    m_adaptiveSampling = c.getBool("adaptiveSampling");
    m_mergeLightmaps = c.getBool("mergeLightmaps");
    m_nearClipping = c.getDouble("nearClippingDistance");
    m_photonCount = c.getInt("photonCount");
    m_maxRecursion = c.getInt("maxRecursion");
    m_pixelSize = c.getDouble("pixelSize");
    m_photonSamples = c.getInt("photonSamples");
    if (m_reporter) {
        m_reporter->beginSection("photon shooting parameters");
        m_reporter->printInt("number of photons", m_photonCount);
        m_reporter->printInt("photon samples", m_photonSamples);
        m_reporter->printInt("max recursion", m_maxRecursion);
        m_reporter->printDouble("pixel size", m_pixelSize);
        m_reporter->endSection();
    }
    if (!m_trianglesChanged && m_kdTree)
        return;
    if (m_kdTree)
        m_kdTree->clear();
    m_kdTree = std::make_unique<KdTree>();
    m_kdTree->owner = this;
    m_cluster.clear();
    m_clustered = false;
    if (m_triangles && c.getBool("clusterTriangles")) {
        m_cluster.cluster(*m_triangles, m_properties->exids, m_properties->normals, m_grid, m_reporter);
        m_clustered = true;
    }
    if (m_triangles) {
        int64_t sheet = 0, triangles = 0;
        estimateLightmapPixels(sheet, triangles);
        if (m_reporter) {
            m_reporter->printInt("neededLMTextures", m_neededTextures);
            m_reporter->printInt("lightmapPixelCountSheet", static_cast<int32_t>(sheet));
            m_reporter->printInt("lightmapPixelCountNoSheet", static_cast<int32_t>(std::min<int64_t>(triangles, INT32_MAX)));
        }
    }
}

void PhotonMapper::buildKdTree()
{
    if (!m_trianglesChanged && m_kdTree && m_kdTree->isBuilt())
        return;
    if (!m_kdTree) {
        m_kdTree = std::make_unique<KdTree>();
        m_kdTree->owner = this;
    }
    try {
        Phase phase(m_reporter, "building kd-tree");
        m_kdTree->setObjectSet(m_triangles.get());
        m_kdTree->build(m_reporter, 263);
    } catch (UserBreakException*) {
        releaseShootingState();
        throw;
    }
    m_trianglesChanged = false;
}

Vec3d PhotonMapper::geometricNormal(int32_t t) const
{
    Vec3d p0, p1, p2;
    m_triangles->triangle(t, p0, p1, p2);
    return normalisedOrZero((p1 - p0).cross(p2 - p0));
}

uint16_t PhotonMapper::normalCell(int32_t triangle, const Vec3d& n)
{
    uint16_t& cell = m_normalCells[static_cast<size_t>(triangle)];
    if (cell == 0xFFFF)
        cell = m_grid.cellOf(n);
    return cell;
}

Vec3d PhotonMapper::shadingNormal(int32_t t, double u, double v) const
{
    const Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(t);
    const double w0 = 1.0 - u - v;
    CoreTexture* texture = p.textures[i].get();
    if (!isDefaultTexture(texture)) {
        CoreTriangleF triangle;
        m_triangles->triangle(t, triangle.v[0].p, triangle.v[1].p, triangle.v[2].p);
        for (int k = 0; k < 3; ++k) {
            triangle.v[k].n = p.normals[3 * i + k];
            triangle.v[k].t = p.texCoords[0][3 * i + k];
        }
        Vec3f n;
        if (texture->perturbNormal(n, triangle, static_cast<float>(w0), static_cast<float>(u), static_cast<float>(v)))
            return normalisedOrZero(toDouble(n));
    }
    const Vec3d n = w0 * toDouble(p.normals[3 * i]) + u * toDouble(p.normals[3 * i + 1]) +
                    v * toDouble(p.normals[3 * i + 2]);
    return normalisedOrZero(n);
}

void PhotonMapper::surfaceColour(int32_t t, double u, double v, Color3f& colour, float& alpha) const
{
    const Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(t);
    const double w0 = 1.0 - u - v;
    Color3f base(1.0f, 1.0f, 1.0f);
    alpha = 1.0f;
    CoreTexture* texture = p.textures[i].get();
    if (!isDefaultTexture(texture)) {
        const Vec2f tc = p.texCoords[0][3 * i] * static_cast<float>(w0) + p.texCoords[0][3 * i + 1] * static_cast<float>(u) +
                         p.texCoords[0][3 * i + 2] * static_cast<float>(v);
        const Color4f s = texture->sample(tc.x, tc.y);
        base = Color3f(s.r, s.g, s.b);
        alpha = s.a;
    }
    const Color3f vertex = p.colors[0][3 * i] * static_cast<float>(w0) + p.colors[0][3 * i + 1] * static_cast<float>(u) +
                           p.colors[0][3 * i + 2] * static_cast<float>(v);
    colour = Color3f(base.x * vertex.x, base.y * vertex.y, base.z * vertex.z);
}

void PhotonMapper::buildPhotonMap()
{
    if (m_debugCell)
        m_debugCell->clear();
    Phase building(m_reporter, "building photon map");
    m_photonMap.reset();
    try {
        m_photonMap = std::make_unique<PhotonMap>(m_photonCount, &m_grid);
        m_generators.clear();
        for (size_t i = 0; i < m_lights.size(); ++i)
            m_generators.push_back(std::make_unique<HaltonRandomGenerator>(4, static_cast<int32_t>(i)));
        m_remainders.assign(m_lights.size(), 0.0);
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, 694);
    }
    m_stored = 0;
    m_emitted = 0;
    auto reportLights = [&] {
        if (!m_reporter)
            return;
        m_reporter->beginSection("lightsource parameters");
        for (auto& light : m_lights)
            light->report(m_reporter);
        m_reporter->endSection();
    };
    reportLights();

    if (sceneBoxMin.x < sceneBoxMax.x && sceneBoxMin.y < sceneBoxMax.y && sceneBoxMin.z < sceneBoxMax.z && m_kdTree)
        m_kdTree->setBoundingBox(Box3d(sceneBoxMin, sceneBoxMax));
    Box3d box;
    if (m_kdTree)
        box = m_kdTree->boundingBox();
    else
        box.makeEmpty();
    for (auto& light : m_lights)
        if ((light->kindFlags() & 0xF00) || targetLightSources)
            light->aimAtBox(box);

    double aMin = DBL_MAX;
    Color3f sum(0.0f, 0.0f, 0.0f);
    bool allSmall = true;
    for (auto& light : m_lights) {
        const Color3f p = light->emittedPower();
        const double a = (p.x + p.y + p.z) / 3.0;
        if (a > 0.0)
            aMin = std::min(aMin, a);
        sum += p;
        allSmall = allSmall && light->isSmall();
    }
    const double s = (sum.x + sum.y + sum.z) / 3.0;
    const bool shoot = s > 0.0 && !(allSmall && m_maxRecursion == 0) && m_photonSamples >= 4;

    try {
        if (shoot) {
            Phase shooting(m_reporter, "shooting photons");
            bool stop = false;
            while (!stop && m_stored < m_photonCount) {
                for (size_t i = 0; i < m_lights.size() && !stop; ++i) {
                    PMLightInterface& light = *m_lights[i];
                    const Color3f p = light.emittedPower();
                    const double a = (p.x + p.y + p.z) / 3.0;
                    if (a > 0.0) {
                        const float k = static_cast<float>(aMin / a);
                        const double share = a / aMin + m_remainders[i];
                        const int64_t n = static_cast<int64_t>(share);
                        m_remainders[i] = share - static_cast<double>(n);
                        m_currentGenerator = m_generators[i].get();
                        const int32_t minDepth = light.isSmall() ? 1 : 0;
                        Color3f power = p * k;
                        for (int64_t j = 0; j < n && m_stored < m_photonCount; ++j) {
                            PhotonRay ray;
                            light.emit(ray, power, *m_currentGenerator, 0);
                            power *= k;
                            tracePhoton(ray, power, minDepth, 0);
                            ++m_emitted;
                            if ((m_emitted & 4095) == 0 && m_reporter)
                                m_reporter->setProgress(static_cast<float>(m_stored) / m_photonCount);
                        }
                    }
                    if (m_emitted > m_photonCount && m_stored == 0)
                        stop = true;
                }
                if (m_emitted > m_photonCount && m_stored == 0)
                    stop = true;
                if (m_emitted == 0)
                    stop = true; // no light carries power in whole photons
            }
        }
        const double f = m_emitted > 0 ? s / aMin / static_cast<double>(m_emitted) : (aMin < DBL_MAX ? s / aMin : 0.0);
        m_photonMap->scalePower(static_cast<float>(f));
        releaseShootingState();
        {
            Phase balancing(m_reporter, "balancing photon map");
            m_photonMap->balance();
        }
    } catch (UserBreakException*) {
        releaseShootingState();
        m_photonMap.reset();
        throw;
    }
    reportLights();
}

void PhotonMapper::tracePhoton(PhotonRay ray, Color3f power, int32_t minDepth, int32_t depth)
{
    for (;;) {
        if (m_stored >= m_photonCount || !m_kdTree)
            return;
        IntersectionRay query(ray.origin, ray.direction);
        IntersectionHit hit;
        if (!m_kdTree->intersect(query, m_nearClipping, DBL_MAX, hit))
            return;
        const int32_t t = hit.objectIndex;
        const Vec3d n = geometricNormal(t);
        const uint16_t cell = normalCell(t, n);
        const Vec3d& d = ray.direction;
        if (depth >= minDepth && !hit.backFacing) {
            const Vec3d ns = shadingNormal(t, hit.u, hit.v);
            const double dn = d.dot(n);
            const float factor = dn != 0.0 ? static_cast<float>(d.dot(ns) / dn) : 1.0f;
            const Color3f stored = power * factor;
            m_photonMap->store(stored.x, stored.y, stored.z, static_cast<float>(hit.point.x),
                               static_cast<float>(hit.point.y), static_cast<float>(hit.point.z),
                               static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z), regionOf(t),
                               cell, static_cast<uint8_t>(std::min(depth, 255)), 0);
            ++m_stored;
            if (showPhotons && m_debugCell) {
                const float size = stored.length();
                const Color3f c = size > 0.1f ? stored / size : Color3f(0.0f, 0.0f, 0.0f);
                const Vec3d at = hit.point + 0.001 * n;
                m_debugCell->addPoint(CorePointClusterProperties(std::floor(size / 50.0f) / 10.0f),
                                      CorePointF(Vec3f(static_cast<float>(at.x), static_cast<float>(at.y),
                                                       static_cast<float>(at.z)),
                                                 Color4f(c.x, c.y, c.z, 1.0f)));
            }
        }
        int32_t culling = m_properties->culling[static_cast<size_t>(t)].getLMCM();
        if (culling < 1 || culling > 4) {
            std::cout << "warning: not supported wrong culling mode" << std::endl;
            culling = 1;
        }
        const bool interact = culling == 2 || (culling == 1 && hit.backFacing) || (culling == 3 && !hit.backFacing);
        ray.origin = hit.point;
        if (!interact)
            continue;
        if (depth > m_maxRecursion)
            return;
        const double xi = m_currentGenerator->value(3 * depth + 4);
        Color3f c;
        float alpha;
        surfaceColour(t, hit.u, hit.v, c, alpha);
        const double transparency = m_properties->transparency[static_cast<size_t>(t)];
        const double o = (1.0 - transparency) * alpha;
        const Color3f filter = Color3f(static_cast<float>((1.0 - alpha) + alpha * c.x),
                                       static_cast<float>((1.0 - alpha) + alpha * c.y),
                                       static_cast<float>((1.0 - alpha) + alpha * c.z)) *
                               static_cast<float>(1.0 - o);
        const double pt = 0.3 * filter.x + 0.59 * filter.y + 0.11 * filter.z;
        if (xi < pt) {
            power = Color3f(static_cast<float>(power.x * filter.x / pt), static_cast<float>(power.y * filter.y / pt),
                            static_cast<float>(power.z * filter.z / pt));
            continue;
        }
        if (depth >= m_maxRecursion)
            return;
        const double ps = m_properties->specular[static_cast<size_t>(t)] * (1.0 - pt);
        if (xi < pt + ps) {
            ray.direction = d - 2.0 * d.dot(n) * n;
            ++depth;
            continue;
        }
        const double lc = 0.3 * c.x + 0.59 * c.y + 0.11 * c.z;
        const double pd = (1.0 - pt) * (1.0 - ps) * 0.33 * lc;
        if (xi < pt + ps + pd && lc > 0.0) {
            power = Color3f(static_cast<float>(power.x * c.x / lc), static_cast<float>(power.y * c.y / lc),
                            static_cast<float>(power.z * c.z / lc));
            ray.direction = directionAbout(n, *m_currentGenerator, 3 * depth + 5);
            ++depth;
            continue;
        }
        return; // absorbed
    }
}

const Configuration& PhotonMapper::configurationOf(int32_t t) const
{
    if (m_configuration.getBool("perExidConfiguration")) {
        auto it = m_perExid.find(m_properties->exids[static_cast<size_t>(t)]);
        if (it != m_perExid.end())
            return it->second;
    }
    return m_configuration;
}

Color3f PhotonMapper::shadowFeeler(const Vec3d& x, const Vec3d& d, double travelled, double maximum,
                                   int32_t depth) const
{
    Vec3d origin = x;
    Color3f result(1.0f, 1.0f, 1.0f);
    for (;;) {
        if (!m_kdTree || depth > 1000)
            return result;
        IntersectionRay query(origin, d);
        IntersectionHit hit;
        if (!m_kdTree->intersect(query, 0.0001, maximum, hit))
            return result;
        const int32_t t = hit.objectIndex;
        const double a = travelled + hit.t;
        int32_t culling = m_properties->culling[static_cast<size_t>(t)].getLMCM();
        if (culling < 1 || culling > 4) {
            std::cerr << "warning: not supported culling mode in shadowFeeler" << std::endl;
            culling = 1;
        }
        bool transparent = culling == 4 || (culling == 1 && hit.backFacing) || (culling == 3 && !hit.backFacing);
        Color3f filter(1.0f, 1.0f, 1.0f);
        if (!transparent) {
            const Vec3d n = geometricNormal(t);
            const double cosTheta = d.dot(n);
            if (cosTheta > 0.0 && 1.5 * m_pixelSize / cosTheta > a) {
                transparent = true;
            } else {
                Color3f c;
                float alpha;
                surfaceColour(t, hit.u, hit.v, c, alpha);
                const double o = (1.0 - m_properties->transparency[static_cast<size_t>(t)]) * alpha;
                if (o >= 1.0)
                    return Color3f(0.0f, 0.0f, 0.0f);
                const float k = static_cast<float>(1.0 - o);
                filter = Color3f(((1.0f - alpha) + alpha * c.x) * k, ((1.0f - alpha) + alpha * c.y) * k,
                                 ((1.0f - alpha) + alpha * c.z) * k);
            }
        }
        result = Color3f(result.x * filter.x, result.y * filter.y, result.z * filter.z);
        origin = origin + hit.t * d;
        travelled = a;
        maximum -= hit.t;
        ++depth;
    }
}

double PhotonMapper::regionFeeler(const Vec3d& x, const Vec3d& d, double minFront, double minBack, Vec3d& point,
                                  int32_t& triangle, bool& backFacing) const
{
    triangle = -1;
    backFacing = false;
    if (!m_kdTree)
        return DBL_MAX;
    double start = std::min(minFront, minBack);
    double visibility = 1.0;
    double previous = -1.0;
    for (int guard = 0; guard < 10000; ++guard) {
        IntersectionRay query(x, d);
        IntersectionHit hit;
        if (!m_kdTree->intersect(query, start, DBL_MAX, hit))
            return DBL_MAX;
        if (hit.t == previous) {
            start += 0.001;
            continue;
        }
        previous = hit.t;
        const bool counts = hit.backFacing ? hit.t >= minBack : hit.t >= minFront;
        if (counts) {
            visibility *= m_properties->transparency[static_cast<size_t>(hit.objectIndex)];
            if (visibility < 0.5) {
                point = hit.point;
                triangle = hit.objectIndex;
                backFacing = hit.backFacing;
                return hit.t;
            }
        }
        start = hit.t;
    }
    return DBL_MAX;
}

Color3f PhotonMapper::directLight(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t) const
{
    const Vec3d origin = x + m_shadowFeelerOffset * n;
    Color3f sum(0.0f, 0.0f, 0.0f);
    for (const auto& light : m_lights) {
        const int32_t kind = light->kindFlags();
        if ((kind & (PMLightInterface::kSky | PMLightInterface::kAmbient)) || !light->isSmall())
            continue;
        const Vec3d v = light->position() - origin;
        const double length = v.length();
        if (length == 0.0 || v.dot(ns) <= 0.0)
            continue;
        const Vec3d w = v / length;
        const double cosTheta = v.dot(ns) / length;
        const double factor = cosTheta / (light->coverage() * 4.0 * std::numbers::pi * length * length);
        Color3f colour = light->emittedPower();
        if (kind & PMLightInterface::kConeLimited) {
            if (auto* spot = dynamic_cast<const PMAreaSpotLight*>(light.get()))
                colour = spot->powerToward(-w);
        }
        if (std::max(colour.x, std::max(colour.y, colour.z)) > 0.01f) {
            const Color3f t = shadowFeeler(origin, w, 0.0, length, 0);
            sum += Color3f(colour.x * t.x, colour.y * t.y, colour.z * t.z) * static_cast<float>(factor);
        }
    }
    return sum;
}

void PhotonMapper::addSkyAndAmbientLight(Color3f& e, const Vec3d& offset, const Vec3d& ns) const
{
    for (const auto& light : m_lights) {
        if (light->kindFlags() & PMLightInterface::kSky)
            e += skyLight(*light, offset, ns);
        if (light->kindFlags() & PMLightInterface::kAmbient)
            e += light->power();
    }
}

Color3f PhotonMapper::skyLight(const PMLightInterface& light, const Vec3d& x, const Vec3d& ns) const
{
    const auto* sky = dynamic_cast<const PMSkyLight*>(&light);
    if (!sky)
        return Color3f(0.0f, 0.0f, 0.0f);
    Color3f sum(0.0f, 0.0f, 0.0f), estimate(0.0f, 0.0f, 0.0f);
    // The last ten estimates, for the convergence test.
    Color3f window[10];
    int32_t windowCount = 0, windowNext = 0;
    int64_t accepted = 0;
    for (int64_t j = 1;; ++j) {
        const Vec3d w = directionAbout(ns, m_skySampler, 0);
        if (w.z >= 0.0) {
            const Color3f t = shadowFeeler(x, w, 0.0, DBL_MAX, 0);
            ++accepted;
            if (t.x > 0.0f || t.y > 0.0f || t.z > 0.0f) {
                const Color3f p = sky->scaledPower(w);
                sum += Color3f(p.x * t.x, p.y * t.y, p.z * t.z);
            }
            estimate = sum / static_cast<float>(4 * j);
            window[windowNext] = estimate;
            windowNext = (windowNext + 1) % 10;
            windowCount = std::min(windowCount + 1, 10);
            if ((j > 2048 || accepted > 512) && windowCount == 10) {
                Color3f lo = window[0], hi = window[0];
                for (const Color3f& e : window)
                    for (int c = 0; c < 3; ++c) {
                        lo[c] = std::min(lo[c], e[c]);
                        hi[c] = std::max(hi[c], e[c]);
                    }
                const double spread = (hi - lo).length2(), size = hi.length2();
                if (size > 0.0 && spread / size < 1.6e-5)
                    break;
            }
        }
        if ((j == 2048 || accepted == 512) && sum.x < 0.01f && sum.y < 0.01f && sum.z < 0.01f)
            break; // a dark sky
        if (accepted > 8192 || j > 32768)
            break;
    }
    return estimate;
}

void PhotonMapper::toneMapTexel(Color3f& c) const
{
    c *= tonemappingExposure;
    if (tonemappingAlgorithm == 0) {
        const float m = std::max(c.x, std::max(c.y, c.z));
        if (m > 1.0f)
            c /= m;
    } else if (tonemappingAlgorithm == 1) {
        c = Color3f(1.0f - std::exp(-c.x), 1.0f - std::exp(-c.y), 1.0f - std::exp(-c.z));
    }
}

bool PhotonMapper::flattenLightmap(int32_t& width, int32_t& height, std::vector<Color3f>& buffer, double threshold,
                                   bool triangle)
{
    if (width < 2 || height < 2 || (width == 2 && height == 2))
        return false;
    const Color3f c00 = buffer[0], c10 = buffer[static_cast<size_t>(width - 1)];
    const Color3f c01 = buffer[static_cast<size_t>((height - 1) * width)];
    const Color3f c11 = buffer[static_cast<size_t>(height * width - 1)];
    double deviation = 0.0;
    for (int32_t j = 0; j < height; ++j)
        for (int32_t k = 0; k < width; ++k) {
            const double s = static_cast<double>(k) / (width - 1), t = static_cast<double>(j) / (height - 1);
            if (triangle && s + t > 1.0 + 1.0 / (width - 1) + 1.0 / (height - 1))
                continue;
            const Color3f& c = buffer[static_cast<size_t>(j * width + k)];
            for (int ch = 0; ch < 3; ++ch) {
                const double bilinear = (1 - s) * (1 - t) * c00[ch] + s * (1 - t) * c10[ch] + (1 - s) * t * c01[ch] +
                                        s * t * c11[ch];
                deviation = std::max(deviation, std::abs(c[ch] - bilinear));
            }
        }
    if (deviation >= threshold)
        return false;
    buffer = {c00, c10, c01, c11};
    width = height = 2;
    return true;
}

Color3f PhotonMapper::estimateAt(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t region,
                                 const Configuration& c) const
{
    double reach[8];
    int32_t used = 0;
    return estimateAt(x, n, ns, region, c, reach, used);
}

Color3f PhotonMapper::estimateAt(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t region,
                                 const Configuration& c, double reach[8], int32_t& used) const
{
    PhotonEstimateParams params;
    params.maxPhotons = c.getInt("photonSamples");
    params.region = region;
    const double radius = c.getDouble("maxGatherDistance");
    params.radius = radius + 0.01;
    params.minDepth = 0;
    params.maxDepth = static_cast<int16_t>(m_maxRecursion);

    // The part of the tangent plane this point sees, in the estimate's own
    // tangent frame: feelers along the surface.
    Vec3d h;
    {
        const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
        if (ax < ay)
            h = ax < az ? Vec3d(1, 0, 0) : Vec3d(0, 0, 1);
        else
            h = ay < az ? Vec3d(0, 1, 0) : Vec3d(0, 0, 1);
    }
    const Vec3d t1 = normalisedOrZero(n.cross(h));
    const Vec3d t2 = normalisedOrZero(n.cross(t1));
    const double epsilon = m_regionEpsilon;
    GatherPolygonBuilder builder(
        [this, epsilon](const Vec3d& o, const Vec3d& d, int32_t& id, Vec3d& normal, bool& back) {
            Vec3d point;
            const double distance = regionFeeler(o, d, epsilon, epsilon, point, id, back);
            if (id >= 0)
                normal = geometricNormal(id);
            return distance;
        },
        t1, t2, radius);
    builder.build(params.polygon, reach, x + m_regionFeelerOffset * n);

    used = 0;
    return m_photonMap->estimate(x, ns, params, used);
}

void PhotonMapper::lightTriangle(int32_t t, const Configuration& c)
{
    Properties& p = *m_properties;
    const size_t i = static_cast<size_t>(t);
    Vec3d v[3];
    m_triangles->triangle(t, v[0], v[1], v[2]);
    const Vec3d n = normalisedOrZero((v[1] - v[0]).cross(v[2] - v[0]));
    const int32_t region = regionArea(t) < 0.2 ? -1 : regionOf(t);

    auto lightAt = [&](const Vec3d& x, const Vec3d& ns) {
        Color3f e = estimateAt(x, n, ns, region, c);
        const Vec3d offset = x + m_shadowFeelerOffset * n;
        addSkyAndAmbientLight(e, offset, ns);
        e += directLight(x, n, ns, region);
        return e;
    };

    if (!showLightmaps) {
        for (int k = 0; k < 3; ++k) {
            const Vec3d vn = normalisedOrZero(toDouble(p.normals[3 * i + k]));
            Color3f e = estimateAt(v[k], n, vn, region, c);
            e += directLight(v[k], n, vn, region);
            toneMapTexel(e);
            p.colors[1][3 * i + k] = e;
        }
        p.lightmapIndex[i] = -1;
        p.atlasRegion[i] = -1;
        p.lightmapTextures[i] = nullptr;
        return;
    }

    if (lightFromSheet(t))
        return;
    int origin, uVertex, vVertex;
    int32_t width, height;
    lightmapSize(t, c, width, height, origin, uVertex, vVertex);
    const Vec3d du = v[uVertex] - v[origin], dv = v[vVertex] - v[origin];

    // Barycentric weights of the u and v vertices per texel.
    std::vector<Color3f> buffer(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t j = 0; j < height; ++j)
        for (int32_t k = 0; k < width; ++k) {
            const double s = static_cast<double>(k) / (width - 1), r = static_cast<double>(j) / (height - 1);
            const Vec3d x = v[origin] + s * du + r * dv;
            double w[3] = {0.0, 0.0, 0.0};
            w[origin] = 1.0 - s - r;
            w[uVertex] += s;
            w[vVertex] += r;
            const Vec3d ns = shadingNormal(t, w[1], w[2]);
            buffer[static_cast<size_t>(j * width + k)] = lightAt(x, ns);
            ++m_samplePointCount;
        }
    // The object's own texture deviation where the host gave it one.
    if (m_configuration.getBool("flattenTextures"))
        flattenLightmap(width, height, buffer,
                        (c.has("minTextureDeviation") ? c : m_configuration).getDouble("minTextureDeviation"), true);

    TriangleLightmap map = finishLightmap(width, height, buffer);
    takeAtlas(t, packLightmap(map, p.exids[i]));
    p.lightmapIndex[i] = static_cast<int32_t>(m_lightmaps.size());
    m_lightmaps.push_back(std::move(map));
    // Texel centres: the origin vertex at the first texel, u along the width, v along the height.
    const float hu = 0.5f / width, hv = 0.5f / height;
    p.texCoords[1][3 * i + origin] = Vec2f(hu, hv);
    p.texCoords[1][3 * i + uVertex] = Vec2f(1.0f - hu, hv);
    p.texCoords[1][3 * i + vVertex] = Vec2f(hu, 1.0f - hv);
    if (p.atlasRegion[i] >= 0) {
        Vec2f lower, upper;
        m_packer->getTexCoords(p.atlasRegion[i], lower, upper);
        p.atlasCoords[3 * i + origin] = lower;
        p.atlasCoords[3 * i + uVertex] = Vec2f(upper.x, lower.y);
        p.atlasCoords[3 * i + vVertex] = Vec2f(lower.x, upper.y);
    }
}

TriangleLightmap PhotonMapper::finishLightmap(int32_t width, int32_t height, const std::vector<Color3f>& buffer)
{
    TriangleLightmap map;
    map.width = width;
    map.height = height;
    map.texels.reserve(buffer.size());
    const bool packed = m_configuration.getBool("packedLightmaps");
    for (Color3f texel : buffer) {
        const double l = luminance(texel);
        if (l > 0.1) {
            m_luminanceCount += 1;
            m_luminanceSum += l;
            m_luminanceSquares += l * l;
        }
        m_maxLuminance = std::max(m_maxLuminance, l);
        toneMapTexel(texel);
        if (packed) {
            const float lt = luminance(texel);
            texel = Color3f(lt, lt, lt);
        }
        map.texels.push_back(texel);
    }
    if (m_configuration.getBool("showTexels"))
        markTexels(map);
    return map;
}

void PhotonMapper::markTexels(TriangleLightmap& map)
{
    // Every texel in an odd row or column darker: the texel grid shows.
    for (int32_t j = 0; j < map.height; ++j)
        for (int32_t k = 0; k < map.width; ++k)
            if (j % 2 == 1 || k % 2 == 1)
                map.texels[static_cast<size_t>(j * map.width + k)] *= 0.8f;
}

void PhotonMapper::lightmapSize(int32_t t, const Configuration& c, int32_t& width, int32_t& height, int& origin,
                                int& uVertex, int& vVertex) const
{
    Vec3d v[3];
    m_triangles->triangle(t, v[0], v[1], v[2]);
    // Edges 0 = p0p1, 1 = p1p2, 2 = p2p0; ties go to the later index.
    double lengths[3];
    for (int e = 0; e < 3; ++e)
        lengths[e] = (v[(e + 1) % 3] - v[e]).length();
    int longest = 0, shortest = 0;
    for (int e = 1; e < 3; ++e) {
        if (lengths[e] >= lengths[longest])
            longest = e;
        if (lengths[e] <= lengths[shortest])
            shortest = e;
    }
    if (longest == shortest)
        shortest = (shortest + 1) % 3;
    // The vertex shared by both edges, and their other ends.
    origin = 0;
    for (int k = 0; k < 3; ++k)
        if ((k == longest || k == (longest + 1) % 3) && (k == shortest || k == (shortest + 1) % 3))
            origin = k;
    uVertex = longest == origin ? (longest + 1) % 3 : longest;
    vVertex = shortest == origin ? (shortest + 1) % 3 : shortest;
    const double pixel = c.getDouble("pixelSize");
    const int32_t resolution = c.getInt("maxLightmapResolution");
    width = std::max(2, std::min(static_cast<int32_t>((v[uVertex] - v[origin]).length() / pixel), resolution));
    height = std::max(2, std::min(static_cast<int32_t>((v[vVertex] - v[origin]).length() / pixel), resolution));
}

void PhotonMapper::estimateLightmapPixels(int64_t& sheetTexels, int64_t& triangleTexels)
{
    sheetTexels = 0;
    triangleTexels = 0;
    const int32_t n = getTriangleCount();
    const bool sheets = m_clustered && m_configuration.getBool("mergeLightmaps");
    if (sheets)
        for (int32_t s = 0; s < m_cluster.sheetCount(); ++s) {
            int32_t cols, rows;
            sheetSize(m_cluster.sheet(s), m_configuration, cols, rows);
            sheetTexels += static_cast<int64_t>(cols) * rows;
        }
    for (int32_t t = 0; t < n; ++t) {
        if (sheets && m_cluster.sheetOf(t) >= 0)
            continue;
        int32_t w, h;
        int o, u, v;
        lightmapSize(t, configurationOf(t), w, h, o, u, v);
        triangleTexels += static_cast<int64_t>(w) * h;
    }
    const int64_t page = static_cast<int64_t>(m_configuration.getInt("maxLightmapResolution")) *
                         m_configuration.getInt("maxLightmapResolution");
    m_neededTextures = page > 0 ? static_cast<int32_t>((sheetTexels + triangleTexels + page - 1) / page) : 0;
}

void PhotonMapper::buildLightmaps(int32_t exid, bool onlyThisExid)
{
    if (!m_photonMap || !m_triangles)
        return;
    const Configuration& c = m_configuration;
    m_shadowFeelerOffset = c.getDouble("shadowFeelerOffset");
    m_regionFeelerOffset = c.getDouble("regionFeelerOffset");
    m_regionEpsilon = c.getDouble("regionEpsilon");
    m_nearClipping = c.getDouble("nearClippingDistance");
    m_pixelSize = c.getDouble("pixelSize");
    Phase phase(m_reporter, "building lightmaps");
    if (m_reporter) {
        m_reporter->printDouble("maxGatherDistance", c.getDouble("maxGatherDistance"));
        m_reporter->printInt("maxLightmapResolution", c.getInt("maxLightmapResolution"));
        m_reporter->printDouble("minTextureDeviation", c.getDouble("minTextureDeviation"));
        m_reporter->printDouble("shadowFeelerOffset", c.getDouble("shadowFeelerOffset"));
        m_reporter->printDouble("nearClippingDistance", c.getDouble("nearClippingDistance"));
        m_reporter->printInt("adaptiveBlockSamplingLevel", c.getInt("adaptiveBlockSamplingLevel"));
        m_reporter->printDouble("adaptiveBlockSamplingMaxColorDiff", c.getDouble("adaptiveBlockSamplingMaxColorDiff"));
    }
    m_luminanceCount = m_luminanceSum = m_luminanceSquares = m_maxLuminance = 0.0;
    if (!onlyThisExid)
        m_lightmaps.clear();
    if (!onlyThisExid || !m_packer) {
        // Half floats keep the light itself, bytes its tone-mapped value;
        // packed maps keep only the luminance.
        const bool floats = c.getBool("floatLightmaps"), packed = c.getBool("packedLightmaps");
        const int32_t type = floats ? (packed ? ColorType::L_1x16bit : ColorType::rgb_3x16bit)
                                    : (packed ? ColorType::L_1x8bit : ColorType::rgb_3x8bit);
        // Pages fit the largest light map any object may ask for.
        int32_t page = std::max(2, c.getInt("maxLightmapResolution"));
        if (c.getBool("perExidConfiguration"))
            for (const auto& [key, perExid] : m_perExid)
                page = std::max(page, perExid.getInt("maxLightmapResolution"));
        m_packer = nullptr;
        m_packer = new (std::nothrow) TexturePacker(Vec2i(page, page), type);
        if (!m_packer)
            throw new OutOfMemoryException("PhotonMapping/PhotonMapper", 930);
    }
    const int32_t n = getTriangleCount();
    int32_t counted = 0;
    {
        Phase counting(m_reporter, "counting triangles");
        for (int32_t t = 0; t < n; ++t)
            counted += !onlyThisExid || m_properties->exids[static_cast<size_t>(t)] == exid;
    }
    if (m_reporter) {
        m_reporter->beginSection("geometry statistics");
        m_reporter->printInt("number of triangles", counted);
        m_reporter->endSection();
    }
    m_lightmapCount = 0;
    m_samplePointCount = 0;
    // A triangle of a sheet takes one unit, any other its doubled area (the
    // length of its edges' cross product).
    auto inSheet = [&](int32_t t) { return m_clustered && m_cluster.sheetOf(t) >= 0; };
    auto doubledArea = [&](int32_t t) {
        Vec3d p0, p1, p2;
        m_triangles->triangle(t, p0, p1, p2);
        return (p1 - p0).cross(p2 - p0).length();
    };
    double total = 0.0;
    for (int32_t t = 0; t < n; ++t)
        total += inSheet(t) ? 1.0 : doubledArea(t);
    const double unit = total > 0.0 ? 1.0 / total : 0.0;
    const size_t sheetCount = static_cast<size_t>(m_clustered ? m_cluster.sheetCount() : 0);
    if (!onlyThisExid || m_sheetMaps.size() != sheetCount) {
        m_sheetMaps.assign(sheetCount, SheetLightmap());
    } else {
        // Only the object's own sheets are computed again; the others keep their maps.
        for (size_t s = 0; s < sheetCount; ++s) {
            const auto& tris = m_cluster.sheet(static_cast<int32_t>(s)).triangles;
            if (!tris.empty() && m_properties->exids[static_cast<size_t>(tris.back())] == exid)
                m_sheetMaps[s] = SheetLightmap();
        }
    }
    m_sheetSamples = 0;
    m_sheetTexelsDone = 0;
    m_sheetTexelsTotal = 0;
    if (m_clustered)
        for (int32_t s = 0; s < m_cluster.sheetCount(); ++s) {
            int32_t cols, rows;
            sheetSize(m_cluster.sheet(s), m_configuration, cols, rows);
            m_sheetTexelsTotal += static_cast<int64_t>(cols) * rows;
        }
    if (m_clustered && m_mergeLightmaps && showLightmaps) {
        Phase planes(m_reporter, "processing planes");
        for (int32_t s = 0; s < m_cluster.sheetCount(); ++s) {
            if (onlyThisExid) {
                const auto& tris = m_cluster.sheet(s).triangles;
                if (tris.empty() || m_properties->exids[static_cast<size_t>(tris.back())] != exid)
                    continue;
            }
            try {
                lightSheet(s, m_configuration);
            } catch (const std::bad_alloc&) {
                // The sheet's working buffers are gone with the stack; the sheet stays not done.
                m_sheetMaps[static_cast<size_t>(s)] = SheetLightmap();
                throw new OutOfMemoryException(kSource, 2453);
            }
        }
    }
    {
        double progress = 0.0;
        Phase creating(m_reporter, "creating textures");
        for (int32_t t = 0; t < n; ++t) {
            if (onlyThisExid && m_properties->exids[static_cast<size_t>(t)] != exid)
                continue;
            lightTriangle(t, configurationOf(t));
            progress += (inSheet(t) ? 1.0 : doubledArea(t)) * unit;
            if (m_reporter)
                m_reporter->setProgress(static_cast<float>(progress));
        }
    }
    if (m_reporter) {
        // The radiance bounds are the record's starting values: nothing here widens them.
        m_reporter->beginSection("lightmap statistics");
        m_reporter->printInt("number of triangles", counted);
        m_reporter->printInt("number of lightmaps", m_lightmapCount);
        m_reporter->printVector4("minimal radiance", 1.0f, 1.0f, 1.0f, 1.0f);
        m_reporter->printVector4("maximal radiance", 0.0f, 0.0f, 0.0f, 0.0f);
        m_reporter->printInt("number of sample points", static_cast<int32_t>(m_samplePointCount + m_sheetSamples));
        m_reporter->endSection();
    }
}

void PhotonMapper::releaseLightmaps(int32_t exid, bool onlyThisExid)
{
    if (onlyThisExid) {
        if (!m_packer)
            return;
        m_packer->release(exid);
        // The triangles and sheets of exid have no region now.
        if (m_properties)
            for (size_t i = 0; i < m_properties->exids.size(); ++i)
                if (m_properties->exids[i] == exid) {
                    m_properties->atlasRegion[i] = -1;
                    m_properties->lightmapTextures[i] = nullptr;
                }
        for (size_t s = 0; s < m_sheetMaps.size(); ++s) {
            const auto& tris = m_cluster.sheet(static_cast<int32_t>(s)).triangles;
            if (!tris.empty() && m_properties && m_properties->exids[static_cast<size_t>(tris.back())] == exid)
                m_sheetMaps[s].region = -1;
        }
        return;
    }
    m_lightmaps.clear();
    m_sheetMaps.clear();
    if (m_properties)
        for (size_t i = 0; i < m_properties->atlasRegion.size(); ++i) {
            m_properties->atlasRegion[i] = -1;
            m_properties->lightmapTextures[i] = nullptr;
        }
    m_packer = nullptr;
}

namespace {

// A record of per-key parameters, 25 bytes; the values are the defaults.
void writeRecord(File& f)
{
    f.writeUInt8(1, true);
    f.writeFloat(0.75f, true);
    f.writeInt(256, true);
    f.writeInt(250, true);
    f.writeFloat(0.0f, true);
    f.writeFloat(0.0f, true);
    f.writeFloat(0.05f, true);
}

void readRecord(File& f)
{
    f.readUInt8(true);
    f.readFloat(true);
    f.readInt(true);
    f.readInt(true);
    f.readFloat(true);
    f.readFloat(true);
    f.readFloat(true);
}

const char* boolText(bool b) { return b ? "true" : "false"; }

} // namespace

void PhotonMapper::writeParameterFile(File& f) const
{
    f.writeInt(0x20041010, true);
    writeRecord(f);
    for (const auto& [exid, configuration] : m_perExid) {
        f.writeInt(exid, true);
        writeRecord(f);
    }
    f.writeInt(-1, true);
}

void PhotonMapper::readParameterFile(File& f) const
{
    if (f.readInt(true) != 0x20041010)
        throw new InvalidArgumentException(kSource, __LINE__, "666");
    readRecord(f);
    // A bounded walk: a damaged file ends it at its end.
    for (int guard = 0; guard < (1 << 24); ++guard) {
        const int32_t exid = f.readInt(true);
        if (exid < 0 || f.eof())
            break;
        readRecord(f);
    }
}

void PhotonMapper::save(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return;
    File& f = *context.file;
    const std::string parameterFile = "parameter" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".bin";
    f.writeLine("<photonmapper");
    f.writeAttribute("parameterFile", parameterFile.c_str());
    f.writeAttribute("photonCount", m_photonCount);
    f.writeAttribute("maxRecursion", m_maxRecursion);
    f.writeAttribute("showTriangles", boolText(showTriangles));
    f.writeAttribute("showLightmaps", boolText(showLightmaps));
    f.writeAttribute("showTextures", boolText(showTextures));
    f.writeAttribute("showColors", boolText(showColors));
    f.writeAttribute("saveLightmaps", boolText(saveLightmaps));
    f.writeAttribute("targetLightSources", boolText(targetLightSources));
    f.writeAttribute("mergeLightmaps", boolText(m_mergeLightmaps));
    f.writeAttribute("tonemappingAlgorithm", tonemappingAlgorithm);
    f.writeAttribute("tonemappingExposure", tonemappingExposure);
    f.writeLine(">");
    f.writeLine("</photonmapper>");
    if (context.fileManager) {
        std::unique_ptr<File> payload = openPayload(context, parameterFile, 2);
        if (payload) {
            writeParameterFile(*payload);
            payload->close();
        }
    }
}

void PhotonMapper::initFromXml(SaveContext& context)
{
    XmlNode* e = context.node;
    if (!e || e->getName() != "photonmapper")
        return;
    reset();
    auto flag = [&](const char* name, bool def) {
        return e->getAttribute(name) ? e->getAttributeString(name, "") == String("true") : def;
    };
    const std::string parameterFile = e->getAttributeString("parameterFile", "").c_str();
    m_photonCount = e->getAttributeInt("photonCount", 25000);
    m_maxRecursion = e->getAttributeInt("maxRecursion", 2);
    showTriangles = flag("showTriangles", true);
    showLightmaps = flag("showLightmaps", true);
    showTextures = flag("showTextures", true);
    showColors = flag("showColors", true);
    saveLightmaps = flag("saveLightmaps", false);
    targetLightSources = flag("targetLightSources", false);
    m_mergeLightmaps = flag("mergeLightmaps", true);
    tonemappingAlgorithm = e->getAttributeInt("tonemappingAlgorithm", 0);
    tonemappingExposure = e->getAttributeFloat("tonemappingExposure", 1.0f);
    m_kdTree = std::make_unique<KdTree>();
    m_kdTree->owner = this;
    if (context.fileManager && !parameterFile.empty()) {
        std::unique_ptr<File> payload = openPayload(context, parameterFile, 1);
        if (payload)
            readParameterFile(*payload);
    }
}

float PhotonMapper::getTypicalMaxLuminance() const
{
    if (m_luminanceCount <= 0.0)
        return 0.0f;
    const double mean = m_luminanceSum / m_luminanceCount;
    const double squares = m_luminanceSquares / m_luminanceCount;
    return static_cast<float>(mean + 3.0 * std::sqrt(std::abs(squares - mean * mean)));
}

} // namespace dadozur
