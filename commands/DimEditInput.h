#pragma once

#include <cstdint>

#include "geom/Vektor2.h"

// The back-ends of the dimension editing commands on dimension chains
// (type 11), height marks (type 12) and arc dimensions (type 14): inserting and deleting points,
// dividing a dimension at a segment and joining chains. A dimension is never
// changed in place: each step writes a new record, and a finished edit
// replaces the old object by a new one (undo step 5800), so that undo shows
// the old one again. Every argument by reference.

// Inserting points. The pick prepares a working copy of the picked
// dimension (the object points at it; the saved record is kept), holds the
// object in the dimension list, highlighted in marker-list slot 4, and
// reports its type; nothing found or another kind leaves everything as it was.
void BEMAPEINWAHL(const double& x, const double& y, int32_t& dimensionList, int32_t& savedRecord,
                  int32_t& dimensionType);
// One more point into the picked chain; a point the chain has already, or
// none at the pick, is refused with message 1. The segment the point falls
// into loses its additional texts.
void MKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y);
// The same for an arc dimension: a point past either end extends the arc
// at the end that parameter 5436 names (1 before the start, 2 after the end).
void BKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y);
// A height mark takes two picks per entry: the element point (refused when
// the mark has it already; waiting stays 1) and the place of its label.
void HKPEINREF(const int32_t& dimensionList, const double& x, const double& y, int32_t& waiting);
void HKPEIN(const int32_t& dimensionList, int32_t& insertedPoints, const double& x, const double& y);
// Drops a pending element point of a height-mark entry.
void HKPEINREFZURUECK();
void HKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints);
// Takes the most recently inserted point out again.
void MKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints);
void BKPEINZURUECK(const int32_t& dimensionList, int32_t& insertedPoints);
// Ends the insertion: with inserted points the working copy becomes a new
// object and the old one is hidden (one undo step); without any, the saved
// record is put back and nothing is recorded.
void BEMAPEINZURUECK(int32_t& dimensionList, int32_t& insertedPoints, const int32_t& savedRecord);

// Deletes the point of the chain or arc dimension at the pick that lies
// nearest to it (the first of equal distances); the two segments beside it
// become one without additional texts. A dimension left with fewer than two
// points goes. Nothing at the pick: message 1.
void BEMAPLSC(const double& x, const double& y);

// Divides the chain or arc dimension at the pick by taking out the segment
// under it; parts of a single point are dropped. Nothing at the pick: message 1.
void BEMATEIL(const double& x, const double& y);

// Joining chains. A pick toggles the chain under it in the join selection
// (marker-list slot 4) by parameter 5166 (1 adds, otherwise takes out);
// nothing there or a refused toggle: message 1.
void MKVEINWAHL(const double& x, const double& y, int32_t& selection);
void MKVEINZURUECK(int32_t& selection);
void MKVEINRESET(int32_t& selection);
// Joins the selected chains into the first one picked: its line, direction
// and style, every point of the others once; a segment that receives a
// point of another chain loses its texts, a segment whose ends are
// neighbours in another chain takes that chain's texts. One undo step.
void MKVEIN(int32_t& selection);

// Additional texts of one dimension value (the texts below, above, before
// and after it, parameters 5437 to 5440). The pick loads the texts of the
// value under it into the parameters and frames it (marker-list slot 4):
// object and text index (-k: the text record of entry k) come back, the
// frame's list in frameList. Storing writes the parameters' texts as the
// value's new text record (one undo step; unchanged texts record nothing);
// a frame without a picked object reports message 1; a text longer than a
// record keeps (16 units) is stored cut, and message 10104 says so.
// Cancelling only drops the frame.
// The four texts of a text record shown in the parameters 5437 to 5440
// (below, above, before, after); and taken back: -1 when they equal the
// record's, else the changed record newly stored (0 when it became empty).
// A parameter text counts with its first 16 units.
void BEMTXTPARSET(const int32_t& record);
int32_t BEMTXTPARGET(const int32_t& record);
void BEMAZTXTWAHL(const double& x, const double& y, int32_t& frameList, int32_t& textObject, int32_t& textIndex);
void BEMAZTXT(int32_t& frameList, int32_t& textObject, int32_t& textIndex);
void BEMAZTXTAUS(int32_t& frameList);
// The four parameter texts emptied.
void BEMAZTXTLEER();

