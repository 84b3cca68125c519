#pragma once

#include "graphics/GraphikOutput.h"

// The line-pattern stroker: with a pattern set on an output, lines, arcs,
// circles and polylines are laid out in device coordinates as the pattern's
// dashes, gaps, dots and symbols. The phase runs on across the segments of
// one path; the path's leftover length is split evenly between its two
// ends; parts outside the window advance the phase without drawing. A
// pattern finer than a pixel, a path shorter than one period or a pattern
// of fewer than two elements draws solid.

// The element count of a pattern (0 for none).
int PatternElementCount(const GraphikOutput::LinienMuster* pattern);
// Starts a run over a path of the given device length (mode 0 a single
// line, 1 a path, 2 a full circle).
void PatternBegin(GraphikOutput* out, const double* pathLength, int mode);
// segment: unclipped start, start, end, unclipped end (device coordinates);
// ends bit 0 marks the first segment of the path, bit 1 the last.
void PatternSegment(GraphikOutput* out, double segment[4][2], int ends);
// One line in world coordinates as a run of its own (continueRun 0), or as
// the next segment of the running one.
void PatternLine(GraphikOutput* out, double x1, double y1, double x2, double y2, int continueRun);
// The stroker proper, over one piece of the current segment.
void PatternAdvance(const double from[2], const double to[2], int draw, int track);
