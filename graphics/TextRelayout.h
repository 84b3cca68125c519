#pragma once

#include <cstdint>

// Existing texts laid out again with the current text parameters, turned to
// the current text angle, and text blocks dissolved into one-line texts.
// Kernel-callable (every argument by reference).

// A new record of the text line (record handle in, the new one out) with the
// current text parameters whose apply switch (5195, 5200, 5203 to 5207, 5316,
// 5317) is on (2): measured in the line's own frame about its anchor, changed
// and laid out again, on six new points. For line 0 of a group the anchor of
// the line comes back in (x, y, z); for a later line they hold line 0's
// anchor, and with the line-spacing switch on the line moves so that its gap
// to line 0 follows the line spacing 5182. The old record and its points are
// the caller's; an unchanged line keeps its handle.
void TEXTNEUPAR(int32_t& record, const int32_t& lineIndex, double& x, double& y, double& z);

// The current text parameters applied to every text group and text block of
// the selection (the list is consumed; marker slot 4 emptied): each changed
// line gets its new record, one undo step puts all old ones back. With 5202
// on, each group is turned to the text angle as well. Message 6 for an empty
// selection.
void TXTNEUPAR(int32_t& list);

// With 5202 on (2): turns the group or block about the anchor of its first
// active line so that its lines run in the text angle 5176. Only lines that
// lie in a horizontal plane are turned.
void TXTDREH(const int32_t& obj);

// Every text block of the selection (list consumed, marker slot 4 emptied)
// becomes one one-line text group per line, on the block's layer and view;
// every selected element is switched off; one undo step. Message 6 for an
// empty selection.
void TXTBLKLOES(int32_t& list);
