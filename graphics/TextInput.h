#pragma once

#include <cstdint>
#include <string_view>

#include "geom/Vektor2.h"

// The geometric work behind typed texts: the text cell vectors of the
// current text parameters, one text line element per typed line, the group
// of the lines (a 3D text for one line, a text block for several) and its
// move to the final place. Kernel-callable (every argument by reference).

// The cell width vector W, the cell height vector H and the line feed
// vector L (from one base line to the one above) of the current text
// parameters (scale 5175, angle 5176, height 5177, slant 5179, expansion
// 5313, line spacing 5182) for the font.
void TEXTVEKT(double& wx, double& wy, double& hx, double& hy, double& lx, double& ly, const int32_t& font);
// The text cursor at (x, y) in XOR in the cursor colour: the base mark of
// one cell W (centred for alignment 2, to the left for 3, else to the
// right) and the height mark H. Drawn twice it is gone.
void ZEIGTEXTKURS(const double& x, const double& y, const double& wx, const double& wy, const double& hx,
                  const double& hy, const int32_t& alignment);
// The text cursor of the current text parameters (font 5174, alignment 5181).
void TEXTKURSOR(const double& x, const double& y);
// A text line at (x, y, z) from explicit values: W and H as above, the text
// laid out in the font by the justification. Its object number (not in the
// drawing's list); 0 for an empty text.
int32_t TEXTNEU(const double& x, const double& y, const double& z, const double& wx, const double& wy,
                const double& hx, const double& hy, const int32_t& pen, const int32_t& font,
                const int32_t& justification, const int32_t& textScale, const double& spacing, const char16_t* text,
                const int32_t& length, const int32_t& textFlags, int32_t& obj);
// One typed line (terminated, at most 255 characters): its escapes
// resolved and trailing blanks dropped, a text line element at (x, y) with
// the current text parameters, pushed onto the pending line list (the new
// head in list). (x, y) then moves down one line, also for an empty line.
void TEXTZEILE(int32_t& list, const char16_t* text, double& x, double& y);
// Groups the pending lines: one line a 3D text, several a text block in
// input order; draws it, appends it to the drawing with its undo step.
// obj 0 when there was no line. The list is emptied.
void TEXTGRUPPE(int32_t& list, int32_t& obj);
// Moves the group so that the anchor of its first line comes to (x, y).
void TEXTVERSCH(const int32_t& obj, const double& x, const double& y);

// The drag outline of a group or block: up to five boxes, each the four
// corners of a line's box (x, y pairs in the order of its points 1 to 4)
// relative to the anchor of its first line. Up to five lines each give
// their box; of more, the first three, the widest of the fourth to the last
// but one, and the last. count 0 for object 0.
inline constexpr int32_t kTextOutlineBoxes = 5;
void TEXTUMRISS(const int32_t& obj, double records[][8], const int32_t& capacity, int32_t& count);
// The same boxes of the text being placed (object obj) as quadrilaterals
// for the drag image: at most the smaller of the two capacities.
void KernelTextOutlines(const int32_t& capacity, const int32_t& obj, Vektor2 (*quads)[4], const int32_t& quadCapacity,
                        int32_t& count);

// The ascent, descent and internal leading of a CAD font in font units;
// 1, 0, 0 for a font that cannot be selected.
void FONTMETRIK(const int32_t& font, double& ascent, double& descent, double& leading);

// A new record of the text line with the characters (length of them, at
// most 254 kept): laid out again in the line's own frame about its anchor,
// with its font, justification, flags and spacing, on six new points. The
// old record and its points are the caller's.
int32_t TEXTNEUZEICH(const int32_t& record, const char16_t* text, int32_t& length);
// The same in place: the line's six points are moved and its record
// rewritten with the new characters (the old block of them freed).
void TEXTZEICH(const int32_t& record, const char16_t* text, int32_t& length);
// Replaces the text of the line (an object): its escapes resolved (raise
// and lower codes kept), the length then the resolved one; the object gets
// the new record, and one undo step puts the old one back. The line is
// erased first; the caller draws it again.
void TXTEDIT(const int32_t& obj, const char16_t* text, int32_t& length);
