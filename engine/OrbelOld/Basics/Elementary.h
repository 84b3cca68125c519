#pragma once

// The oldest layer's own elementary functions. Arguments outside their domain
// end the process with a message on the standard error stream (exit code -1);
// the rest of the engine uses the standard library instead.
namespace dadozur {

double orbelAsin(double x);
double orbelAcos(double x);
double orbelAtan2(double y, double x);
double orbelAtan(double x);
double orbelSin(double x);
double orbelCos(double x);
double orbelTan(double x);
double orbelExp(double x);
double orbelLog(double x);
double orbelLog10(double x);
double orbelSinh(double x);
double orbelCosh(double x);
double orbelTanh(double x);
double orbelPow(double base, double exponent);
double orbelFloor(double x);

} // namespace dadozur
