#pragma once

#include "model/FbAttrib.h"

#include <cstdint>
#include <string>

// The label texts of room areas: one text element per label code (0 room
// number, 1 name, 2 construction, 3 area, 4 perimeter, 5 volume, 6 to 15
// the ten free texts), ordered by the label template, and the geometry of
// one label line. Every kernel-callable argument by reference.

// The label code of the template's character at position n; -1 outside the
// alphabet, 16 at the template's end.
int32_t FBTXTCODE(const int32_t& n);
// Prefix, the value rounded to the decimals, unit; underscores become blanks.
std::u16string FormatAreaValue(const std::u16string& prefix, const std::u16string& unit, double value,
                               int32_t decimals);
// A free text with its attribute references (code 2 and a selector) expanded.
std::u16string ExpandAreaText(const std::u16string& text, const FbAttrib& attributes);
// The line text of a label code; empty for no line.
std::u16string AreaLabelText(int32_t code, const FbAttrib& attributes, double area, double perimeter,
                             double layerFactor);

// The width, height, line and gap vectors of a label line.
void FLCHTEXTVEK(double& wx, double& wy, double& hx, double& hy, double& lx, double& ly, double& gx, double& gy,
                 const int32_t& font);
// One label line as a text element with its six points; its object number.
int32_t FLCHTEXTNEU(const int32_t& pen, const int32_t& font, const int32_t& justification, const std::u16string& text,
                    const double& x, const double& y, const double& z, const double& wx, const double& wy,
                    const double& hx, const double& hy, const double& scale, const double& spacing);
// Creates the label texts of a room at (x, y, z) downwards; labels receives
// the handle of the 16 slots.
void FBTXTNEU(const double& x, const double& y, const double& z, const int32_t& layer, const double& area,
              const double& perimeter, const int32_t& attributes, int32_t& labels);
// Refreshes the attribute texts (not area and perimeter) of a room record.
void FBTXTAKT(const int32_t& record);
// Moves the six points of a label text in the plane of the view.
void MoveLabelText(int32_t text, double dx, double dy);
// Moves the labels of a room onto the centre of its outline.
void FLCHTEXTZENTR(const int32_t& obj);
