#pragma once

#include <cstdint>
#include <vector>

// The input side of cutting elements off and splitting them along a line:
// the temporary cut line, the picked elements (kept highlighted in
// marker-list slot 4) with one picked point each, taking a pick back and
// abandoning the input. Every argument by reference.

// Error 1 when the two points coincide (nothing is made).
void SCHNLINDEF(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error);
// The element at the point through the cut filter (kind 27); a miss or an
// element already picked changes nothing.
void SCHNWAHL(int32_t& list, const double& x, const double& y);
// SCHNWAHL after its pick: the element found and the picked point.
void SCHNWAHLOBJ(int32_t& list, const int32_t& found, const double& x, const double& y);
void SCHNWAHLZUR(int32_t& list);
void SCHNRESET(int32_t& list);
// The finishes of cutting off and splitting: every picked element is cut
// along the cut line and replaced by its pieces (cut off keeps the pieces
// away from the picked point, splitting those of both sides), all in one
// undo step; then the input ends. Polygons, single figures, walls, bodies
// and face elements are cut, filled areas and profiles through the model's
// cuts; other kinds are refused with "Element ungültig".
void ELEMABSCHN(int32_t& list);
void ELEMTEILEN(int32_t& list);
// The picked elements without those whose owner is picked too, with their
// points; both lists come back in pick order.
void LSCHLISFILT(int32_t& list, int32_t& points);
// Cuts one element off at the picked point (the part on the point's side
// goes); the new elements, error 0 or the message shown.
void ABSCHNELEM(const int32_t& element, const int32_t& point, int32_t& result, int32_t& error);
// Splits one element; no new elements when the line leaves it whole.
void TEILELEM(const int32_t& element, int32_t& result);
// Error 79 when the cut line crosses the element of a block that depends
// on the element (the element is not to be cut), else 0.
void BLOCKTEST(const int32_t& element, int32_t& error);
// Dissolves the wall chain before a cut when it is active and holds a
// marked element: its walls get their own over-shared edges, and leave the
// chain (members, its former walls); 1 when done, else 0.
int32_t MZUGTEIL(const int32_t& chain, int32_t& members);
// Dissolves every wall chain that holds one of the removed elements: its
// members join the drawing, the chain is hidden (journal step 66100).
void MZUGAUFL(const int32_t& removed);
// Profiles are the model's: it installs their cut (profile, mode 1 the
// pieces of side +1 or 0 those of both sides, the new profiles). Without
// one they are refused as invalid.
using ProfileCut = void (*)(const int32_t& profile, const int32_t& mode, int32_t& pieces);
void SetProfileCut(ProfileCut cut);
// The picked points, latest first.
int32_t CutPickedPoints();

// The figures of the element's figure lists, in list order (a single
// figure is its own).
std::vector<int32_t> CutElementFigures(int32_t element);
// Error 0 when the element can be cut; else 1 for a class 6 object (never
// cut), 8 for a kind the cut does not take (or whose cut is not
// installed), 86 when it has no figures or more than 20000.
void SCHNPRUEF(const int32_t& element, int32_t& error);
// 1 when the outline of the deduction area that stands for the cutting
// element (its attribute 18) and the element overlap in the plan: a point of
// the element lies inside the outline or on it, a corner of the outline
// lies in the plan of one of the element's faces, or their edges cross
// (arcs taken as chords); 0 otherwise and for an element that cannot be cut.
int32_t SCHNFLCHTEST(const int32_t& cutter, const int32_t& element);
