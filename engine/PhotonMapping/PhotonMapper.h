#pragma once

#include "Core/CoreCell.h"
#include "KdTree/KdTree.h"
#include "KdTree/TriangleVertexSet.h"
#include "PhotonMapping/Configuration.h"
#include "PhotonMapping/CubeDirectionGrid.h"
#include "PhotonMapping/LightMapper.h"
#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/PhotonMap.h"
#include "PhotonMapping/TriangleCluster.h"
#include "Texture/TexturePacker.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The light mapper: the scene's triangles and lights in, a photon map built by
// shooting and tracing photons, and light maps (or vertex colours) gathered
// from it per triangle.
namespace dadozur {

class Reporter;

using LightMapperTriangle = InputTriangle;

// One triangle's computed light map: RGB texels, tone-mapped, row by row.
struct TriangleLightmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color3f> texels;
};

struct TriangleLighting {
    Color3f colors[3];
    Vec2f texCoords[3]; // within the triangle's own light map (texel centres)
    const TriangleLightmap* lightmap = nullptr; // null when the triangle has none
    // Where the light map was packed: the atlas texture, the packer's region
    // and the vertices' coordinates in the atlas (-1 and null when unpacked).
    CoreTexture* atlas = nullptr;
    int32_t region = -1;
    Vec2f atlasTexCoords[3];
};

class File;

class PhotonMapper : public VexaObject, public LightMapper, public Storable {
public:
    VEXA_CLASS_NAME(PhotonMapper)

    PhotonMapper();
    ~PhotonMapper() override;

    Configuration& getConfiguration() { return m_configuration; }
    Configuration& getPerExidConfiguration(int32_t exid);
    void removePerExidConfiguration(int32_t exid) { m_perExid.erase(exid); }
    void clearPerExidConfigurations() { m_perExid.clear(); }

    void initTriangles(int32_t count);
    void setTriangle(int32_t index, const LightMapperTriangle& triangle) override;
    void getTriangle(int32_t index, LightMapperTriangle& triangle) const;
    int32_t getTriangleCount() const { return m_triangles ? m_triangles->count() : 0; }
    void getTriangleLighting(int32_t index, TriangleLighting& out) const;
    // What the geometry store calls: releases the previous tables first.
    void setTriangleCount(int32_t count) override;

    void setReporter(Reporter* reporter) { m_reporter = reporter; }
    // Drops the input triangles and the kd-tree over them.
    void releaseInput();
    void reset();
    void addLight(PMLightInterface* light);
    void clearLights() { m_lights.clear(); }

    void prepare();
    void buildKdTree();
    void buildPhotonMap();
    void deletePhotonMap() { m_photonMap.reset(); }
    void releaseShootingState();
    void buildLightmaps(int32_t exid, bool onlyThisExid);
    // With onlyThisExid the regions packed under exid are freed for packing
    // again (the atlases stay); otherwise the packer itself goes.
    void releaseLightmaps(int32_t exid, bool onlyThisExid);
    // The debug cell: with showPhotons, a point for every photon stored by
    // the last photon-map build.
    CoreCell* getCell() const;
    // The atlases of the last light-map build (null before one).
    TexturePacker* packer() const { return m_packer.get(); }

    // Texels the light maps will need (per-triangle maps) and the atlas pages they fill.
    void estimateLightmapPixels(int64_t& sheetTexels, int64_t& triangleTexels);
    // The light-map size of a sheet: its extent in texels of the pixel size.
    static void sheetSize(const TriangleCluster::Sheet& sheet, const Configuration& c, int32_t& cols, int32_t& rows);
    // Samples of the indirect light the last sheet light maps evaluated.
    int64_t sheetSamples() const { return m_sheetSamples; }
    int32_t neededLightmapTextures() const { return m_neededTextures; }
    float getTypicalMaxLuminance() const;
    float getMaxLuminance() const { return static_cast<float>(m_maxLuminance); }

