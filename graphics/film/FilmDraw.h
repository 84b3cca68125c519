#pragma once

class VisitorGraf;
namespace Ao {
class OTyp;
}

// Camera paths, film sequences and cameras in the drawing: a camera is its
// line of sight and its view pyramid (pen 3 for kind 1, else 4), a sequence
// its two cameras, a path its figures, the rounded turns between
// consecutive sequences (pen 7, on the screen only) and its sequences.
void DrawFilmObject(VisitorGraf& visitor, Ao::OTyp& object);

// Installs the drawing and the snapping (the line of sight of a camera;
// a path and a sequence as drawn) for the film kinds (model/ModelVisitors).
void InstallFilmDrawing();
