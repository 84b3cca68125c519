#pragma once

#include "graphics/Visitor3D.h"

#include <cstdint>

class GraphikOutput;

// The drawing visitor on a graphics output, as the screen hooks use it so
// far: the output it draws on, its draw mode and its text drawer.
//
// Draw modes: 0 erase (colour 0), 1 the elements' own colours, 2 highlight
// in the marker colour, 3 highlight in XOR (own colours), 4 colour 7. Mode 3
// draws with the raster operation 7, every other mode with 13.
class VisitorDraw : public VisitorGraf {
 public:
  VisitorDraw() = default;
  explicit VisitorDraw(GraphikOutput* output) : m_output(output) {}

  // Binds the visitor to an output and takes the output's clip box.
  virtual void SetOutput(GraphikOutput* output);
  GraphikOutput* GetOutput() const { return m_output; }
  virtual void SetDrawMode(int32_t mode);
  int32_t GetDrawMode() const { return m_drawMode; }
  // Sets the visitor's clip box and its output's.
  void SetClipBox(const Box& box) override;

 protected:
  GraphikOutput* m_output = nullptr;
  int32_t m_drawMode = 1;
};

// The visitor of views of the kernel's view kind 8.
class VisitorDrawGD : public VisitorDraw {};

// The visitor used while the main frame shows its rendering toolbar set.
class VisitorDrawRT : public VisitorDraw {};

// Base of the drawers of rich-text blocks.
class TirkEditBlockDrawer {
 public:
  virtual ~TirkEditBlockDrawer() = default;
};

// The text-block drawer of a drawing visitor: draws the texts of rich-text
// blocks for the visitor it is bound to.
class VisDrawTextDrawer : public TirkEditBlockDrawer {
 public:
  explicit VisDrawTextDrawer(VisitorDraw* visitor) { SetView(visitor); }
  // Binds the drawer to a visitor, whose text drawer it becomes.
  void SetView(VisitorDraw* visitor);
  VisitorDraw* GetView() const { return m_visitor; }

  // Whether glyphs are rendered (the setting ScreenGlyphRender).
  int32_t glyphRender = 1;

 private:
  VisitorDraw* m_visitor = nullptr;
};
