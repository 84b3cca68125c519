#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"

class CursorTrack;
class GraphikOutput;
struct Vektor2;

// The wall input step of the wall menu command: every figure of the outline
// becomes a wall joined to the previous one of the chain; F1 groups the chain
// into the drawing as one undo step.
class Cmd_EING_WAND_1 : public Cmd_EinPoly {
 public:
  Cmd_EING_WAND_1();

  void Reset(int32_t showBar) override;
  void ShowCursor(GraphikInput& view) override;
  void ClearPolygon() override;
  void Finish() override;
  int32_t AcceptStartPoint(double x, double y) override;
  int32_t SegmentsAdded(int32_t count) override;
  void RemoveLastSegment(int32_t& last) override;

 private:
  // The markers go, the kernel finishes the chain, the figures are its own.
  void FinishChain();
};

// What the wall rubber band reads besides the polygon feedback: the guide
// (5063) and the offset of the wall's edges from the entered figure.
struct WallFeedback {
  int32_t wallGuide = 1;
  double wallOffset = 0.0;
};
WallFeedback& WallFeedbackValues();

// The wall rubber band, called by the cursor track at every cursor move.
void DrawWallFeedback(GraphikOutput& output, CursorTrack& track, int32_t draw);
void DrawWallLine(GraphikOutput& output, const Vektor2& a, const Vektor2& b);
void DrawWallArc(GraphikOutput& output, int32_t direction, const Vektor2& centre, const Vektor2& start,
                 const Vektor2& end);
void DrawWallRectangle(GraphikOutput& output, const Vektor2& a, const Vektor2& b);
