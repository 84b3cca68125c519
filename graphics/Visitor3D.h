#pragma once

#include "geom/Box.h"

#include <array>
#include <cstdint>

class GraphikOutput;
class TirkEditBlockDrawer;

// The model visitors as far as the screen-drawing hooks and the kernel's
// graphic services use them so far: walking kernel lists of object numbers,
// the view record with its kind, the clip box, and the drawing state of the
// three-stage visitor (current layer, default attributes, the draw-parts
// word and the nine display switches). Visiting one object is a virtual
// operation that draws nothing here; the element drawing comes with the
// model objects' own drawing operations.

// The visitor's view record.
struct AView {
  int32_t kind = 0;  // view kind; 8 the kernel's special plan kind
};

class Visitor3D {
 public:
  virtual ~Visitor3D() = default;
  // Visits one object (with a sub-object, 0 for none); the visit's result.
  virtual int32_t VisitObject(int32_t obj, int32_t sub);
  // Visits every object number of a kernel list in order; returns 0.
  virtual int32_t VisitList(int32_t list, int32_t sub);
};

class VisitorView : public Visitor3D {
 public:
  AView& View() { return m_view; }
  const AView& View() const { return m_view; }
  bool IsViewKind8() const { return m_view.kind == 8; }
  // Takes the kernel's current view matrices into the visitor.
  virtual void LoadViewMatrices() {}
  // The visitor's clip box (and its output's, where it has one).
  virtual void SetClipBox(const Box& box) { m_clipBox = box; }
  const Box& ClipBox() const { return m_clipBox; }

 protected:
  AView m_view;
  Box m_clipBox;
};

class VisitorGraf : public VisitorView {
 public:
  static constexpr int kDisplayOptions = 9;
  using DisplayOptions = std::array<int32_t, kDisplayOptions>;

  // What objects draw: bit 1 areas (fills, hatching), bit 2 lines and texts.
  int32_t drawPass = 3;
  TirkEditBlockDrawer* textDrawer = nullptr;

  // Hands the object to its own drawing operation.
  int32_t VisitObject(int32_t obj, int32_t sub) override;

  virtual void SetLayer(int32_t layer) { m_layer = layer; }
  int32_t GetLayer() const { return m_layer; }
  // The values substituted for the attribute value -3.
  int32_t GetDefaultColour() const { return m_defaultColour; }
  int32_t GetDefaultLineType() const { return m_defaultLineType; }
  void SetDefaultColour(int32_t colour) { m_defaultColour = colour; }
  void SetDefaultLineType(int32_t lineType) { m_defaultLineType = lineType; }

  // Fills the switches from the document's parameters (a switch parameter
  // reads 2 when set).
  virtual void ReadDisplayOptions();
  void SetDisplayOptions(const DisplayOptions& options) { m_displayOptions = options; }
  const DisplayOptions& GetDisplayOptions() const { return m_displayOptions; }

 protected:
  int32_t m_layer = 0;
  int32_t m_defaultColour = 1;
  int32_t m_defaultLineType = 1;
  DisplayOptions m_displayOptions{1, 1, 0, 0, 0, 0, 0, 0, 0};
};

// Makes the given colour and line type (unless -3) the visitor's defaults for
// its lifetime, so that the elements inside a library cuboid take the
// cuboid's own attributes; the previous defaults come back at the end.
class DefaultAttributeGuard {
 public:
  DefaultAttributeGuard(VisitorGraf* visitor, int32_t colour, int32_t lineType);
  ~DefaultAttributeGuard();
  DefaultAttributeGuard(const DefaultAttributeGuard&) = delete;
  DefaultAttributeGuard& operator=(const DefaultAttributeGuard&) = delete;

 private:
  VisitorGraf* m_visitor;
  int32_t m_colour;
  int32_t m_lineType;
};
