#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"
#include "commands/Cmd_SelFile.h"
#include "commands/Cmd_Select.h"
#include "commands/F1Command.h"

// The back-ends of the manual terrain input. The entered points wait in the
// input point list (newest first, one reference each, a point marker each)
// until F1 triangulates them. steps: per step, newest first, 0 for a single
// point, or for a contour line the contour element on top of the number of
// points it added; contours: the contour elements used. Every argument by
// reference.
void NETZEINGSTART();
// A picked point (view position): with 553 = 1 a point at the height of 552;
// else the polyline at the position whose vertices (those not in the list
// yet in plan) become points at that height. error 0, or 23 (no polyline).
void NETZPKT(int32_t& steps, int32_t& contours, const double& x, const double& y, int32_t& error);
// The last step taken back.
void NETZPKTZURUECK(int32_t& steps, int32_t& contours);
// Every input point given up; the lists freed.
void NETZPKTRESET(int32_t& steps, int32_t& contours);
// F1: a mesh of the input points (the first 10,000), drawn, added to the
// drawing and recorded for undo; the input emptied.
void NETZGEN(int32_t& steps, int32_t& contours);
// The input point list.
int32_t MeshInputPoints();
// The markers of the input points drawn again.
void NETZPKTZEIG();

// The mesh file of parameter 5550 in the folder of path slot 30 read into
// xyz (room for capacity points); status 0, or 1 after its message was shown.
// The name must be a plain file name.
void NETZLESEN(double* xyz, const int32_t& capacity, int32_t& count, int32_t& status);
// F1 of the file input: the file's points inside the drawing limits become a
// mesh, drawn, added to the drawing and recorded for undo.
void NETZDATEI();

// A new terrain mesh from points and contour lines at the height of 5552;
// F1 triangulates them. A pick that takes nothing does not count as a point.
class Cmd_EING_NETZ_EING : public Cmd_EinPunkt {
 public:
  Cmd_EING_NETZ_EING();

  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;
  // The markers of the points entered so far.
  void RedrawKept() override;

 protected:
  explicit Cmd_EING_NETZ_EING(int32_t paramBarId);
  // The prompt text of the next point.
  virtual int32_t PromptId() const;
  // A picked point (pointCount counts it already): 0, or the error that refuses it.
  virtual int32_t TakePoint(double x, double y);
  // Backspace: the last step taken back.
  virtual void TakeBack();
  // F1: the mesh made of the input.
  virtual void Create();
  // The input given up.
  virtual void GiveUp();

  int32_t steps = 0;
  int32_t contours = 0;
};

// Points added to a mesh: the first pick chooses the mesh (error 1 when
// none is there), further picks enter points and contour lines as NETZPKT
// does, F1 triangulates the mesh's points with the new ones into a mesh that
// replaces it (one undo step). meshList holds the chosen mesh.
void NETZPEINWAHL(const double& x, const double& y, int32_t& meshList, int32_t& error);
void NETZPEINZURUECK(int32_t& steps, int32_t& contours, int32_t& meshList);
void NETZPEINRESET(int32_t& steps, int32_t& contours, int32_t& meshList);
void NETZPEINENDE(int32_t& steps, int32_t& contours, int32_t& meshList);

// Points and contour lines added to a picked mesh (the first pick); F1
// triangulates it anew.
class Cmd_EING_NETZ_PEIN : public Cmd_EING_NETZ_EING {
 public:
  Cmd_EING_NETZ_PEIN();

  void GetPrompt(std::u16string& text) override;

 private:
  int32_t PromptId() const override;
  int32_t TakePoint(double x, double y) override;
  void TakeBack() override;
  void Create() override;
  void GiveUp() override;

  int32_t meshList = 0;
};

// Points taken out of a mesh: the first pick chooses the mesh, later picks
// (the nearest mesh point within the pick distance) and windows mark points
// or, with 5166 = 2, unmark them; F1 triangulates the mesh without them into
// a mesh that replaces it (one undo step). points holds the marked points.
void NETZWAHL(const double& x, const double& y, int32_t& meshList);
void NETZPDELPKT(const int32_t& meshList, int32_t& points, const double& x1, const double& y1, const double& x2,
                 const double& y2);
void NETZPDELZURUECK(int32_t& meshList, int32_t& points);
void NETZPDELRESET(int32_t& meshList, int32_t& points);
void NETZPDELENDE(int32_t& meshList, int32_t& points);
// The markers of the marked points drawn again.
void NETZPDELZEIG(const int32_t& points);

class Cmd_EING_NETZ_PDEL : public Cmd_Select {
 public:
  Cmd_EING_NETZ_PDEL();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  void GetPrompt(std::u16string& text) override;
  void PickAt(GraphikInput& view, double x, double y) override;
  void SelectWindow(double x1, double y1, double x2, double y2) override;
  void ClearSelection() override;
  void Finish() override;
  // The markers of the points marked so far.
  void RedrawKept() override;

 private:
  int32_t meshList = 0;
};

// The selected meshes (marker slot 4) triangulated anew from their points,
// each replacing the old one; one undo step. A mesh that cannot be
// triangulated stays.
void NETZNEUWAHL(int32_t& selection);

// Meshes selected and triangulated anew on F1.
class Cmd_EING_NETZ_NEU : public SelectionRoutineCommand {
 public:
  Cmd_EING_NETZ_NEU();
};

// The selected meshes dissolved into one face group per triangle; one undo step.
void NETZLOESWAHL(int32_t& selection);

// Meshes selected and dissolved on F1.
class Cmd_EING_NETZ_LOES : public SelectionRoutineCommand {
 public:
  Cmd_EING_NETZ_LOES();
};

// A mesh from the points of the file named in the bar (F1; stays for more).
class Cmd_EING_NETZ_DATEI : public F1Command {
 public:
  Cmd_EING_NETZ_DATEI();
  int32_t Execute(GraphikInput& view) override;
};

// Command 1620: chooses the mesh file (parameter 5550, folder slot 30).
class Cmd_DLG_EING_NETZ_DATEI : public Cmd_SelFile {
 public:
  Cmd_DLG_EING_NETZ_DATEI();
};

// The hole input's back-ends. The mesh is chosen with NETZWAHL. NETZLOCH:
// the entered outline (newest first, taken over) is closed and cut out of
// the chosen mesh; the new mesh becomes the chosen one, highlighted, so
// that more holes can follow. NETZFREI drops the chosen mesh.
void NETZLOCH(int32_t& meshList, int32_t& outline);
void NETZFREI(int32_t& meshList);

// "Loch (Aushub)": the first pick chooses the mesh, then an outline is drawn
// with the figure forms; F1 cuts it out of the mesh and the next outline
// goes into the new mesh. Backspace without a pending point releases the
// mesh.
class Cmd_EING_NETZ_LOCH : public Cmd_EinPoly {
 public:
  Cmd_EING_NETZ_LOCH();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  void BuildPrompt() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;

  int32_t Phase() const { return phase; }
  int32_t MeshList() const { return meshList; }

 private:
  int32_t phase = 0;
  int32_t meshList = 0;
};

// Command 1208: the terrain mesh, its mode chosen by 5449. Modes whose work
// is not there are not offered.
class Cmd_EING_NETZ : public Cmd_Multi {
 public:
  Cmd_EING_NETZ();
};
