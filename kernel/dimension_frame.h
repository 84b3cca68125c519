#pragma once

#include <cstdint>

// The local frame of a dimension, spanned by reference points 1 to 3 of
// the work block (point 1 the origin, point 2 fixing the local x axis,
// point 3 the local y axis, local z along their plane's normal), and the
// copies of a dimension's reference points that keep that frame moved but
// undistorted. Every argument by reference.

// Reference points 1 to 3 of the work block made at (x, y, z), one unit
// along x and one along y (view coordinates, as NEWPKT takes them), and kept
// as the saved frame: three reference points.
void NewFramePoints(double x, double y, double z);
// Reference point 4 at (x + dx, y + dy, z), the direction D from a frame
// at (x, y, z): four reference points.
void NewDirectionPoint(double x, double y, double z, double dx, double dy);
// NewFramePoints and NewDirectionPoint.
void NewFramePointsAlong(double x, double y, double z, double dx, double dy);
// Reference points 4 and 5 made at (ax, ay, z) and (bx, by, z), the leg
// points that end an angle dimension's arc, also into legs: five reference
// points, then WKRAHMEN.
void NewLegPoints(double ax, double ay, double bx, double by, double z, int32_t legs[2]);

// The two matrices of the work block from reference points 1 to 3.
void BEMMATRIX();
// BEMMATRIX, then the direction D (local position of reference point 4),
// the extension direction R (D turned counter-clockwise by pi/2 minus the
// chain style's word 25), the unit direction and its normal.
void BEMRAHMEN();
// As BEMRAHMEN with R at +90 degrees to D, into the height mark's fields.
void HKRAHMEN();
// BEMMATRIX, then the direction towards the bisector point of reference
// points 4 and 5 (its local position in dirX, dirY), its unit and normal.
void WKRAHMEN();

// A point in local coordinates of the work block's frame.
void GETPKTD(const int32_t& n, double& x, double& y, double& z);
// A new point (one reference) from local coordinates.
void PKTNEULOK(const double& x, const double& y, const double& z, int32_t& n);
void LOKWELT(const double& x, const double& y, const double& z, double& wx, double& wy, double& wz);
// Position of point n along the dimension line, as a multiple of D: where
// the line through it along R meets the line through the origin along D.
double BEMPKTPAR(const int32_t& n);

// Unit normal of the plane through three points; (0, 0, 1) for collinear points.
void NORMAL3P(const double* p1, const double* p2, const double* p3, double* normal);

// The work block's reference points 1 to refCount copied under the current
// manipulation (mode 1) or following their replacements (other modes); the
// new points' tags name the old ones. A plane that kept its orientation
// keeps the frame axes (point 4 turns with the manipulation at its old
// distance); a plane that turned sets the view code to 0.
void BEMRAHMENKOP(const int32_t& mode, int32_t& viewCode);
// The arc-length chain's: frame points 1 to 3 as above, arc points 4 and 5
// follow their tags; flag 1 when the arc did not move (the frame then only
// moves along its normal).
void BKRAHMENKOP(const int32_t& mode, int32_t& viewCode, int32_t& flag);
// The angle dimension's: all five points; mirroring exchanges the legs
// (points 4 and 5, measured points 1 and 3, 2 and 4); a dimension whose
// lines did not move keeps its vertex and moves its leg points.
void WKRAHMENKOP(const int32_t& mode, int32_t& viewCode);

// 1 when the point is still in use and untouched by the current operation.
bool DimPointUnchanged(int32_t n);
// Exchanges entries i and j of the new arrays (distance, point, marker word, text).
void BEMTAUSCH(int32_t i, int32_t j);
// Sorts the new arrays 1..NPKT by distance ascending, equal distances in order.
void BEMSORT();
