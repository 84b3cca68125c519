#pragma once

// The scenes of the payload fuzzer, one a payload reader: the first byte of a
// fuzz input (and of its fixtures under tests/data/engine/core) picks one
// modulo their count, the rest is the payload file "p" the scene names.

#include <cstddef>

namespace vexa_test {

inline const char* const kPayloadScenes[] = {
    "<corecell><trianglesF><triangleClusterSet><clusters><triangleCluster file=\"p\">"
    "<coreTriangleClusterProperties cullingMode=\"33\"/></triangleCluster></clusters></triangleClusterSet>"
    "</trianglesF></corecell>",
    "<corecell><trianglesD><triangleClusterSet><clusters><triangleCluster file=\"p\"/></clusters>"
    "</triangleClusterSet></trianglesD></corecell>",
    "<corecell><linesF><lineClusterSet><clusters><lineCluster file=\"p\"/></clusters></lineClusterSet>"
    "</linesF></corecell>",
    "<corecell><pointsD><pointClusterSet><clusters><pointCluster file=\"p\"/></clusters></pointClusterSet>"
    "</pointsD></corecell>",
    "<corecell><trianglesF><triangleClusterSet><transparentV2 filename=\"p\"/></triangleClusterSet>"
    "</trianglesF></corecell>",
    "<corecell><trianglesD><triangleClusterSet><transparent filename=\"p\"/></triangleClusterSet>"
    "</trianglesD></corecell>",
};

// The scene a fuzz input's first byte picks.
inline const char* payloadScene(unsigned char first)
{
    return kPayloadScenes[first % (sizeof kPayloadScenes / sizeof kPayloadScenes[0])];
}

} // namespace vexa_test
