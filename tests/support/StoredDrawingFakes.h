#pragma once

#include "app/StoredDrawings.h"

#include <vector>

// The model's stored 2D drawings as a plain list, counting its writes.
class FakeStoredDrawingList : public StoredDrawingList {
 public:
  explicit FakeStoredDrawingList(std::vector<StoredDrawing> d) : drawings(std::move(d)) {}
  std::vector<StoredDrawing> Read() const override { return drawings; }
  void Write(const std::vector<StoredDrawing>& d) override {
    drawings = d;
    ++writes;
  }
  std::vector<StoredDrawing> drawings;
  int writes = 0;
};
