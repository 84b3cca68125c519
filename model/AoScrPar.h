#pragma once

#include "model/ParRecordImage.h"

#include <cstdint>

namespace AoPar {

// The hatch of a filled area: its colour, its pattern number (the sign
// tells which switch governs turning it with the area) and three points of
// the point store: the origin and the ends of the hatch's x and y axes,
// which give its angle and scale. The record in the word store is the
// image of the fields after one dispatch word.
class ScrPar : public ParRecord<ScrPar> {
 public:
  // The record: a dispatch word (0), colour and type, the three point numbers.
  static constexpr int32_t kSize = 20;

  ScrPar() = default;
  // Loads the record.
  explicit ScrPar(int32_t* handle) { Load(handle); }
  // Each point loses one reference and one use; the record is freed and the handle set to 0.
  void Delete(int32_t* handle) override;

  // The fields after the dispatch word, for both directions.
  void Fields(ParImage& io);

  int16_t colour = 0;
  int16_t type = 0;
  int32_t origin = 0;
  int32_t axisX = 0;
  int32_t axisY = 0;
};

}  // namespace AoPar

// Kernel-callable: a new record (its handle also the result), the record's
// fields, all five fields replaced, the record deleted.
int32_t PUTSCRPAR(int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
                  const int32_t& type, const int32_t& colour);
void GETSCRPAR(const int32_t& handle, int32_t& origin, int32_t& axisX, int32_t& axisY, int32_t& type, int32_t& colour);
void SETSCRPAR(const int32_t& handle, const int32_t& origin, const int32_t& axisX, const int32_t& axisY,
               const int32_t& type, const int32_t& colour);
void DELSCRPAR(int32_t& handle);

// The hatch of a copied area under the current copy: with the
// manipulation's pattern switch at 1 and a type other than 0 all three
// points are transformed (the hatch turns and scales with the area); else
// only the origin, the axes keeping their directions and lengths. The new
// record's handle.
int32_t KOPSCRPARTRAF(const int32_t& handle);
// The hatch of a manipulated area: its points get their transformed
// replacements. A hatch whose switch is on (6001 for a type above 0, 6002
// below 0) turns with the area: 2. Else the axes' replacements are set back
// to their old places moved with the origin, so that the hatch only moves: 0.
int32_t MANPSCRPARTRAF(const int32_t& handle);
