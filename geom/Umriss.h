#pragma once

#include "geom/Punkt3D.h"
#include "geom/UmrissIterator.h"

#include <cstdint>
#include <vector>

struct Trafo3D;

// An outline: a bounded list of 3D points, each with a kind: 15 (or 14)
// starts a contour, 1 continues it with a straight segment, 0 is a loose
// point (segments kept as pairs of points). Contours are closed by their
// producer repeating the start point; nothing is added. A full outline drops
// further entries without report.
class Umriss {
 public:
  struct Item {
    Punkt3D point;
    int32_t kind = 0;
  };

  explicit Umriss(int32_t capacity) : capacity(capacity), items(static_cast<size_t>(capacity)) {}
  virtual ~Umriss() = default;

  // Appends the entry while there is room; the kind.
  int32_t Push(int32_t kind, const Punkt3D& p) {
    if (count < capacity) items[static_cast<size_t>(count++)] = {p, kind};
    return kind;
  }
  void Clear() { count = 0; }
  // The entries from `from` on through m; a |z| below 1e-6 becomes 0.
  void Transform(int32_t from, const Trafo3D& m);

  class Iterator : public UmrissIterator {
   public:
    explicit Iterator(Umriss* outline) : outline_(outline) {}
    void Reset() override { index_ = 0; }
    // The entry at the position, consumed whatever its kind; 1 when it
    // starts a contour.
    int32_t NextRegion(Punkt3D& point, int32_t& kind) override;
    int32_t NextContour2D(Vektor2& start, int32_t& kind) override;
    // Over an entry of kind 1 only.
    int32_t NextLine(int32_t& kind) override;
    void GetPoint(Punkt3D& point) override;
    void GetEnd2D(Vektor2& end) override;
    int32_t Seek(int32_t position) override;
    int32_t Tell() override { return index_; }
    int32_t AtContourStart() const;
    // Every entry of the outline through m; a |z| below 1e-6 becomes 0.
    void TransformAll(const Trafo3D& m);

   private:
    Umriss* outline_;
    int32_t index_ = 0;
  };

  int32_t capacity;
  int32_t count = 0;
  std::vector<Item> items;
};
