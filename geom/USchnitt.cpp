#include "geom/USchnitt.h"

int32_t USchnitt::Run() {
  if (!iter_.FirstPoint(prevPt_)) return 0;
  prevCode_ = Compare(prevPt_);
  int32_t kind = 0;
  while (iter_.NextLine(kind)) {
    if (kind != 1) break;
    iter_.GetPoint(curPt_);
    curCode_ = Compare(curPt_);
    Crossing();
    prevPt_ = curPt_;
    prevCode_ = curCode_;
  }
  return 1;
}
