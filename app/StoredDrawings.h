#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The model's list of stored 2D drawings, each a descriptor with the path
// of its 2D drawing file and a state (1 marked for the next renewal, 0 not).
struct StoredDrawing {
  int32_t handle = 0;
  std::string path;
  int32_t state = 0;
};

// Where the list lives; the 2D drawings install it. Without one the
// dialogs over it are not offered.
class StoredDrawingList {
 public:
  virtual ~StoredDrawingList() = default;
  // The drawings in the list's order.
  virtual std::vector<StoredDrawing> Read() const = 0;
  // The new list: its drawings in order; a drawing left out is freed.
  virtual void Write(const std::vector<StoredDrawing>& drawings) = 0;
};
StoredDrawingList* SetStoredDrawingList(StoredDrawingList* list);
StoredDrawingList* GetStoredDrawingList();

// What the dialogs "2D-Zeichnungen Neu" (mode 0: which drawings the next
// renewal covers) and "Gespeicherte 2D-Zeichnungen" (mode 1: remove
// entries, move drawings to another folder, rename one) edit: one row per
// drawing with a path, nothing written before Apply.
class StoredDrawingSelection {
 public:
  struct Row {
    int32_t handle;
    std::string path;
    bool selected;
  };

  StoredDrawingSelection(StoredDrawingList& list, int mode);

  const std::vector<Row>& Rows() const { return m_rows; }
  int SelectedCount() const;
  // The first selected row, -1 for none.
  int FirstSelected() const;
  void Select(int row, bool on);
  void SelectAll(bool on);
  // Removes the selected rows (nothing is written yet).
  void DeleteSelected();
  // Every selected drawing moves into the folder, keeping its file name.
  void MoveSelected(const std::string& folder);
  void Rename(int row, const std::string& path);
  // Which buttons are open: delete and move with a selection, rename with
  // exactly one.
  bool CanDelete() const { return SelectedCount() > 0; }
  bool CanRename() const { return SelectedCount() == 1; }
  // OK: mode 0 marks the selected drawings and unmarks the others; mode 1
  // frees the removed ones and renames the changed ones, which are marked
  // for renewal and sorted in by their new path.
  void Apply();

 private:
  StoredDrawingList& m_list;
  int m_mode;
  std::vector<Row> m_rows;
  std::vector<int32_t> m_removed;
};
