#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"

class ALayerTabelle;

// "DXF-Datei einlesen" (1288): F1 or a point reads the DXF file named on the
// bar (parameter 5620 in the folder of path slot 36; a DWG file goes through
// the converter component into a temporary DXF file first) into an import
// list of its own, its layers into a private copy of the layer table. The
// import's box then follows the cursor (parameter 5627: 1 its lower left
// corner at the cursor, 2 the file's origin, 3 the file's own place), and a
// click places it: the new layers join the document's table and the
// elements the drawing, as one undo group. Backspace or leaving the command
// discards an import not yet placed, with its layers.
class Cmd_BIBL_DXF : public Cmd_EinPunkt {
 public:
  Cmd_BIBL_DXF();
  ~Cmd_BIBL_DXF() override;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void Finish() override;
  void OnBackspace(GraphikInput& view) override;
  void Reset() override;

  // The read step: 1 when at least one element was read.
  int32_t ReadFile();
  // The placement at a click.
  void Place(double x, double y);
  // The path from slot 36 and parameter 5620; false for an empty name.
  static bool GetFilePath(std::string& path);

  int32_t State() const { return m_state; }
  int32_t ImportList() const { return m_importList; }
  const double* Extents() const { return m_extents; }

 private:
  int32_t m_state = 0;  // 0 waiting for the file, 1 read, 2 waiting for the position
  int32_t m_importList = 0;
  // The head of the drawing's symbol definitions before the read: the
  // import's new symbols are those in front of it, dropped with the import.
  int32_t m_symbolsBefore = 0;
  double m_extents[6] = {0, 0, 0, 1, 1, 1};
  std::unique_ptr<ALayerTabelle> m_layers;
  GraphikInput* m_view = nullptr;
};

// The choice of the DXF file (1609, the button "Datei:" of bar 1288).
class Cmd_DLG_BIBL_DXF : public Cmd_SelFile {
 public:
  Cmd_DLG_BIBL_DXF();
};

// The import list's points moved by (dx, dy, 0); what the import made holds
// points of its own only.
void MoveImportList(int32_t list, double dx, double dy);
// The box round the import list's points: xmin, ymin, zmin, xmax, ymax,
// zmax; an axis without points spans 0 to 1.
void ImportListExtents(int32_t list, double box[6]);
