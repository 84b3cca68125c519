#pragma once

#include <cstdint>

// Kernel routines that need the document's parameters: a parameter's text,
// the fonts and line types in use, and the parameter snapshot around a
// macro run.

// The text of parameter n + 5000 into the buffer: at most length UTF-16
// units, the rest filled with 0 (no terminator when the text fills it).
void PARTEXT(const int32_t& n, char16_t* buffer, const int32_t& length);
// Marks the values of every line-type parameter (LTYPUSED) as in use,
// before the tables are written (the font parameters are marked by the
// drawing writer's MARKFONTPAR).
void MARKLTYPPAR();

// Before a macro runs: a copy of every parameter of the current document,
// then the macro's defaults; a second call while a copy is held does
// nothing.
void MacroSaveParameters();
// At the macro's end: the parameters back from the copy, but the zoom level
// (5010) and the projection (5031, 5032), which stay as the macro left them.
void MacroRestoreParameters();
// The kernel starts its program data anew: no copy is held.
void MacroParametersReset();
bool MacroParametersSaved();

// The line-type scale (parameter 5640, held in percent) as a factor, and
// setting it from a factor; a factor of 0 or less changes nothing.
double LTMASSSTAB();
void LTMASSSTABSETZ(const double& factor);
