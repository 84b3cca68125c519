#pragma once

#include <cstdint>
#include <string>

#include "graphics/formattedtext/RichFormats.h"

// The parameter bar's text settings as the rich-text editor takes them.

// The font (5174, a CAD font gives the default TrueType font), the height
// (5177 times 10, 300 above 32767), the colour (5314, or the current colour
// 5008 for -2) and the effects (5671 style, 5673 struck out, 5674
// underlined, 5183 all capitals) into a character format. The caller sets
// the mask and clears the effects beforehand.
void CharFormatFromParameters(RichCharFormat& format);
// The alignment of 5181 (2 centred, 3 right, else left); adds its mask bit.
void ParaFormatFromParameters(RichParaFormat& format);
// The name of font style n: the option text of 5671.
std::string GetFontStyleName(int32_t n);
// The label of a parameter field on the editor's tool bar: "Ms 1:" for the
// text scale, "Wi:" for the text angle; any other id, or a missing text,
// leaves the label as it was.
void LoadFormBarLabel(int32_t parameterId, std::string& label);
// Message 1 at once, without an owner: the warning beep, no box.
void ReportMessageOne();
// 1 when both coordinates are equal within the coordinate tolerance.
int32_t PointsEqual2D(double x1, double y1, double x2, double y2);