// New parameters for existing dimensions. MKPARAM writes the fields of the
// loaded chain style (the work block's chain parameter words) whose bits
// the mask sets from the dimension parameters (bit 0 the dimension-line
// colour 5340 ... bit 28 the text colour 5369, bit 29 the projection angle
// 5421, bit 30 the chain kind 5331; bits 29 and 30 only for chains), and
// always the layer factor of the dimension's layer. MKNEUPAR applies the
// change kind of parameter 5418 (1 the parameters of mask 5423, with text
// positions reset when 5426 is 2; 3 the projection angle; 4 the chain kind)
// to every chain, arc and window dimension of the selection, each rebuilt
// in place; one undo step, and the selection is freed.
void MKPARAM(const int32_t& mask);
void MKNEUPAR(int32_t& selection);

// Moving one text of a dimension. The pick takes the dimension value text
// under the point (text snap, filter kind 33): textList receives the object
// and, pushed after it, the text index (-k the text record of entry k; +k
// the value label of a height mark's entry k); x, y become the text's
// anchor. The move shifts the text so that its anchor lands on the target
// (one undo step; a height mark's label moves only across its reference
// line); the reset forgets the pick. The drag outline is the picked text's
// frame relative to the anchor: up to capacity quadrilaterals of four
// corners (x, y pairs, corner 0 to 1 along the text), and for a height
// mark's label its symbol (HKTXTUMRISS) as segments.
void BEMATVERWAHL(double& x, double& y, int32_t& textList);
void BEMATVER(const double& x, const double& y, int32_t& textList);
void BEMATVERRESET(int32_t& textList);
void BEMATVERVORSCH(const int32_t& textList, double* corners, const int32_t& capacity, int32_t& count, double* segments,
                    const int32_t& segmentCapacity, int32_t& segmentCount);
// The same outline for the drag image: quadrilaterals and lines relative to
// the picked text's anchor; both counts 0 when nothing is picked.
void KernelDimensionTextOutlines(const int32_t& textList, Vektor2 (*quads)[4], const int32_t& quadCapacity,
                                 int32_t& quadCount, Vektor2 (*lines)[2], const int32_t& lineCapacity,
                                 int32_t& lineCount);
// The symbol of label k of height mark obj, where the mark draws it: the
// edges of its outline and its reference line as segments (x1, y1, x2, y2)
// in the picture plane less (x0, y0), at most capacity of them.
void HKTXTUMRISS(const int32_t& obj, const int32_t& k, const double& x0, const double& y0, double* segments,
                 const int32_t& capacity, int32_t& count);
// A vector (dx, dy) in the text frame of a chain of unit direction (c, s):
// along and across, each 0 within 1e-6.
void MKTXTVEK(const double& dx, const double& dy, const double& c, const double& s, double& along, double& across);

// New parameters and heights for height marks. HKPARAM writes the fields
// of the loaded height-mark style whose bits the mask sets (bit 0 the mark
// type 5390 of every entry ... bit 23 the underline 5794) and always the
// layer factor. HKNEUPAR applies mask 5427 (the text distances only with
// text positions reset, 5430 = 2) to every height mark of the selection
// (one undo step). HKHOEHEWAHL picks a height mark and its label nearest
// to the pick (highlighted in marker-list slot 4); HKHOEHE makes that entry
// show the height of parameter 5422, all others shifting with it (one undo
// step); HKHOEHERESET forgets the pick.
void HKPARAM(const int32_t& mask);
void HKNEUPAR(int32_t& selection);
void HKHOEHEWAHL(const double& x, const double& y, int32_t& markList, int32_t& entry);
void HKHOEHE(int32_t& markList, const int32_t& entry);
void HKHOEHERESET(int32_t& markList);

// WKNEUPAR gives every angle dimension of the selection the current
// angle-dimension parameters of mask 5432 (the text distances only with
// text positions reset, 5435 = 2), rebuilt in place; one undo step.
void WKNEUPAR(int32_t& selection);
