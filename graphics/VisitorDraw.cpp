#include "graphics/VisitorDraw.h"

#include "graphics/GraphikOutput.h"

void VisitorDraw::SetOutput(GraphikOutput* output) {
  m_output = output;
  if (m_output) VisitorView::SetClipBox(m_output->ClipBox());
}

void VisitorDraw::SetDrawMode(int32_t mode) {
  m_drawMode = mode;
  if (m_output) m_output->SetDrawMode(mode == 3 ? 7 : 13);
}

void VisitorDraw::SetClipBox(const Box& box) {
  VisitorView::SetClipBox(box);
  if (m_output) m_output->SetClipBox(box);
}

void VisDrawTextDrawer::SetView(VisitorDraw* visitor) {
  m_visitor = visitor;
  if (m_visitor) m_visitor->textDrawer = this;
}
