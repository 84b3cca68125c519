#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/WallSideInput.h"
#include "commands/WallOpeningOutline.h"

// Choice 5 of command 1345: a niche cut into one side of a wall. Two points
// on the side, then the niche's back drawn from the first; F1 closes it at
// the second point.
class Cmd_WAND_NSCH : public WallSideInput, protected WallNicheFields {
 public:
  Cmd_WAND_NSCH();
  ~Cmd_WAND_NSCH() override = default;

  void ClearPolygon() override;
  void UndoPoint() override;
  void Finish() override;

  const WallNicheFields& Fields() const { return *this; }

 protected:
  void BuildNiche();

 private:
  void PointInput(double x, double y) override;
  void ToView() override;
  void ToWorld() override;

  Marker markers[2];
};
