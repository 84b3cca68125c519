#include "Vexa/ConfigurationKeys.h"

#include "DataStructures/String.h"

namespace dadozur {

const char clusterTrianglesKey[] = "clusterTriangles";
const char regionFeelerOffsetKey[] = "regionFeelerOffset";
const char regionEpsilonKey[] = "regionEpsilon";
const char normalCorrectionAreaThresholdKey[] = "normalCorrectionAreaThreshold";

// The name table is a function-local static, so interning works from these
// load-time initialisers whatever the order of the engine's sources.
const SwitchParameterEntry photonMapperSwitches[] = {
    {internName("mergeLightmaps"), true},
    {internName("adaptiveSampling"), true},
    {internName("perExidConfiguration"), false},
    {clusterTrianglesKey, true},
    {internName("flattenTextures"), true},
    {internName("floatLightmaps"), false},
    {internName("packedLightmaps"), false},
    {internName("showTexels"), false},
    {nullptr, false},
};

const IntegerParameterEntry photonMapperIntegers[] = {
    {internName("photonCount"), 100000},
    {internName("maxRecursion"), 2},
    {internName("photonSamples"), 1000},
    {internName("maxLightmapResolution"), 512},
    {internName("adaptiveBlockSamplingLevel"), 4},
    {nullptr, 0},
};

const RealParameterEntry photonMapperReals[] = {
    {internName("maxGatherDistance"), 0.75},
    {internName("pixelSize"), 0.1},
    {internName("minTextureDeviation"), 0.01},
    {internName("shadowFeelerOffset"), 0.01},
    {regionFeelerOffsetKey, 0.1},
    {regionEpsilonKey, 0.0001},
    {internName("nearClippingDistance"), 0.001},
    {normalCorrectionAreaThresholdKey, 0.01},
    {internName("adaptiveBlockSamplingMaxColorDiff"), 0.1},
    {nullptr, 0.0},
};

const SwitchParameterEntry triangleClusteringSwitches[] = {
    {internName("planarSheets"), true},
    {internName("mergeCoplanarSheets"), true},
    {nullptr, false},
};

const IntegerParameterEntry triangleClusteringIntegers[] = {
    {nullptr, 0},
};

const RealParameterEntry triangleClusteringReals[] = {
    {internName("planarDotProduct"), 0.9999},
    {nullptr, 0.0},
};

const char* const perObjectSwitchKeys[] = {internName("adaptiveSampling"), nullptr};
const char* const perObjectIntegerKeys[] = {internName("photonSamples"), internName("maxLightmapResolution"), nullptr};
const char* const perObjectRealKeys[] = {internName("maxGatherDistance"), internName("pixelSize"), nullptr};

} // namespace dadozur
