#pragma once

#include "graphics/GraphikOutput.h"

// The line-pattern stroker as the primitives call it. Until line patterns
// exist, a run always falls back to solid lines: the segments are clipped to
// the device clip box and drawn as they are.

// The element count of a pattern (0 for none).
int PatternElementCount(const GraphikOutput::LinienMuster* pattern);
// Starts a run over a path of the given device length (mode 1 a path, 2 a full circle).
void PatternBegin(GraphikOutput* out, const double* pathLength, int mode);
// segment: unclipped start, start, end, unclipped end (device coordinates);
// ends bit 0 marks the first segment of the path, bit 1 the last.
void PatternSegment(GraphikOutput* out, double segment[4][2], int ends);
// One line in world coordinates as a run of its own.
void PatternLine(GraphikOutput* out, double x1, double y1, double x2, double y2, int continueRun);
