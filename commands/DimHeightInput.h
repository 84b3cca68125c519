#pragma once

#include <cstdint>

// The height mark input (type 12): a reference line laid out by its first
// picks, then element points whose heights along the reference direction
// the mark labels; the labels sit where the line through each point along
// the label direction (the reference direction turned counter-clockwise by
// a right angle) meets the reference line. Entries live in the dimension
// work block (CBEMA) with their mark codes (parameter 5334 + 10 x parameter
// 5390) in the marker words. Every argument by reference; err is 0 on success.

// The reference frame at (x, y): direction by kind, 1 horizontal, 2
// vertical, 3 at the angle of parameter 5327, 4 and 5 from (x1, y1) to
// (x2, y2); kind 5 keeps the entries and the preview, the others start
// an empty mark with its preview.
void HKRAHMEN(const double& x, const double& y, const double& x1, const double& y1, const double& x2,
              const double& y2, const int32_t& kind);
// The steps before the points (command states 0 to 2 by parameter 5322) and
// the move of the whole mark to the pick (state 4).
void HKEINGPKT(const int32_t& state, const double& x, const double& y, int32_t& err);
// One more element point; the step list receives 1 (message 1 when none is taken).
void HKEINGPOS(const double& x, const double& y, int32_t& steps);
// Takes back the entries of the last step.
void HKEINGZURUECK(int32_t& steps);
// Creates the mark (entries present), one undo step, and clears the input.
void HKERZEUG(int32_t& steps);
// Clears the input, its preview, markers and frame, without creating anything.
void HKEINGRESET(int32_t& steps);
// Appends point p as an entry (refused: duplicates, the 501st); draw 1 draws its mark.
void HKPKTNEU(const int32_t& p, const int32_t& draw, int32_t& err);
// The input symbol of entry i, in the frame's coordinates, with s half the
// world length of ten pixels: a triangle from the entry's foot P opening
// along the reference direction d (last mark digit 1: P + s (d + e),
// P + s (d - e)) or against it (digit 2: P + s (e - d), P - s (d + e)),
// e = d turned by +90 degrees, and the bar from P + s e to P - s e; other
// digits give the bar only. The segments (x1, y1, x2, y2) and their count.
int32_t HeightEntrySymbol(int32_t i, double s, double segments[4][4]);
// Draws entry i's symbol in the preview's exclusive-or pen (drawn twice it is gone).
void ZEIGBEMPKT(const int32_t& i);
// Fills the work block's height-mark style words from the parameters.
void HKSTILPAR();
