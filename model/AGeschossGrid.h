#pragma once

#include <cstdint>
#include <string>

class AGeschossTabelle;

// What the storey grid shows and changes, without the window: one row per
// storey of the attached table (entry 0, "Alles", has none), from the lowest
// up, or from the highest down when the setting FloorSorting asks for it;
// eleven columns: number, name and nine heights.
class AGeschossGrid {
 public:
  static constexpr int kColumns = 11;

  // Attaches a table (not owned) and reads the listing order.
  void SetTable(AGeschossTabelle* table);
  AGeschossTabelle* Table() const { return m_table; }
  bool Descending() const { return m_descending; }
  int32_t RowCount() const;
  // Row (from 1) to storey index and back.
  int32_t StoreyOfRow(int32_t row) const;
  int32_t RowOfStorey(int32_t index) const;

  static std::u16string ColumnHeader(int column);
  std::u16string CellText(int32_t row, int column) const;
  // Stores a typed value; false when nothing was stored. Floor level, wall
  // height, slab thickness and number restack the table.
  bool SetCellText(int32_t row, int column, const std::u16string& text);

  // "Neu Unten" / "Neu Oben": a storey below the lowest or above the
  // highest, stacked on its neighbour; the new storey's row.
  int32_t InsertStorey(bool atTop);
  // "Löschen": removes the storey of the row; the row to make current
  // afterwards, 0 when nothing was deleted.
  int32_t DeleteStorey(int32_t row);
  // A click on "Nr.": the order turns round; the row the storey of the
  // given row stands in afterwards.
  int32_t ToggleOrder(int32_t row);

 private:
  AGeschossTabelle* m_table = nullptr;
  bool m_descending = false;
};

// The name of a new storey above (+1) or below (-1) a neighbour: the last
// run of digits in the name (with a '-' directly before it) stepped by one,
// every occurrence of the run replaced.
std::u16string StepStoreyName(const std::u16string& name, int step);
