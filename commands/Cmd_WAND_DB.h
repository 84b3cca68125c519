#pragma once

#include <cstdint>

#include "commands/WallSideInput.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/WallOpeningOutline.h"

// Command 1345: an opening through a wall or a niche into it. The mode
// parameter 5828 chooses one of five sub-commands: the four kinds of opening
// (2 points, 4 points, 3 points and a mirrored path, 4 points and two drawn
// paths) and the niche.
class Cmd_WAND_DB : public Cmd_Multi {
 public:
  Cmd_WAND_DB();
};

// An opening is four points on a wall's plan outline: 0 and 1 on one long
// side, 2 and 3 opposite them, joined by a crossing path 0-2 and 1-3. The
// kind is the value of 5828 (1 to 4) while the sub-command is current.
class Cmd_WAND_DB_ : public WallSideInput, protected WallOpeningFields {
 public:
  explicit Cmd_WAND_DB_(int32_t paramBarId);
  ~Cmd_WAND_DB_() override = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void ClearPolygon() override;
  void UndoPoint() override;
  void Finish() override;
  // The first drawn path, shown while the second is drawn.
  void RedrawKept() override;

  const WallOpeningFields& Fields() const { return *this; }

 protected:
  // The perpendicular (or radial) foot of the picked point on the opposite
  // side; found figure 0 when there is none.
  void FindOppositePoint(int32_t figure, const Punkt3D& point, const Punkt3D& other, int32_t oppositeList,
                         Punkt3D& found, int32_t& foundFigure) const;
  int32_t PairsInOrder() const;
  int32_t MirrorFourthPoint();
  void MirrorPathB();
  void BuildOpening();

 private:
  int32_t Kind() const;
  bool OnBisector(const Punkt3D& p) const;
  void PointInput(double x, double y) override;
  void MakeStraightPaths();
  // The base input begins a drawn path at the picked point, at the input height.
  void StartDrawnPath(const Punkt3D& at);
  void ClearMarkers();
  void ToView() override;
  void ToWorld() override;

  Marker markers[4];
};

class Cmd_WAND_DB_1 : public Cmd_WAND_DB_ {
 public:
  using Cmd_WAND_DB_::Cmd_WAND_DB_;
  ~Cmd_WAND_DB_1() override = default;
};
class Cmd_WAND_DB_2 : public Cmd_WAND_DB_ {
 public:
  using Cmd_WAND_DB_::Cmd_WAND_DB_;
  ~Cmd_WAND_DB_2() override = default;
};
class Cmd_WAND_DB_3 : public Cmd_WAND_DB_ {
 public:
  using Cmd_WAND_DB_::Cmd_WAND_DB_;
  ~Cmd_WAND_DB_3() override = default;
};
class Cmd_WAND_DB_4 : public Cmd_WAND_DB_ {
 public:
  using Cmd_WAND_DB_::Cmd_WAND_DB_;
  ~Cmd_WAND_DB_4() override = default;
};
