#pragma once

#include <cstdint>
#include <functional>

struct ObjEntry;

// The shared state of the dimension inputs and the back-end of the
// dimension chain input. The collected entries live in the dimension work
// block (CBEMA, kernel/dimension_block.h): NPKT entries with their point
// numbers (newPoints), positions along the chain (newDist) and label offsets
// (newOffsets); reference points 1 to 4 are the input frame (origin, one
// unit along x and along y, and the chain direction). Every argument by
// reference; err is 0 on success.

// Empties the input: no entries, no preview, no frame.
void BEMAINIT();
// Takes back the most recent marker of the input point list.
void BEMAPKTZURUECK();
// Clears every marker, the caller's step list, the preview and the frame.
void BEMAPKTLOESALL(int32_t& list);
// Saves the frame (matrices, directions, projection angle 5325) and restores it.
void BEMAGEOSICH();
void BEMAGEOLADEN();
// Sets up the input frame at (x, y, z); kind >= 1 becomes the preview kind.
void BEMARAHMEN(const double& x, const double& y, const double& z, const int32_t& kind);
// The position of entry i along the chain line; its label offset becomes 0.
void BEMAPROJPKT(const int32_t& i);
// Draws the preview of the current input in exclusive-or mode (drawn twice
// it is gone).
void BEMAVORSCHAU();
// After the view painted itself anew: the markers of the input points and
// the preview drawn again.
void BEMANEUZEIG();
// The preview kind (0 none, 1 and 2 a chain, 5 an arc dimension) and its setting.
int32_t BEMAVORSCHAUART();
void BEMAVORSCHAUSETZ(const int32_t& kind);
// The element point at a picked position (walls, openings and figures
// through the dimension snap); 0 when nothing is near.
int32_t BEMAFANGPKT(const double& x, const double& y);
// Draws the marker of point n and pushes it on the input point list.
void BEMAMARKE(const int32_t& point);
// The point of the k-th newest marker of the input point list (1 the
// newest); 0 when there are fewer.
int32_t BEMAMARKEPKT(const int32_t& k);
// A line in coordinates of the saved input frame, in the current pen.
void BEMARAHMENLINIE(const double& x1, const double& y1, const double& x2, const double& y2);

// Steps the chain and height mark inputs share.
// Appends point p as the next entry with the mark word, at its position
// along the input line; the entry's index, or 0 when refused (no point, one
// already entered, the 501st).
int32_t AddDimensionEntry(int32_t p, int32_t mark);
// The element point at a picked position taken as an entry by add (draw 1),
// one step on steps; message 1 when there is none or add refuses it.
void TakePickedEntry(double x, double y, int32_t& steps,
                     void (*add)(const int32_t& p, const int32_t& draw, int32_t& err));
// Takes back the entries of the last step, erase(i) taking entry i's
// preview off in the preview pen.
void TakeBackEntryStep(int32_t& steps, void (*erase)(int32_t i));
// A line through two picked points (direction 4): the element point at the
// pick is marked as the line's next point (err 0), or nothing is near.
void MarkLinePoint(double x, double y, int32_t& err);
// The line's two marked points, the first picked first, taken off their
// markers; each keeps a reference until EnterLinePoints gives it up.
// False, with nothing taken, without two.
bool TakeLinePoints(int32_t pts[2]);
// The line's two points taken as entries by add (draw 1); their references
// are given up.
void EnterLinePoints(const int32_t pts[2], void (*add)(const int32_t& p, const int32_t& draw, int32_t& err));
// A built dimension record of the type becomes a new element: drawn, added
// to the drawing and recorded for undo. Nothing for record 0.
void AddDimensionElement(int32_t typeCode, int32_t record);
// Calls visit with every active dimension element of the type that has a
// record, in the order of the drawing's element list.
void ForEachDimension(int32_t typeCode, const std::function<void(const ObjEntry& e)>& visit);
// The ends of the line a dimension's figure list starts with (a chain's
// dimension line, an arc dimension's chord); false without one.
bool FirstFigureLine(int32_t figures, double& ax, double& ay, double& bx, double& by);

// Lays out the chain frame at (x, y): direction by parameter 5322 (from
// (x1, y1) to (x2, y2) for direction 4), z = parameter 5332.
void MKRAHMEN(const double& x, const double& y, const double& x1, const double& y1, const double& x2, const double& y2);
// The chain position for the first point P1, a second point P2 on the
// chain line and the cursor C: at distance 5329 from P1 towards C, or 5330
// beyond the farthest chain the probe line meets (paper lengths times
// 5339 / 10000).
void MKABSTPOS(const double& x1, const double& y1, const double& x2, const double& y2, const double& xc,
               const double& yc, double& x, double& y);
// Appends point p as an entry (refused: duplicates, the 501st); draw 1
// draws its tick.
void MKPKTNEU(const int32_t& p, const int32_t& draw, int32_t& err);
// The steps before the chain is laid out (command states 0 to 3).
void MKEINGPKT(const int32_t& state, const double& x, const double& y, int32_t& err);
// One more picked point on the laid-out chain; steps receives 1.
void MKEINGPOS(const double& x, const double& y, int32_t& steps);
// A section line across the chain's elements: its first point is marked
// (MKEINGNEUPKT); the second (MKEINGPKT2) takes every element point at the
// end of a segment the line cuts whose foot lies on the line, as one step.
// The line must stay on one side of the chain line (message 160) and not
// stand normal to it (161).
void MKEINGNEUPKT(const double& x, const double& y);
void MKEINGPKT2(const double& x, const double& y, int32_t& steps);
// 0 when the section line from (x1, y1) to (x2, y2) may take points for the
// chain line through (ox, oy) along (dx, dy), else its message.
int32_t MKSCHNTEST(const double& ox, const double& oy, const double& dx, const double& dy, const double& x1,
                   const double& y1, const double& x2, const double& y2);
// Takes back the entries of the last step.
void MKEINGVORSCH(int32_t& steps);
// Creates the chain of chain kind 1 to 4 (two entries or more), one undo step.
void MKERZEUG(int32_t& steps, const int32_t& kind);
// Fills the work block's chain style words from the dimension parameters:
// kind 1-4 the chain direction, 5 an arc dimension, 6 a window dimension.
void BEMASTILPAR(const int32_t& kind, const int32_t& chainKind);

// The window dimension input: the first pick is marked, the second creates
// the dimension between the two element points (one undo step).
void FKEINGPKT(const double& x, const double& y, int32_t& err);
// Clears the first point's marker and the input.
void FKEINGRESET();
