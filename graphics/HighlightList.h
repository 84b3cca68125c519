#pragma once

#include <cstdint>

// Objects picked one after another by a command, shown highlighted until
// the pick is taken back or the command ends. Each object has a partner
// whose layer it is drawn in (0 or less: the current layer). The newest
// entry comes first. Drawing goes through the program's screen visitor.
class HighlightList {
 public:
  // Remembers the pair and draws the object highlighted.
  void Add(int32_t object, int32_t partner);
  // Takes the newest entry back and draws it normally; 0 (both outputs 0)
  // when the list is empty.
  int32_t PopOne(int32_t& object, int32_t& partner);
  // Takes every entry back, newest first, drawing each normally.
  void Clear();
  // Draws every entry highlighted again, newest first.
  void Redraw();
  // The newest entry without taking it; 0 and 0 when empty.
  void Peek(int32_t& object, int32_t& partner) const;
  bool Empty() const { return objects == 0; }

  // Kernel list heads of the objects and of their partners.
  int32_t objects = 0;
  int32_t partners = 0;
};

// The kernel's two lists (every argument by reference).
void HLADD1(const int32_t& object, const int32_t& partner);
void HLADD2(const int32_t& object, const int32_t& partner);
void HLCLEAR1();
void HLCLEAR2();
void HLREDRAW1();
void HLREDRAW2();
void HLPEEK2(int32_t& object, int32_t& partner);

// Draws one object through the screen visitor in a draw mode (2
// highlighted, 1 normal); the program's drawing, replaceable in tests.
using HighlightDrawer = void (*)(int32_t object, int32_t partner, int32_t mode);
HighlightDrawer SetHighlightDrawer(HighlightDrawer drawer);
