#pragma once

#include <cstdint>
#include <vector>

#include "geom/Box.h"

class VisitorGraf;

// The plan boxes of the top-level objects of one drawing list as a
// visitor's view shows them, so that a walk which only takes what lies in
// its clip box can pass over the objects that lie elsewhere without loading
// them. An object's box holds, in view coordinates, everything it hands to
// the output stages, the centres of its curves and the reference points of
// its texts, grown by a margin for rounding. The boxes live beside the
// drawing, never in its records: they are measured on first use and all
// again when the view or the storey section has changed since. After a
// change of the stores or the list only the boxes of the objects that read
// a changed record while being measured, and of those new in the list, are
// measured again (the stores' journal of changed records against the
// records each object read); when the journal has given up, everything is.
// Only parallel projections have plan boxes.
class PlanBoxIndex {
 public:
  struct Entry {
    int32_t object = 0;
    Box box;
  };

  // The entries of the list in list order as the visitor sees it, measured
  // again when stale; null for a view without plan boxes and while a walk
  // holds the entries.
  static const std::vector<Entry>* For(const VisitorGraf& visitor, int32_t list);
  // Keeps the entries as they are while a walk runs over them: a walk
  // started from inside it (a nested snap) goes without them.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
  // 1 when the box meets the window, borders included.
  static int32_t Meets(const Box& box, const Box& window) {
    return box.xmin <= window.xmax && window.xmin <= box.xmax && box.ymin <= window.ymax && window.ymin <= box.ymax ? 1
                                                                                                                    : 0;
  }
  // How often all boxes were measured, and how many single boxes, since
  // the start (tests and benchmarks).
  static uint64_t Builds();
  static uint64_t Measured();
};
