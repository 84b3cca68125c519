#pragma once

#include <cstdint>
#include <initializer_list>

#include "geom/Punkt3D.h"
#include "model/AoLine.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// A camera path of lines through the points on layer 1, its cameras as the
// parameters give them; not yet in the drawing.
inline int32_t FilmPathThrough(std::initializer_list<Punkt3D> points) {
  int32_t figures = 0, previous = 0;
  for (const Punkt3D& p : points) {
    const int32_t point = PktMemNew(p.x, p.y, p.z);
    if (previous > 0) {
      Ao::Line line;
      line.points[0] = previous;
      line.points[1] = point;
      LISAPPEND(figures, line.Insert());
    }
    previous = point;
  }
  int32_t sequences = 0;
  FPFADKAMERAS(figures, sequences);
  int32_t obj = 0;
  PUTFPFAD(obj, 1, 0, figures, sequences, 0);
  return obj;
}
