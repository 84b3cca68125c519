#pragma once

#include <cstdint>
#include <string>

class VisitorGraf;
class VisitorView;
namespace Ao {
class BibQuad;
}

// How a placed library symbol is drawn by the drawing visitors: its layer
// decides; with "mit Bibliotheken" (parameter 5059) on and a definition the
// definition's members are visited under the placement (their layer tests
// off, members of colour or line type -3 taking the placement's), else the
// cuboid is drawn in colour 5, line type -6; then the attached objects,
// the name label (5657 "Alle", 5658 "Gleiche:" with the text of 5659) and
// the running number at the reference point.
void DrawPlacedSymbol(VisitorGraf& visitor, Ao::BibQuad& object);

// The members of the definition under the placement, for any view visitor
// (drawing, snapping, extent, rendering): the placement becomes the model
// transform and every layer counts as visible for the visit.
void VisitSymbolInstance(VisitorView& visitor, const Ao::BibQuad& object);

// The label text: the definition's name, "/" and its description; empty
// without a definition.
std::u16string PlacedSymbolLabel(int32_t symbol);
