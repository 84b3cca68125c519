#pragma once

// The key tables of the light mapper's configurable objects, made when the
// engine is loaded: (key, default value) entries, one table per value type,
// each ended by an entry whose key is null. Keys are interned names, compared
// by address; a "plain" key is the address of a constant text below and is
// found only through that same address.

#include <cstdint>

namespace dadozur {

struct SwitchParameterEntry {
    const char* key;
    bool value;
};

struct IntegerParameterEntry {
    const char* key;
    int32_t value;
};

// The value lies in the second 8-byte half of a 16-byte entry.
struct RealParameterEntry {
    const char* key;
    double value;
};
static_assert(sizeof(RealParameterEntry) == 16);

// Plain keys.
extern const char clusterTrianglesKey[];       // "clusterTriangles"
extern const char regionFeelerOffsetKey[];     // "regionFeelerOffset"
extern const char regionEpsilonKey[];          // "regionEpsilon"
extern const char normalCorrectionAreaThresholdKey[]; // "normalCorrectionAreaThreshold"

extern const SwitchParameterEntry photonMapperSwitches[];
extern const IntegerParameterEntry photonMapperIntegers[];
extern const RealParameterEntry photonMapperReals[];

extern const SwitchParameterEntry triangleClusteringSwitches[];
extern const IntegerParameterEntry triangleClusteringIntegers[]; // only the end entry
extern const RealParameterEntry triangleClusteringReals[];

// The parameters that may be overridden per object ("perExidConfiguration"):
// interned keys, each list ended by null.
extern const char* const perObjectSwitchKeys[];
extern const char* const perObjectIntegerKeys[];
extern const char* const perObjectRealKeys[];

} // namespace dadozur
