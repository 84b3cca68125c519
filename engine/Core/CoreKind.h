#pragma once

// What differs between the six instances of the cluster and cluster-set
// templates: element names, message prefixes, the statistics counter, and
// which operations have a meaning for the kind.

#include "Core/CoreVertex.h"
#include "Core/StatsInterface.h"

#include <iostream>

namespace dadozur {

template <typename P>
struct CoreKind;

struct CoreKindCommon {
  static void unspecialized(const char* signature) {
    std::cerr << signature << "ERROR: unspecialized template method called!" << std::endl;
  }
};

template <typename Vertex, typename PosVec>
struct CoreKind<CorePointT<Vertex, PosVec>> : CoreKindCommon {
  static constexpr bool isTriangle = false;
  static constexpr const char* clusterElement = "pointCluster";
  static constexpr const char* setElement = "pointClusterSet";
  static constexpr const char* primitiveElement = "point";
  static constexpr const char* warningPrefix = "CorePointClusterF::initFromXml() ";
  static constexpr const char* sourceFile = "Core/CorePointData";
  static constexpr int sourceLine = sizeof(typename Vertex::scalar_type) == 4 ? 135 : 157;
  static int32_t& count(GeometryStatistics& s) { return s.pointCount; }
};

template <typename Vertex, typename PosVec>
struct CoreKind<CoreLineT<Vertex, PosVec>> : CoreKindCommon {
  static constexpr bool isTriangle = false;
  static constexpr const char* clusterElement = "lineCluster";
  static constexpr const char* setElement = "lineClusterSet";
  static constexpr const char* primitiveElement = "line";
  static constexpr const char* warningPrefix = "CoreLineClusterF::initFromXml() ";
  static constexpr const char* sourceFile = "Core/CoreLineData";
  static constexpr int sourceLine = sizeof(typename Vertex::scalar_type) == 4 ? 145 : 167;
  static int32_t& count(GeometryStatistics& s) { return s.lineCount; }
};

template <typename Vertex, typename PosVec>
struct CoreKind<CoreTriangleT<Vertex, PosVec>> : CoreKindCommon {
  static constexpr bool isTriangle = true;
  static constexpr const char* clusterElement = "triangleCluster";
  static constexpr const char* setElement = "triangleClusterSet";
  static constexpr const char* primitiveElement = "triangle";
  static constexpr const char* warningPrefix = "CoreTriangleClusterF::initFromXml() ";
  static constexpr const char* sourceFile = "Core/CoreTriangleData";
  static constexpr int sourceLine = sizeof(typename Vertex::scalar_type) == 4 ? 231 : 253;
  static int32_t& count(GeometryStatistics& s) { return s.triangleCount; }
};

}  // namespace dadozur
