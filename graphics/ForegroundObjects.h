#pragma once

#include <cstdint>

class GraphikOutput;

// Foreground objects (Ao::VGrd): closed polygons drawn over the view, in
// which the view's background picture is painted in front of the model.
// Each belongs to a numbered set; a set is shown or hidden as a whole by
// raising or lowering its objects' activity, so hidden objects stay in the
// drawing and take part in undo. Every argument by reference.

// The set numbers: the current set (0 when there is none), the set shown
// (0 none) and the counter of set numbers, kept for the drawing.
struct ForegroundSets {
  int32_t current = 0;
  int32_t shown = 0;
  int32_t counter = 0;
};
ForegroundSets& CurrentForegroundSets();
void GETVGRDSATZ(int32_t& current, int32_t& shown);
void PUTVGRDSATZ(const int32_t& shown);
// The current set; without one a new number becomes the current and the
// shown set.
int32_t VGRDSATZ();

// A foreground object of the current set from the input polygon (arcs
// broken into lines), drawn, appended to the drawing and recorded for undo.
// A polygon of two lines, an open chain or no figures make none: its
// figures are deleted. The list head ends 0 either way.
void VGRDNEU(int32_t& figures);
// Mode 1 shows the objects of the current set; otherwise those of the
// shown set are hidden.
void VGRDZEIG(const int32_t& mode);
// The outline of the current set's objects that are shown (or, while no set
// is shown, hidden) as the clip outline in view coordinates.
void VGRDUMRISS();
// In a redraw of the output: the background painted inside the outline,
// then the objects drawn while their set is shown.
void VGRDBILDNEU(GraphikOutput& out);
// Every foreground object of the drawing drawn.
void VGRDALLEZEIG();

// The background command's line between its two points, and its removal.
void HGLINIE(const double& x1, const double& y1, const double& x2, const double& y2);
void HGLOES();
