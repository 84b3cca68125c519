#pragma once

#include <cstdint>

struct Box;
class GraphikOutput;
class VisitorDraw;
class VisitorDrawGD;
class VisitorDrawRT;
class VisDrawTextDrawer;

// Screen drawing of single elements for the kernel and the commands: the
// program-wide screen visitors, bound to the view's output, and the hooks
// that draw, highlight or erase one element or a list of them.

// The three screen visitors (made before main, shared by all views) and the
// text-block drawer they share.
extern VisitorDraw g_visitorDraw;
extern VisitorDrawGD g_visitorDrawGD;
extern VisitorDrawRT g_visitorDrawRT;
extern VisDrawTextDrawer g_textBlockDrawer;
// The screen visitor in use: g_visitorDraw until a redraw chooses another.
extern VisitorDraw* CurrentDrawVisitor;

// The visitor's draw mode for a kernel mode: 0, 2 and 4 as they are, every
// other number 1 (so the kernel cannot ask for the XOR highlight 3).
int32_t KernelDrawMode(int32_t mode);

// Kernel-callable hooks (every argument by reference). While the kernel
// suppresses screen output (a positive suppression value) ZEIGELEM and
// ZEIGELEMLIS draw nothing and return that value; else the visitor's result.
int32_t ZEIGELEM(const int32_t& obj, const int32_t& mode);
int32_t ZEIGELEMLIS(const int32_t& list, const int32_t& mode);
// The control-plan point mark; nothing in a view of kind 8 (returns non-zero).
int32_t ZEIGPKTMARKE(const int32_t& point, const int32_t& label, const int32_t& mode);
// One element; a filled area also shows its fill in XOR while area hatching
// (parameter 5487) is at 1. Nothing while the kernel suppresses screen
// output. The kernel's marker slots 9 and 10 are drawn through it.
void ZEIGELEMFUELL(const int32_t& obj, const int32_t& mode);

// Erasing draws in the background colour, over whatever lies under the
// element as well (another storey's wall, a line on the same place). The
// hooks keep the area they erase; this draws the drawing's elements and the
// marked ones in it again, and forgets it. The view calls it once the
// command it handed an input to has done its work, so that elements deleted
// after their erasing stay away.
void RedrawErasedArea();

// For the object-oriented code.
// Binds the screen visitor and the text-block drawer to a new view's output.
void InitScreenDraw(GraphikOutput* output);
void SetDrawClipBox(const Box& box);
void SetDrawLayer(int32_t layer);
// Marks one element (marker slot 9) and draws it highlighted; 0 does nothing.
void MarkElement(int32_t obj);
// Takes slot 9 back, drawn unmarked, and frees its list.
void UnmarkElement();
