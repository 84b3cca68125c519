#pragma once

// Fitting a set of ten zoom windows (xmin, ymin, xmax, ymax each; a window
// with xmin > xmax is empty and ends the set) into a reference window, the
// whole drawing window: windows 1 to 9 are moved back inside it and cut
// where they are larger, and window 0 becomes the reference.
void FitZoomWindowsInto(double set[10][4], const double reference[4]);
