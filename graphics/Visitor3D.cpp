#include "graphics/Visitor3D.h"

#include "graphics/DrawServices.h"
#include "store/MemMem.h"

int32_t Visitor3D::VisitObject(int32_t, int32_t) { return 0; }

int32_t Visitor3D::VisitList(int32_t list, int32_t sub) {
  int32_t cursor = list;
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) VisitObject(obj, sub);
  return 0;
}

int32_t VisitorGraf::VisitObject(int32_t obj, int32_t sub) { return GetDrawServices().DrawObject(*this, obj, sub); }

void VisitorGraf::ReadDisplayOptions() {
  DrawServices& d = GetDrawServices();
  const auto on = [&d](int32_t id) { return d.GetParInt(id) == 2 ? 1 : 0; };
  m_displayOptions[0] = on(5059) ? 0 : 1;
  m_displayOptions[1] = on(5059);
  m_displayOptions[2] = on(5487);
  m_displayOptions[3] = on(5869) ? d.GetParInt(5870) : 0;
  m_displayOptions[4] = on(5834);
  m_displayOptions[5] = on(5875) ? d.GetParInt(5876) : 0;
  m_displayOptions[6] = on(5607);
  m_displayOptions[7] = on(5606);
  m_displayOptions[8] = on(5864);
}

DefaultAttributeGuard::DefaultAttributeGuard(VisitorGraf* visitor, int32_t colour, int32_t lineType)
    : m_visitor(visitor),
      m_colour(visitor ? visitor->GetDefaultColour() : 0),
      m_lineType(visitor ? visitor->GetDefaultLineType() : 0) {
  if (!m_visitor) return;
  if (colour != -3) m_visitor->SetDefaultColour(colour);
  if (lineType != -3) m_visitor->SetDefaultLineType(lineType);
}

DefaultAttributeGuard::~DefaultAttributeGuard() {
  if (!m_visitor) return;
  m_visitor->SetDefaultColour(m_colour);
  m_visitor->SetDefaultLineType(m_lineType);
}
