#include "PhotonMapping/Configuration.h"

#include "DataStructures/String.h"
#include "Status/Exception.h"

namespace dadozur {

namespace {
const char* const kSource = "PhotonMapping/Configuration";

template <typename Map>
auto& find(Map& map, const std::string& key, int line)
{
    auto it = map.find(key);
    if (it == map.end())
        throw new UnknownParameterException(kSource, line, internName(key.c_str()));
    return it->second;
}
} // namespace

bool Configuration::getBool(const std::string& key) const { return find(m_bools, key, __LINE__); }
int32_t Configuration::getInt(const std::string& key) const { return find(m_ints, key, __LINE__); }
double Configuration::getDouble(const std::string& key) const { return find(m_doubles, key, __LINE__); }
void Configuration::setBool(const std::string& key, bool v) { m_bools[key] = v; }
void Configuration::setInt(const std::string& key, int32_t v) { m_ints[key] = v; }
void Configuration::setDouble(const std::string& key, double v) { m_doubles[key] = v; }

bool Configuration::has(const std::string& key) const
{
    return m_bools.count(key) || m_ints.count(key) || m_doubles.count(key);
}

Configuration Configuration::lightMapperDefaults()
{
    Configuration c;
    c.defineInt("photonCount", 100000);
    c.defineInt("maxRecursion", 2);
    c.defineInt("photonSamples", 1000);
    c.defineInt("maxLightmapResolution", 512);
    c.defineInt("adaptiveBlockSamplingLevel", 4);
    c.defineDouble("maxGatherDistance", 0.75);
    c.defineDouble("pixelSize", 0.1);
    c.defineDouble("minTextureDeviation", 0.01);
    c.defineDouble("shadowFeelerOffset", 0.01);
    c.defineDouble("regionFeelerOffset", 0.1);
    c.defineDouble("regionEpsilon", 0.0001);
    c.defineDouble("nearClippingDistance", 0.001);
    c.defineDouble("normalCorrectionAreaThreshold", 0.01);
    c.defineDouble("adaptiveBlockSamplingMaxColorDiff", 0.1);
    c.defineBool("mergeLightmaps", true);
    c.defineBool("adaptiveSampling", true);
    c.defineBool("perExidConfiguration", false);
    c.defineBool("clusterTriangles", true);
    c.defineBool("flattenTextures", true);
    c.defineBool("floatLightmaps", false);
    c.defineBool("packedLightmaps", false);
    c.defineBool("showTexels", false);
    return c;
}

Configuration Configuration::perExid(const Configuration& from)
{
    Configuration c;
    c.defineBool("adaptiveSampling", from.getBool("adaptiveSampling"));
    c.defineInt("photonSamples", from.getInt("photonSamples"));
    c.defineInt("maxLightmapResolution", from.getInt("maxLightmapResolution"));
    c.defineDouble("maxGatherDistance", from.getDouble("maxGatherDistance"));
    c.defineDouble("pixelSize", from.getDouble("pixelSize"));
    return c;
}

} // namespace dadozur
