#pragma once

#include <cstdint>

// The back-ends of the profile path input: the figure input has drawn the
// path's figures into a kernel list (newest first); these routines turn
// every step into lines (arcs split into chords), take steps back, and on
// F1 make the profile element from the path and the current profile type's
// section. steps is a kernel list of the number of lines each step made,
// newest first. Every argument by reference.

// n figures were appended (1 for a line or an arc, 4 for a rectangle).
// error is 0: the step is always accepted.
void PROFSEGNEU(int32_t& figures, int32_t& endPoint, const int32_t& n, int32_t& steps, int32_t& error);
// Removes the lines of the last step; endPoint becomes where the path ends now.
void PROFSEGLOES(int32_t& figures, int32_t& endPoint, int32_t& steps);
// Frees the step list.
void PROFEINGLOES(int32_t& steps);
// Makes the profile element of the path: on an error of the profile type's
// file its message is shown and the path stays; else the element is drawn,
// added to the drawing and recorded for undo, and the path belongs to it.
void PROFENDE(int32_t& figures, int32_t& steps, int32_t& error);
// Splits an arc into lines at whole multiples of 2 pi / parts (parameter
// 5073) from the view's x axis; the lines are pushed onto segments in path
// order (the last one at the head), count raised by one for each. The arc's
// record is deleted; an arc whose start or end lies on its centre is left.
void PROFBOGEN(const int32_t& arc, int32_t& segments, int32_t& count);
