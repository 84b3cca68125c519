#pragma once

#include <cstdint>

// The kernel back-ends that change existing room areas: rebuilding a room
// with the current parameters, the label boxes of the drag preview, the
// point and split tests of figures and the replacement of a piece of a
// room's outline. Every argument by reference; model changes are undo steps
// where the routine says so.

// A new room object from the room record: its outline, deductions, hatch
// copied; mode 1 takes the label format from the current parameters and
// makes new labels at the place of the first one, any other mode takes the
// room data from them and keeps copies of the labels (their texts brought
// up to date). The new object number, 0 for none. Deleting the old room is
// the caller's.
int32_t FBVOLLNEUATTR(const int32_t& record, const int32_t& mode);
// Every room of the list rebuilt with the current label parameters (mode 1)
// and exchanged in place: the room keeps its object number. One undo step
// (6800); the list is consumed.
void FLCHNEUP(int32_t& list);
// The corners of the room's labels less the reference point, eight doubles
// a box: box 0 is the label placed at the reference point (or stays
// empty), every other label the next box. At most capacity boxes.
void FLCHTEXTBOX(const int32_t& room, const double& rx, const double& ry, const double& rz, double* boxes,
                 const int32_t& capacity, int32_t& count);
// The same about one label's placement point; mode 1 gives that label only.
void FLCHTEXTBOX1(const int32_t& room, const int32_t& label, const int32_t& mode, double* boxes,
                  const int32_t& capacity, int32_t& count);
// 1 when (x, y) lies on the figure (plan, within 1e-6), else 0.
int32_t PKTAUFFIG(const double& x, const int32_t& figure, const double& y);
// The figure split at (x, y): the piece up to the point and the piece from
// it, joined in the point joint. At an end one piece is a copy of the whole
// figure and the other 0, and the joint is the end's point.
void FIGTEILEN(const double& x, const double& y, int32_t& joint, const int32_t& figure, int32_t& first,
               int32_t& second);
// The point replaced by another in every figure of the list.
void FIGLISPKTERS(const int32_t& list, const int32_t& oldPoint, const int32_t& newPoint);
// Replaces the part of a closed outline between the polyline's start and
// end points by the polyline: of the two parts the one on which the marker
// point (mx, my) lies stays (the one holding the outline's first figure when
// it lies on neither). The new outline comes back in polyline; the figures
// of the old outline stay as they are (the old list keeps them for undo).
// When the ends do not lie on the outline the polyline's figures are
// deleted and polyline becomes 0.
void FLCHUMED(const double& mx, const double& my, const int32_t& oldOutline, int32_t& polyline,
              const int32_t& startPoint, const int32_t& endPoint);
