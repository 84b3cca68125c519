#pragma once

#include <cstdint>

// The font calls of text drawing and text measuring: select the font of a
// number in a style (bold 0x80, italic 0x40), then per character its glyph
// as points with codes (1 move, 0 line or further point, 2 contour start,
// 3 line record, 4 quadratic spline record) in text-height units, or its
// advance; the metrics between select and deselect.
int CadFontSelect(int fontNumber, int style);
void CadFontDeselect();
int CadFontDrawChars(int character, double points[][2], uint8_t codes[], int capacity, int proportional,
                     double* advance);
double CadFontCharWidth(int character, int proportional);
int CadFontMetrics(double* ascent, double* descent, double* leading, double* maxWidth);