    // Transmission along a feeler (1, 1, 1 when nothing blocks it).
    Color3f shadowFeeler(const Vec3d& x, const Vec3d& d, double travelled, double maximum, int32_t depth) const;
    // Distance to the first sufficiently opaque surface, DBL_MAX when none.
    double regionFeeler(const Vec3d& x, const Vec3d& d, double minFront, double minBack, Vec3d& point,
                        int32_t& triangle, bool& backFacing) const;
    // The small lights' direct light at x.
    Color3f directLight(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t region) const;
    // Monte-Carlo estimate of a sky light's direct light at x (offset) with the shading normal ns.
    Color3f skyLight(const PMLightInterface& sky, const Vec3d& x, const Vec3d& ns) const;
    // Adds the sky lights' and the ambient lights' light at the offset point
    // with the shading normal ns to e, light by light.
    void addSkyAndAmbientLight(Color3f& e, const Vec3d& offset, const Vec3d& ns) const;
    void toneMapTexel(Color3f& c) const;
    // The light map of a computed texel buffer: luminance statistics, tone
    // mapping, packing to grey and the texel marks.
    TriangleLightmap finishLightmap(int32_t width, int32_t height, const std::vector<Color3f>& buffer);
    // With showTexels: texels of odd rows and columns at 0.8.
    static void markTexels(TriangleLightmap& map);
    // Reduces the buffer to its 2 x 2 corners when it is bilinear within the threshold.
    static bool flattenLightmap(int32_t& width, int32_t& height, std::vector<Color3f>& buffer, double threshold,
                                bool triangle);

    // The "photonmapper" element and its parameter file.
    void save(SaveContext& context) override;
    void initFromXml(SaveContext& context) override;
    // The parameter file: magic, the default record, one per exid, -1.
    void writeParameterFile(File& file) const;
    // A wrong magic raises InvalidArgumentException "666".
    void readParameterFile(File& file) const;

    const PhotonMap* photonMap() const { return m_photonMap.get(); }
    const KdTree* kdTree() const { return m_kdTree.get(); }
    // The planar sheets of the input (empty unless clustering ran).
    const TriangleCluster& triangleCluster() const { return m_cluster; }
    int64_t emittedPhotons() const { return m_emitted; }
    int32_t storedPhotons() const { return m_stored; }

    // Plain switches kept for the host and the scene file.
    bool showTriangles = true, showLightmaps = true, showTextures = true, showColors = true;
    bool showPhotons = false, saveLightmaps = false, targetLightSources = false;
    int32_t tonemappingAlgorithm = 1;
    float tonemappingExposure = 1.0f;
    Vec3d sceneBoxMin{0.0, 0.0, 0.0}, sceneBoxMax{0.0, 0.0, 0.0};

private:
    struct Properties {
        std::vector<Vec3f> normals;      // 3 per triangle
        std::vector<Color3f> colors[2];  // 3 per triangle: reflectance, computed lighting
        std::vector<Vec2f> texCoords[2]; // 3 per triangle: base, light map
        std::vector<Pointer<CoreTexture>> textures;
        std::vector<int32_t> lightmapIndex; // into m_lightmaps, -1 none
        std::vector<int32_t> atlasRegion;   // the packer's region, -1 none
        std::vector<Vec2f> atlasCoords;     // 3 per triangle: set-1 coordinates in the atlas
        std::vector<Pointer<CoreTexture>> lightmapTextures; // the atlas holding the light map
        std::vector<float> specular, transparency;
        std::vector<CullingMode> culling;
        std::vector<int32_t> exids;
        std::vector<int32_t> sourceKinds;
    };

