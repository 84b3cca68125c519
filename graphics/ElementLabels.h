#pragma once

#include "geom/Vektor2.h"

#include <cstdint>
#include <string_view>

struct TextStyle;
class VisitorGraf;

// The corners of a text's box about its origin, counter-clockwise from the
// start of the base line: the characters as cells of the style's x axis
// (with the spacing between them) and the y axis as the height, placed by
// the alignment bits (horizontal 2 centre, 4 right; vertical 8 or 128 top,
// 16 middle, 32 bottom, else the base line at the origin).
void TextBoxCorners(const TextStyle& style, std::u16string_view text, Vektor2 corners[4]);

// The number of an element written beside one of its points (the labels of
// the control plan), facing the viewer whatever the model transform: the
// drawing visitor (kind 1) writes it in the current colour at the height
// 0.05 x parameter 5082 and the width 5083 x that height; the snapping
// visitor (kind 3) offers the point as a snap target. Nothing for a point
// below 1.
void DrawPointNumberLabel(VisitorGraf& visitor, int32_t pointNumber, int32_t number);
