#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/WallOpeningOutline.h"

// Choice 5 of command 1345: a niche cut into one side of a wall. Two points
// on the side, then the niche's back drawn from the first; F1 closes it at
// the second point.
class Cmd_WAND_NSCH : public Cmd_EinPoly, protected WallNicheFields {
 public:
  Cmd_WAND_NSCH();
  ~Cmd_WAND_NSCH() override = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t IsIdle() override;
  void BuildPrompt() override;
  void ClearPolygon() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;

  int32_t Step() const { return step; }
  const WallNicheFields& Fields() const { return *this; }

 protected:
  void BuildNiche();

 private:
  void PointInput(double x, double y);
  void ToView();
  void ToWorld();

  int32_t step = 0;
  Marker markers[2];
};
