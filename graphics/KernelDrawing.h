#pragma once

#include <cstdint>

// Small drawing and figure services of the kernel, the DXF reader and the
// editing commands: the current output's window and primitive brackets, a
// saved view window, the extent of a text line, the line-type reload, the
// kernel's rounding, the notice that the document changed, and value
// wrappers that make kernel points and line, circle and arc figures.

// Kernel-callable (every argument by reference).
void GETOUTPUTWINDOW(double& x1, double& y1, double& x2, double& y2);
void GRBEGINPRIM();
void GRENDPRIM();
// Saved window n (0..9, when set) becomes current and the view is redrawn.
void ZOOMSAVED(const int32_t& n);
// The extent of one text line (terminated text) in the font at (x, y) with
// the glyph axes a and b; the justification code 1..15 gives the alignment.
// Out: the first two corners of the text's cap box.
void TEXTBOX(const int32_t& font, const char16_t* text, const int32_t& mode, const int32_t& justification,
             const int32_t& flags, const double& x, const double& y, const double& ax, const double& ay,
             const double& bx, const double& by, const double& height, double& x1, double& y1, double& x2, double& y2);
// RoundToDecimals of the value.
double ROUNDDEC(const double& value, const int32_t& decimals);

// The document of the active view becomes modified.
void ActiveViewNotify();
// The kernel's name for it, called after each recorded undo step.
void ANSICHTNOTIFY();

// Value wrappers of the DXF reader.
int32_t KernelPktNeu(double x, double y, double z);
int32_t KernelPutLine(int32_t pen, int32_t lineType, int32_t p1, int32_t p2);
// The point on the circle is referenced once more: the figure holds it twice.
int32_t KernelPutCircle(int32_t pen, int32_t lineType, int32_t centre, int32_t point);
// typeCode 3 counter-clockwise, 4 clockwise.
int32_t KernelPutArc(int32_t pen, int32_t lineType, int32_t centre, int32_t start, int32_t end, int32_t typeCode);
