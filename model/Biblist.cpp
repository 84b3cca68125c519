#include "model/Biblist.h"

void Biblist::Reset() {
  if (m_names)
    m_names->clear();
  else
    m_names.emplace();
  m_first = 0;
}

Biblist& GetBiblist() {
  static Biblist list;
  return list;
}
