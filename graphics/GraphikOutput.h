#pragma once

#include "geom/Box.h"
#include "graphics/TextStyle.h"

#include <cstdint>

// The abstract drawing output in world coordinates. A caller speaks in
// drawing units; the output maps them onto a device rectangle of pixels with
// one scale for both axes (y up: world (xmin, ymin) lands on the device
// origin), clips against a clip box and holds the drawing attributes and a
// text style. Setters only record the attributes; the primitives take them
// from here when they draw.
//
// So far this holds the state, the coordinate mapping and the attributes; the
// primitives are pure until the device-context output and its chord, fill and
// glyph machinery exist. The kernel's graphic services, the screen hooks and
// their tests (a recording output) stand on it.
//
// Draw modes are the raster operations 13 copy, 7 XOR, 6 invert. Colour
// indices 0..255 select a palette entry (0 the background), -1 means "leave
// as it is" in the attribute set.
class GraphikOutput {
 public:
  struct AttributeSet {
    int32_t lineColour = -1;
    int32_t lineType = -1;
    int32_t fillColour = -1;
    int32_t drawMode = -1;
  };

  GraphikOutput() = default;
  virtual ~GraphikOutput() = default;
  GraphikOutput(const GraphikOutput&) = delete;
  GraphikOutput& operator=(const GraphikOutput&) = delete;

  // Fits the world box into the device rectangle keeping its min corner; a
  // box without width or height changes nothing. Resets the clip box.
  virtual void SetWindow(const Box& world);
  // right and bottom exclusive; the current window is fitted again.
  virtual void SetDeviceRect(int left, int top, int right, int bottom);
  virtual void SetClipBox(const Box& world);
  // The pen's line type 1..32 (others draw as 1, one pixel wide); clears a
  // line pattern. Returns the previous one.
  virtual int32_t SetLineType(int32_t lineType);

  virtual int DrawLine(double x1, double y1, double x2, double y2) = 0;
  // The closed outline of the four corners, as lines.
  virtual void DrawRectangle(double x1, double y1, double x2, double y2);
  virtual void DrawArcCcw(double cx, double cy, double sx, double sy, double ex, double ey) = 0;
  virtual void DrawArcCw(double cx, double cy, double sx, double sy, double ex, double ey) = 0;
  // outline 0 fills only, any other value fills and outlines.
  virtual void FillPolygonXY(const double* xs, const double* ys, int n, int outline) = 0;
  // One primitive opens and closes around the device output of a drawing.
  virtual void BeginPrimitive() {}
  virtual void EndPrimitive() {}

  // The box's corners as a filled polygon.
  void FillBox(const Box& box, int outline);

  int32_t SetLineColour(int32_t colour);
  int32_t SetFillColour(int32_t colour);
  int32_t SetDrawMode(int32_t rop);
  int32_t SetTextFont(int32_t font);
  int32_t SetTextAlign(int32_t align);
  void GetAttributes(int32_t* drawMode, int32_t* lineColour, int32_t* lineType) const;
  const AttributeSet& Current() const { return m_current; }
  const TextStyle& GetTextStyle() const { return m_textStyle; }

  // n pixels as a world length.
  double PixelsToWorld(int n) const { return n * m_worldTolerance; }
  double GetScale() const { return m_scale; }
  // Rounded device point: the offset plus 0.5, cut towards zero.
  int* DeviceFromWorld(int out[2], const double p[2]) const;
  void DeviceFromWorldExact(const double p[2], double out[2]) const;
  const Box& Window() const { return m_window; }
  const Box& ClipBox() const { return m_clipBox; }

 protected:
  int32_t m_deviceLeft = 0;
  int32_t m_deviceTop = 0;
  int32_t m_deviceRight = 0;
  int32_t m_deviceBottom = 0;
  Box m_window;
  Box m_clipBox;
  double m_deviceClipBox[4] = {0, 0, 0, 0};
  double m_scale = 1.0;
  double m_worldTolerance = 1.0;
  double m_pixelTolerance = 1.0;
  AttributeSet m_current;
  TextStyle m_textStyle;
};
