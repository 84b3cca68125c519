#pragma once

#include <cstdint>

class Visitor3D;

// The figure lists of a 2D wall (Ao::Wand10) in hand: the counted array of
// list heads its record names, read into the object, written back, deleted
// with the figures, or walked by a visitor list by list. Destroying the
// object leaves the stored array and the figures as they are.
class WandFiguren {
 public:
  static constexpr int32_t kMaxLists = 14;

  explicit WandFiguren(int32_t handle) { Load(handle); }
  virtual ~WandFiguren() = default;

  // Reads the array of the handle (no lists for a handle of 0 or below; at
  // most 14 lists are kept).
  virtual void Load(int32_t handle);
  // The lists as a new array; its handle (0 without lists).
  virtual int32_t Store();
  // The lists over the stored array (which takes them only when its count
  // is the same).
  virtual void Update();
  // Releases the figures list by list, frees the array; handle and count 0.
  virtual int32_t Delete();
  // Every figure of every list, in stored order, to the visitor.
  virtual void Visit(Visitor3D& visitor);

  int32_t handle = 0;
  int32_t count = 0;
  int32_t lists[kMaxLists] = {};
};
