#pragma once

#include <cstdint>
#include <map>
#include <string>

// Named parameters of the light mapper: booleans, integers and doubles.
// Reading a key the table does not hold throws UnknownParameterException;
// setting a key adds it or replaces its value.
namespace dadozur {

class Configuration {
public:
    bool getBool(const std::string& key) const;
    int32_t getInt(const std::string& key) const;
    double getDouble(const std::string& key) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int32_t v);
    void setDouble(const std::string& key, double v);
    bool has(const std::string& key) const;

    // Adds a key with its value, as setting it does.
    void defineBool(const std::string& key, bool v) { m_bools[key] = v; }
    void defineInt(const std::string& key, int32_t v) { m_ints[key] = v; }
    void defineDouble(const std::string& key, double v) { m_doubles[key] = v; }

    // The light mapper's table with its defaults.
    static Configuration lightMapperDefaults();
    // The five keys an exid overrides, with the values of `from`; the host may
    // set more (an object's texture deviation).
    static Configuration perExid(const Configuration& from);

private:
    std::map<std::string, bool> m_bools;
    std::map<std::string, int32_t> m_ints;
    std::map<std::string, double> m_doubles;
};

} // namespace dadozur
