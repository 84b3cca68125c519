#pragma once

#include <cstdint>
#include <vector>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"

// "Kamerapfad eingeben" (2261): the camera path drawn in the plan as a chain
// of points at the height of parameter 5581, its lines in the current
// colour and line type; F1 makes the chain a camera path on the current
// layer, named by parameter 5142, with a camera at both ends of every
// segment (the camera values of parameters 5582 to 5588) and the film
// settings of the parameters, in one undo step. Backspace takes the last
// point back; ending the command drops an unfinished chain. A path has at
// most 100 segments: further points are refused. The first point shows as a
// marker, the next segment as a rubber band from the last point; the film's
// sun starts as the drawing's.
class CmdR_FILM_PFAD : public Cmd_EinPunkt {
 public:
  CmdR_FILM_PFAD();
  ~CmdR_FILM_PFAD() override;

  // A change of the view (5031) or the projection (5032) refreshes the
  // prompt and the rubber band, once the command is current again when
  // another one runs on top of it.
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Resume(GraphikInput& view) override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;

  // The lines drawn so far, the first first.
  const std::vector<int32_t>& Lines() const { return m_lines; }

 private:
  // Drops the command's own hold on the points (the lines keep theirs).
  void ReleasePoints();

  Marker m_marker;  // the first point
  int32_t m_refreshPending = 0;

  std::vector<int32_t> m_points;  // every point of the chain, in order
  std::vector<int32_t> m_lines;
};

// The name of a camera path (parameter 5142) chosen in a file dialog in the
// folder of camera paths (path slot 32): 1681 a new name, 1682 an existing
// file. No file is read or written.
class Cmd_DLG_FILM_PFAD : public Cmd_SelFile {
 public:
  explicit Cmd_DLG_FILM_PFAD(int32_t id);
};
