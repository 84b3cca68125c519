#pragma once

#include "geom/OutlineTrace.h"

#include <cstdint>
#include <vector>

// The outline tracing as the area commands call it: its element source over
// a kernel list of 2D figures (the candidates around the picked point), the
// live display in XOR on the current graphic output, and the kernel's side
// of the call (the arrays, the connection mode, the message on failure).

class FigurenQuelle : public UmrissQuelle {
 public:
  // figures: kernel list of 2D figure object numbers.
  explicit FigurenQuelle(int32_t figures) : figures_(figures) {}
  void Element(int32_t& cursor, int32_t& kind, double& x1, double& y1, double& x2, double& y2, double& x3,
               double& y3, double& x4, double& y4) override;
  void XorLinie(double x1, double y1, double x2, double y2, int32_t colour, int32_t lineType) override;

 private:
  int32_t figures_;
  int32_t cell_ = 0;
  int32_t delivered_ = 0;
};

// One entry of a traced outline: code 1 start of a line, 10 start of a
// four-point arc, 2 its inner points.
struct UmrissEintrag {
  double x = 0.0;
  double y = 0.0;
  int32_t code = 0;
};

// Traces the outline around (qx, qy) from the figures of the list; mode 0
// connects figures wherever they cross or touch, any other value only where
// their ends meet. 0 with the outline's entries, else the tracing's code,
// which is also reported as message code + 10000.
int32_t FLCHUMRISS(const double& qx, const double& qy, const int32_t& figures, const int32_t& mode,
                   std::vector<UmrissEintrag>& outline);

// The closed contour around (x, y) as new figures at the area height (mode 1:
// search mode 5863 and height 5029; any other: 5508 and 5484): the candidates
// are the plan figures of the element kinds the search mode chooses (2, 3
// walls; 4, 5 also further 3D elements; 6, 7 also 2D figures), arcs taken as
// their chords; even modes connect figures where they cross or touch, odd
// ones only where their ends meet. outline 0 when none (the reason shown).
void FLCHKONTUR(const int32_t& mode, const double& x, const double& y, int32_t& outline);
