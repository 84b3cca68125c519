#pragma once

#include <cstdint>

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
