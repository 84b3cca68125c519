#pragma once

#include <cstdint>
#include <string>

class ALayerTabelle;

// What the layer grid of the layer sheet shows and changes, without the
// window: row r (from 1) is the layer at position r - 1 of the table's
// sorted index among the listed layers (layer 0 where there is none);
// ten columns: "B", "F", "S", "E", "Nr.", "Name", "F", "L", "WF", "WL".
// The row selection is the layers' mark bit, so it survives sorting and
// filtering. Every change goes into the table at once.
class ALayerGrid {
 public:
  static constexpr int kColumns = 10;
  enum Column { kUsed = 1, kFrozen, kLocked, kOnOff, kNumber, kName, kColour, kLineType, kColour2, kLineType2 };

  explicit ALayerGrid(ALayerTabelle& table) : m_table(table) {}

  ALayerTabelle& Table() const { return m_table; }
  // Rows: the listed layers that are not deleted.
  int32_t RowCount() const;
  int32_t LayerOfRow(int32_t row) const;
  // The first row that shows the layer, 0 when none does.
  int32_t RowOfLayer(int32_t layer) const;
  static std::u16string ColumnHeader(int column);
  std::u16string CellText(int32_t row, int column) const;
  // Stores an edited cell; a refused value is not stored (false).
  bool SetCellText(int32_t row, int column, const std::u16string& text);
  // Whether a typed name may stay in the "Name" cell; when not, message
  // gets the warning the grid shows.
  bool ValidateName(int32_t row, const std::u16string& typed, std::string& message) const;

  bool IsRowSelected(int32_t row) const;
  void SelectRow(int32_t row, bool select);
  void DeselectAllRows();
  int32_t SelectedCount() const;

  // The flag switches of columns F, S and E for every selected layer,
  // decided by the clicked row's layer; refusals are shown in one warning.
  // True when a layer changed.
  bool ToggleFrozen(int32_t row);
  bool ToggleLocked(int32_t row);
  bool ToggleOnOff(int32_t row);

  // "Neu": a layer after the model of the row, with the next free number
  // and a free description; the new layer's row, 0 when the table is full.
  int32_t NewLayer(int32_t modelRow);
  // "Löschen": the selected layers but layer 0; none when one of them is
  // used or is the current layer (an error is shown). The number deleted.
  int32_t DeleteSelectedLayers();

 private:
  bool ToggleLock(int32_t row, int32_t mask, int refusal);
  ALayerTabelle& m_table;
};

// Trims white space at both ends, as the grids do with typed texts.
std::u16string TrimWhite(const std::u16string& text);
