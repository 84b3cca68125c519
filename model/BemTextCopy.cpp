#include "model/BemTextCopy.h"

#include "geom/Punkt3D.h"
#include "model/BemText.h"

int32_t BEMTXTKOPIE(const int32_t& count1, const int32_t* points1, const double* positions1, const int32_t* texts1,
                    const int32_t& count2, const int32_t* points2, const double* positions2, int32_t* texts2) {
  int32_t carried = 0;
  for (int32_t i = 1; i < count1; ++i) {
    if (texts1[i] == 0) continue;
    for (int32_t j = 1; j < count2; ++j) {
      const bool same = (points1[i - 1] == points2[j - 1] && points1[i] == points2[j]) ||
                        (points1[i - 1] == points2[j] && points1[i] == points2[j - 1]);
      if (!same) continue;
      BemText text;
      text.Load(texts1[i], false);
      const double before = positions1[i] - positions1[i - 1];
      const double after = positions2[j] - positions2[j - 1];
      if (!NearlyEqual(before, after)) text.along = text.across = 0;
      texts2[j] = text.Store();
      carried = 1;
    }
  }
  return carried;
}
