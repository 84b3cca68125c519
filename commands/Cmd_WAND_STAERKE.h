#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"

// The thickness change of the wall menu command: walls and wall runs are
// marked one pick at a time, with the face picked (-1 left, +1 right, 0
// between the faces); F1 gives every marked wall the thickness of 6022.
class Cmd_WAND_STAERKE : public Cmd_EinPunkt {
 public:
  explicit Cmd_WAND_STAERKE(int32_t dialogId);
  ~Cmd_WAND_STAERKE() override;

  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

  int32_t MarkedObjects() const { return markedObjects; }
  int32_t MarkerPoints() const { return markerPoints; }
  int32_t Sides() const { return sides; }

 protected:
  // The thickness change run (filled and freed by Finish).
  int32_t workTable = 0;
  int32_t wallCount = 0;
  int32_t frame = 0;
  int32_t inverseFrame = 0;
  int32_t segmentTable = 0;
  int32_t segmentCount = 0;
  int32_t segmentCapacity = 0;
  int32_t markedObjects = 0;
  int32_t markerPoints = 0;
  int32_t sides = 0;
};

// What a pick on a wall found: the outermost element of the pick path, the
// picked 3D object, the snapped point (view coordinates) and the last 2D
// figure of the path (0 when the path has none).
struct WallPick {
  int32_t pathElement = 0;
  int32_t picked3D = 0;
  double point[3] = {0.0, 0.0, 0.0};
  int32_t last2DFigure = 0;
};

// The snapping the marking relies on: a pick of walls, wall runs and their
// figures at a view point (localOnly: only elements of the current layer),
// the last 2D figure of one object visited alone, and the nearest point of
// the figures of one face group's figure list to a point. Each answers false
// when nothing was found. The base finds nothing; the default runs the snap
// visitor with the thickness filter; tests install their own.
class WallPicker {
 public:
  virtual ~WallPicker() = default;
  virtual bool Pick(double x, double y, int32_t localOnly, WallPick& found);
  virtual bool LastFigureOf(int32_t obj, double x, double y, int32_t& figure);
  virtual bool NearestOnFaces(int32_t figureList, double x, double y, double point[3]);
};
WallPicker& GetWallPicker();
WallPicker* SetWallPicker(WallPicker* picker);
