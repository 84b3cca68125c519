#include "kernel/view_transforms.h"

#include "kernel/views.h"

Punkt3D ViewToWorld(const Punkt3D& p) {
  Punkt3D out;
  ANSWELT(p.x, p.y, p.z, out.x, out.y, out.z);
  return out;
}

Punkt3D WorldToView(const Punkt3D& p) {
  Punkt3D out;
  WELTANS(p.x, p.y, p.z, out.x, out.y, out.z);
  return out;
}

void RProjPunkt3D(Punkt3D& p) { RPROJPKT(p.x, p.y, p.z); }
