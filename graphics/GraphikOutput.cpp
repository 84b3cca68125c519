#include "graphics/GraphikOutput.h"

#include <algorithm>

void GraphikOutput::SetWindow(const Box& world) {
  const double dx = world.xmax - world.xmin;
  const double dy = world.ymax - world.ymin;
  if (dx == 0.0 || dy == 0.0) return;
  const double w = std::max(1, m_deviceRight - m_deviceLeft);
  const double h = std::max(1, m_deviceBottom - m_deviceTop);
  m_scale = std::min(w / dx, h / dy);
  m_worldTolerance = m_pixelTolerance / m_scale;
  m_window.xmin = world.xmin;
  m_window.ymin = world.ymin;
  m_window.xmax = world.xmin + w / m_scale;
  m_window.ymax = world.ymin + h / m_scale;
  SetClipBox(m_window);
}

void GraphikOutput::SetDeviceRect(int left, int top, int right, int bottom) {
  const Box window = m_window;
  m_deviceLeft = left;
  m_deviceTop = top;
  m_deviceRight = right - 1;
  m_deviceBottom = bottom - 1;
  // Before the owner's first SetWindow there is no window to fit again.
  if (!window.IsEmpty()) SetWindow(window);
}

void GraphikOutput::SetClipBox(const Box& world) {
  m_clipBox = world;
  const double lo[2] = {world.xmin, world.ymin};
  const double hi[2] = {world.xmax, world.ymax};
  DeviceFromWorldExact(lo, m_deviceClipBox);
  DeviceFromWorldExact(hi, m_deviceClipBox + 2);
}

int32_t GraphikOutput::SetLineType(int32_t lineType) {
  const int32_t previous = m_current.lineType;
  m_current.lineType = lineType;
  return previous;
}

void GraphikOutput::DrawRectangle(double x1, double y1, double x2, double y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

void GraphikOutput::FillBox(const Box& box, int outline) {
  const double xs[4] = {box.xmin, box.xmax, box.xmax, box.xmin};
  const double ys[4] = {box.ymin, box.ymin, box.ymax, box.ymax};
  FillPolygonXY(xs, ys, 4, outline);
}

int32_t GraphikOutput::SetLineColour(int32_t colour) {
  const int32_t previous = m_current.lineColour;
  m_current.lineColour = colour;
  return previous;
}

int32_t GraphikOutput::SetFillColour(int32_t colour) {
  const int32_t previous = m_current.fillColour;
  m_current.fillColour = colour;
  return previous;
}

int32_t GraphikOutput::SetDrawMode(int32_t rop) {
  const int32_t previous = m_current.drawMode;
  m_current.drawMode = rop;
  return previous;
}

int32_t GraphikOutput::SetTextFont(int32_t font) {
  m_textStyle.SetFont(font);
  return font;
}

int32_t GraphikOutput::SetTextAlign(int32_t align) {
  m_textStyle.SetAlign(align);
  return align;
}

void GraphikOutput::GetAttributes(int32_t* drawMode, int32_t* lineColour, int32_t* lineType) const {
  if (drawMode) *drawMode = m_current.drawMode;
  if (lineColour) *lineColour = m_current.lineColour;
  if (lineType) *lineType = m_current.lineType;
}

void GraphikOutput::DeviceFromWorldExact(const double p[2], double out[2]) const {
  out[0] = m_scale * (p[0] - m_window.xmin) + m_deviceLeft;
  out[1] = m_scale * (p[1] - m_window.ymin) + m_deviceTop;
}

int* GraphikOutput::DeviceFromWorld(int out[2], const double p[2]) const {
  // Cut towards zero after adding a half, so -0.7 pixels becomes 0.
  out[0] = static_cast<int>(m_scale * (p[0] - m_window.xmin) + 0.5) + m_deviceLeft;
  out[1] = static_cast<int>(m_scale * (p[1] - m_window.ymin) + 0.5) + m_deviceTop;
  return out;
}