    void tracePhoton(PhotonRay ray, Color3f power, int32_t minDepth, int32_t depth);
    uint16_t normalCell(int32_t triangle, const Vec3d& n);
    // The region photons and estimates share: the triangle's sheet, or the
    // triangle itself when it has none.
    int32_t regionOf(int32_t triangle) const;
    // The area of the triangle's region (its sheet's, or its own).
    double regionArea(int32_t triangle) const;
    void surfaceColour(int32_t t, double u, double v, Color3f& colour, float& alpha) const;
    Vec3d shadingNormal(int32_t t, double u, double v) const;
    Vec3d geometricNormal(int32_t t) const;
    Color3f estimateAt(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t region, const Configuration& c) const;
    // The same with the gathering region's reach in its 8 directions and the photons used.
    Color3f estimateAt(const Vec3d& x, const Vec3d& n, const Vec3d& ns, int32_t region, const Configuration& c,
                       double reach[8], int32_t& used) const;
    // One light map per planar sheet, sampled adaptively in blocks.
    struct SheetLightmap {
        bool done = false;
        int32_t lightmap = -1; // into m_lightmaps
        int32_t region = -1;   // in the packer, once its first triangle is lit
        double minU = 0.0, minV = 0.0, width = 0.0, height = 0.0;
        int32_t cols = 0, rows = 0;
    };
    void lightSheet(int32_t sheet, const Configuration& c);
    // A triangle of a done sheet takes the part of the sheet's light map
    // under it; false otherwise.
    bool lightFromSheet(int32_t t);
    std::vector<SheetLightmap> m_sheetMaps;
    void lightTriangle(int32_t t, const Configuration& c);
    // Writes a finished light map into a new region of the packer, filed under exid.
    int32_t packLightmap(const TriangleLightmap& map, int32_t exid);
    // The triangle's set-1 texture becomes the region's atlas.
    void takeAtlas(int32_t t, int32_t region);
    Pointer<TexturePacker> m_packer;
    Pointer<CoreCell> m_debugCell;
    const Configuration& configurationOf(int32_t t) const;

    Configuration m_configuration;
    std::map<int32_t, Configuration> m_perExid;
    std::unique_ptr<TriangleVertexSet> m_triangles;
    std::unique_ptr<Properties> m_properties;
    std::vector<uint16_t> m_normalCells;
    std::unique_ptr<KdTree> m_kdTree;
    CubeDirectionGrid m_grid;
    TriangleCluster m_cluster;
    bool m_clustered = false;
    std::unique_ptr<PhotonMap> m_photonMap;
    std::vector<Pointer<PMLightInterface>> m_lights;
    Reporter* m_reporter = nullptr;
    bool m_trianglesChanged = false;

    // Input statistics.
    int32_t m_inputCount = 0;
    double m_inputArea = 0.0, m_inputReflectance = 0.0;
    // Working copies of the last prepare.
    int32_t m_photonCount = 0, m_photonSamples = 0, m_maxRecursion = 0;
    double m_pixelSize = 0.1, m_nearClipping = 0.001, m_shadowFeelerOffset = 0.01;
    double m_regionFeelerOffset = 0.1, m_regionEpsilon = 0.0001;
    bool m_adaptiveSampling = true, m_mergeLightmaps = true;

    // Shooting state.
    std::vector<std::unique_ptr<HaltonRandomGenerator>> m_generators;
    std::vector<double> m_remainders;
    HaltonRandomGenerator* m_currentGenerator = nullptr;
    int32_t m_stored = 0;
    int64_t m_emitted = 0;

    std::vector<TriangleLightmap> m_lightmaps;
    // The sky sampler: shared by every estimate and never reset.
    mutable HaltonRandomGenerator m_skySampler{2, 0};
    int32_t m_neededTextures = 0;
    int64_t m_sheetSamples = 0;
    // Of the last buildLightmaps: regions packed, points sampled for own light maps.
    int32_t m_lightmapCount = 0;
    int64_t m_samplePointCount = 0;
    // Progress of the sheets: (samples + texels) / 2 of all sheets' texels.
    int64_t m_sheetTexelsDone = 0, m_sheetTexelsTotal = 0;
    void reportSheetProgress();
    void lightmapSize(int32_t t, const Configuration& c, int32_t& width, int32_t& height, int& origin, int& uVertex,
                      int& vVertex) const;
    double m_luminanceCount = 0.0, m_luminanceSum = 0.0, m_luminanceSquares = 0.0, m_maxLuminance = 0.0;
};

} // namespace dadozur
