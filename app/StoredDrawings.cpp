#include "app/StoredDrawings.h"

#include "app/PathHelpers.h"

#include <algorithm>
#include <strings.h>

namespace {

StoredDrawingList* g_list = nullptr;

bool PathBefore(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; }

}  // namespace

StoredDrawingList* SetStoredDrawingList(StoredDrawingList* list) {
  StoredDrawingList* previous = g_list;
  g_list = list;
  return previous;
}

StoredDrawingList* GetStoredDrawingList() { return g_list; }

StoredDrawingSelection::StoredDrawingSelection(StoredDrawingList& list, int mode) : m_list(list), m_mode(mode) {
  for (const StoredDrawing& d : list.Read()) {
    if (d.path.empty()) continue;  // a drawing without a file has no row
    m_rows.push_back({d.handle, d.path, mode == 0 && d.state != 0});
  }
}

int StoredDrawingSelection::SelectedCount() const {
  return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.selected; }));
}

int StoredDrawingSelection::FirstSelected() const {
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].selected) return static_cast<int>(i);
  return -1;
}

void StoredDrawingSelection::Select(int row, bool on) {
  if (row >= 0 && row < static_cast<int>(m_rows.size())) m_rows[static_cast<std::size_t>(row)].selected = on;
}

void StoredDrawingSelection::SelectAll(bool on) {
  for (Row& r : m_rows) r.selected = on;
}

void StoredDrawingSelection::DeleteSelected() {
  std::vector<Row> kept;
  for (Row& r : m_rows) {
    if (r.selected)
      m_removed.push_back(r.handle);
    else
      kept.push_back(std::move(r));
  }
  m_rows = std::move(kept);
}

void StoredDrawingSelection::MoveSelected(const std::string& folder) {
  for (Row& r : m_rows)
    if (r.selected) r.path = JoinPath(folder, FileNamePart(r.path));
}

void StoredDrawingSelection::Rename(int row, const std::string& path) {
  if (row >= 0 && row < static_cast<int>(m_rows.size()) && !path.empty())
    m_rows[static_cast<std::size_t>(row)].path = path;
}

void StoredDrawingSelection::Apply() {
  std::vector<StoredDrawing> drawings = m_list.Read();
  auto rowOf = [this](int32_t handle) -> const Row* {
    for (const Row& r : m_rows)
      if (r.handle == handle) return &r;
    return nullptr;
  };
  if (m_mode == 0) {
    for (StoredDrawing& d : drawings)
      if (const Row* r = rowOf(d.handle)) d.state = r->selected ? 1 : 0;
    m_list.Write(drawings);
    return;
  }
  std::vector<StoredDrawing> kept, renamed;
  for (StoredDrawing& d : drawings) {
    if (std::find(m_removed.begin(), m_removed.end(), d.handle) != m_removed.end()) continue;  // freed
    const Row* r = rowOf(d.handle);
    if (r && r->path != d.path) {
      d.path = r->path;
      d.state = 1;  // renewed under its new path
      renamed.push_back(d);
    } else {
      kept.push_back(d);
    }
  }
  for (const StoredDrawing& d : renamed) {
    const auto at = std::find_if(kept.begin(), kept.end(), [&](const StoredDrawing& k) { return PathBefore(d.path, k.path); });
    kept.insert(at, d);
  }
  m_list.Write(kept);
}
