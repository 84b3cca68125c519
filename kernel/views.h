#pragma once

#include <cstdint>

#include "kernel/view_state.h"

// The current view: its kind, the matrices between world and view
// coordinates, the projection, the depth limits and the visible window.
// Kernel matrices are 16 doubles column by column: (row r, column c) at
// r + 4c; a point maps as p'_r = m(r,0) x + m(r,1) y + m(r,2) z + m(r,3).
// Every argument by reference.

void TRAFPKT(const double* m, const double& x, const double& y, const double& z, double& ox, double& oy,
             double& oz);
double TRAFKOMP(const double* m, const double& x, const double& y, const double& z, const int32_t& i);
// R = A·B (B applied first); R may be A or B.
void MATMUL4(const double* a, const double* b, double* r);
// Determinant of the upper-left 3 x 3 part.
double MATDET3(const double* m);
// Inverts a kernel matrix; false (and the output untouched) when it is
// singular.
bool MATINV4(const double* m, double* inverse);

void WELTANS(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz);
void ANSWELT(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz);
void PROJPKT(double& x, double& y, double& z);
void RPROJPKT(double& x, double& y, double& z);
void RPROJSCHR(double& x, double& y, const double& z);
int32_t GETPROJ();
void GETANSMAT(double* m);
int32_t ANSIST(const int32_t& kind, int32_t& flag);
void SETANS(const int32_t& kind, const int32_t& projection);
void ANSAUFDRAUF(int32_t& kind, int32_t& projection);
void SETPROJSCHALTER();
void SETANSSCHALTER();
void SETSCHRPAR();
void GETANSGRENZ(int32_t& sectionMode, double& plane, double& lower, double& upper);
void SETANSGRENZ(const int32_t& sectionMode, const double& lower, const double& upper);
void SETANSREF(const double& plane);
void SETFENSTER(const double& xmin, const double& ymin, const double& xmax, const double& ymax);
double GETFENST10();
void MATVERSCH(double* a, double* b, const double* p, const double* q);
void ANSMATRIX(const double& dx, const double& dy, const double& dz, const double& angle, double* m,
               double* mi);
void DREHMATRIX(double* m, double* mi, const double& a, const double& b, const double& c);
void SETANSFLAG(const int32_t& code, const int32_t& value);
void GETANSFLAG(const int32_t& code, int32_t& value);
int32_t NEUANSCODE();
// The view lock: while it is 1 a change of view kind leaves the view as it is.
void SETANSSPERRE();
void RESANSSPERRE();

// Projection parameters: kind, front and back depth (front the larger), and
// the active eye point (central) or the view box's maxima.
void GETPROJPAR(int32_t& kind, double& front, double& back, double* three);
// The current view's code for the object-oriented side: 0 top view, 1 to 4
// side views, 5 floor plan, the named section's code in a section, else -1.
int32_t GETANSKD();
// Sets the active projection from the projection toggle (parameter 5032).
void PROJAUSSCHALTER();
void GETANSMOD(int32_t& kind, int32_t& projection);
// The section mode of the current view (SETTIEF).
inline void SectionModeFromView() { SETTIEF(); }
void SETZBEREICH(const double& zmin, const double& zmax);
// Sets the active view up from the view fields; full 1 also takes the saved
// window set in the floor plan.
void ANSINIT(const int32_t& full);
void ANSNEU();
// Extent of the element list (flag 1 in view coordinates), then the boxes.
void GETZNGEXT(const int32_t& flag);
void ANSBOXWELT();
void WELTBOXANS();
void ANSBOXSTART(const double& x, const double& y, const double& z);
void WELTBOXSTART(const double& x, const double& y, const double& z);
void ANSBOXPKT(const double& x, const double& y, const double& z);
void WELTBOXPKT(const double& x, const double& y, const double& z);
// The rotation of three angles (radians) as a 4 x 4 matrix, row by row, its
// translation row 0 0 0 1: the turn by a about x, then by b about y, then by
// c about z, for points taken as rows (p' = p M).
void ROTMAT3(const double& a, const double& b, const double& c, double matrix[16]);
// The free view's camera from eye to target; d is the eye distance.
void KAMERASETZ(const double& ex, const double& ey, const double& ez, const double& tx, const double& ty,
                const double& tz, const double& d);
void ZENTRALPROJ(const double& d, int32_t& error);
void SETZNGGRENZ(int32_t& error);
// The window set of a drawing that brought none of its own: window 1 is the
// box (xmin, ymin, xmax, ymax), the current one, and the stored views'
// windows are fitted to it, as SETZNGGRENZ does with the drawing limits.
void SETZNGFENSTER(const double box[4]);
void VERDFENST(const double& xmin, const double& ymin, const double& xmax, const double& ymax, const double& value,
               int32_t& error);
// 1 when an element of the view code is shown in the current view.
int32_t ANSVERGL(const int32_t& code);
int32_t ANSRICHTCODE(const int32_t& code);
void SCHNLINSTIL(const int32_t& mode, int32_t& colour, int32_t& lineType);
// Pushes every active polygon whose attribute 5 equals the value.
void POLYSUCH(const int32_t& value, int32_t& list);
