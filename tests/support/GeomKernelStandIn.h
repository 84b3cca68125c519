#pragma once

#include "geom/GeomKernel.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// A fake of the kernel services of GeomKernel for tests and benchmarks: a
// small in-memory model of just what the geometry engine reads. Tests build
// faces, figures, openings and materials with it.
class GeomKernelStandIn : public GeomKernel {
 public:
  // Building the model.
  int32_t NewPoint(double x, double y, double z);
  int32_t NewList(std::span<const int32_t> values);  // head, 0 for none
  int32_t NewObject(int8_t objClass, int8_t typeCode, int8_t activity = 1);
  int32_t NewLine(int32_t p1, int32_t p2);      // figure: class 1, type 1
  int32_t NewPointFigure(int32_t p);            // figure: class 1, type 2
  int32_t NewMaterial(int32_t transparency);    // material record handle
  // A face over a closed chain of lines through the given points.
  int32_t NewFace(std::span<const int32_t> points, int8_t type = 1, int8_t curved = 0,
                  int32_t material = 0);
  int32_t NewFaceOnFigures(int32_t figList, int8_t type, int8_t curved = 0,
                           int32_t material = 0);
  // An opening holder (a placed symbol) with its opening faces.
  int32_t NewOpeningHolder(std::span<const int32_t> openingFaces, int32_t layer = 1);
  void SetAttribute(int32_t obj, int32_t code, int32_t value) {
    attributes_[AttributeKey(obj, code)] = value;
  }
  void SetActivity(int32_t obj, int8_t activity) { objects_.at(obj - 1).entry.activity = activity; }

  std::set<int32_t> hiddenLayers;
  std::set<int32_t> placementsOutOfView;
  std::string log;
  int32_t viewKind = 0;
  int32_t projection = 0;
  int32_t badPointNumbers = 0;

  // GeomKernel
  void PktMemGet(int32_t n, double& x, double& y, double& z) override;
  void PktMemNewStamp(int32_t reset) override;
  void PktMemSetTag(int32_t n, int32_t value) override;
  int32_t PktMemGetTag(int32_t n) override;
  void GETPKTM(int32_t n, double& x, double& y, double& z) override;
  void ANSAUFDRAUF(int32_t& kind, int32_t& proj) override;
  void SETANS(int32_t kind, int32_t proj) override;
  int32_t MemListNext(int32_t& cursor, int32_t& value) override;
  int32_t LISVAL(int32_t cell) override;
  int32_t IdxMemGet(int32_t obj, GeomObjEntry& entry) override;
  int32_t GETATT(int32_t obj, int32_t code) override;
  int32_t GETFLCH2(int32_t obj, FlaecheFields& face) override;
  int32_t FlMatTransparency(int32_t material) override;
  void GETFLCHPKTE(int32_t figList, int32_t mode, int32_t* points, int16_t* pens,
                   int16_t* lineTypes, int32_t capacity, int32_t& count) override;
  int32_t AFigurSecondPoint(int32_t figure) override;
  int32_t LayerVisible(VisitorView* visitor, int32_t layer) override;
  int32_t BlockInView(VisitorView* visitor, int32_t& placementRef) override;
  void DebugLog(const char* text) override;

 private:
  struct Point {
    double x, y, z;
    int32_t tag = 0;
    int32_t stamp = 0;
  };
  struct Cell {
    int32_t value;
    int32_t next;
  };
  struct Object {
    GeomObjEntry entry;
    // Figures: start and end point. Faces: p1 is their fields in faces_
    // (counted from 1; 0 for none). Kept small: the engine's passes stream
    // through many objects.
    int32_t p1 = 0, p2 = 0;
  };
  // The model is read far more often than it is built: the look-ups are
  // inline.
  bool ValidPoint(int32_t n) {
    if (n >= 1 && n <= static_cast<int32_t>(points_.size())) return true;
    ++badPointNumbers;
    return false;
  }
  void ReadPoint(int32_t n, double& x, double& y, double& z) {
    if (!ValidPoint(n)) {
      x = y = z = 0.0;
      return;
    }
    const Point& p = points_[n - 1];
    x = p.x;
    y = p.y;
    z = p.z;
  }
  const Object* Find(int32_t obj) const {
    if (obj < 1 || obj > static_cast<int32_t>(objects_.size())) return nullptr;
    return &objects_[obj - 1];
  }
  static int64_t AttributeKey(int32_t obj, int32_t code) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(obj)) << 32 |
                                static_cast<uint32_t>(code));
  }

  std::vector<Point> points_;
  std::vector<Cell> cells_;
  std::vector<Object> objects_;
  std::vector<FlaecheFields> faces_;
  std::vector<int32_t> materials_;
  std::unordered_map<int64_t, int32_t> attributes_;
  int32_t stamp_ = 0;
  int32_t runningNumber_ = 0;
};
