#pragma once

#include <cstdint>

#include "geom/Vektor2.h"
#include "model/formattedtext/TirkEditDocument.h"

class GraphikOutput;
class VisitorGraf;
struct TextStyle;
struct TextForm;

// Plain one-line texts in TrueType fonts (program font numbers 10 and up),
// drawn and measured through the rich-text engine: the text becomes a
// one-paragraph document of three character formats (normal, raised after
// code 1, lowered after code 3), laid out as a single line and placed by
// the style's axes; the style flags add a fill, lines and an arc.

// The single-line document: font number less 10, height 100 mm, italic from
// flag 64 and bold from flag 128, each character in the colour.
void BuildSingleLineDocument(TirkEditDocument& document, int32_t fontNumber, int32_t styleFlags, int32_t count,
                             const char16_t* text, int32_t colour);

// The four numbers of a laid-out single line in layout units: its width,
// the layout's end, the first baseline and the first format's internal
// leading.
struct SingleLineExtent {
  double width = 0, end = 0, baseline = 0, leading = 0;
};
// The body box A (baseline to the top of the characters) and the cell box B
// (the whole line) of a laid-out line, moved by the alignment offset, in
// layout units.
void SingleLineBoxes(const SingleLineExtent& extent, int32_t align, Vektor2 a[4], Vektor2 b[4]);

// Draws the text on the output: colour mode 0 in palette colour 0, 1 in the
// characters' colours (-1 the layer's), 2 in the marker colour. 0 for a CAD
// font (the caller draws it itself), else 1.
int32_t DrawTrueTypeLine(GraphikOutput& output, int32_t colourMode, int32_t layer, int32_t colour,
                         const Vektor2& position, int32_t count, const char16_t* text, const TextStyle& style);
// The decorations of the engine's last single line on the output: flag 16
// fills the cell, else 2 draws its bottom and 4 its top edge; 8 a line
// through the middle of the body; 32 an arc over the top edge.
void DrawTextDecorations(GraphikOutput& output, int32_t align, int32_t flags);
// The two boxes as placed four-corner polygons; a CAD font is measured by
// the output's own layout.
void MeasureTrueTypeBox(const Vektor2& position, int32_t count, const char16_t* text, const TextStyle& style,
                        Vektor2 bodyBox[4], Vektor2 cellBox[4]);
// The four numbers of the single line (1); nothing for a CAD font (0).
int32_t MeasureTrueTypeLine(const Vektor2& position, const TextStyle& style, const char16_t* text, int32_t count,
                            double& width, double& end, double& baseline, double& leading);
// The placed boxes from numbers measured before.
void TrueTypeLineCorners(const Vektor2& position, const TextStyle& style, double width, double end,
                         double baseline, double leading, Vektor2 bodyBox[4], Vektor2 cellBox[4]);

// The decorations of the engine's last single line for a drawing visitor,
// in layout units (the visitor's model transform places them): lines of
// the visitor and its elliptic arc.
void DrawTextDecorations(VisitorGraf& visitor, int32_t align, int32_t flags);

// Whether a program font number names a TrueType face of the font table:
// its texts are drawn and measured by the engine.
bool IsTrueTypeTextFont(int32_t fontNumber);
// A plain text of the output (DrawText) in a TrueType font: drawn through
// the engine in the output's line colour and draw mode, with the style's
// decorations (flag 16 frames the cell); a text whose cell is under two
// pixels high is the cell's outline. 0 for a CAD font.
int32_t DrawTrueTypeText(GraphikOutput& output, const Vektor2& position, int32_t count, const char16_t* text);
// The form of such a text (TextLayoutForm): its boxes as the engine lays
// it out, so that the boxes of the kernel's texts and dimensions are those
// of the drawn ink. False for a CAD font.
bool TrueTypeTextForm(int32_t count, const char16_t* text, const TextStyle& style, TextForm& form);
