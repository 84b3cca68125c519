#include "graphics/OrvEingabeGO.h"

#include "graphics/LineTypeServices.h"
#include "kernel/line_types.h"

int32_t SetScreenLineType(GraphikOutput& out, int32_t t) {
  if (t < 0) return out.GraphikOutput::SetLineType(-t);
  if (t == 0) return out.GraphikOutput::SetLineType(0);
  if (t <= GetLinienMusterCount() && (t >= 32 || GetScreenLineStyleMode() == 3))
    return out.SetLinePattern(GetLinienMuster(t));
  return out.GraphikOutput::SetLineType(t);
}

int32_t OrvEingabeGO::SetLineType(int32_t lineType) { return SetScreenLineType(*this, lineType); }

void OrvEingabeGO::DrawDevicePoint(const double p[2]) { DrawDeviceLine(p[0], p[1], p[0], p[1]); }

std::unique_ptr<DcOutput::Pen> OrvEingabeGO::CreatePen() {
  if (m_current.lineColour == -3) return DcOutput::CreatePen();
  // The pen selected already, as the line-type table would answer (line
  // types outside 1..32 take the pen of 1): asked before every line.
  const int32_t type = m_current.lineType >= 1 && m_current.lineType <= 32 ? m_current.lineType : 1;
  if (type == m_realised.lineType && m_current.lineColour == m_realised.lineColour) {
    KeepPen();
    return nullptr;
  }
  return CreateLinePen(m_current.lineType, m_current.lineColour, m_realised.lineType, m_realised.lineColour);
}
