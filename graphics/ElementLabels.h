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

// A text at (x, y) of the active graphics output when the point lies in its
// window: left on the base line, one eightieth of the window's height high,
// its characters 0.7 times as wide, in colour 7 for label kinds 1, 3 and 4,
// the marker colour for kind 2, else colour 0.
void DrawScreenLabel(double x, double y, std::u16string_view text, int32_t labelKind);

// Whether the names of surfaces of the material are shown: all of them
// (5654 "Alle"), or those whose name is the chosen one (5655 "Gleiche:",
// 5656) in any case.
int32_t ShowMaterialName(int32_t materialIndex);
// Whether the name label of a placed library symbol ("Symbol/Beschreibung")
// is shown: all of them (5657 "Alle"), or those equal to the chosen text
// (5658 "Gleiche:", 5659) without regard to case. The placed symbols'
// drawing asks it.
int32_t ShowLibraryName(std::u16string_view label);
// Whether placed library symbols are drawn with their members ("mit
// Bibliotheken", 5059 on) rather than as their cuboids.
int32_t ShowLibraryMembers();
// The material's name at the centre of the extent of the member list (in
// the view, projected onto the picture plane), for a drawing visitor whose
// material names are not switched off, when ShowMaterialName says so; the
// visitor's draw mode gives the label kind. Nothing for an index below 1.
void DrawMaterialName(VisitorGraf& visitor, int32_t materialIndex, int32_t listHead);
// The same over the extent of several lists.
void DrawMaterialNameOfLists(VisitorGraf& visitor, int32_t materialIndex, const int32_t* lists, int32_t count);
