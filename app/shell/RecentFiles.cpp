#include "app/shell/RecentFiles.h"

#include "app/Settings.h"

#include <algorithm>

namespace {
constexpr const char* kSection = "Recent File List";
constexpr int kMaxFiles = 10;

std::string Key(int i) { return "File" + std::to_string(i + 1); }
}  // namespace

RecentFiles::RecentFiles(int size) : m_size(std::clamp(size, 0, kMaxFiles)) {}

void RecentFiles::Load() {
  m_files.clear();
  for (int i = 0; i < m_size; ++i) {
    std::string name = AppGetProfileString(kSection, Key(i), "");
    if (!name.empty() && std::find(m_files.begin(), m_files.end(), name) == m_files.end())
      m_files.push_back(std::move(name));
  }
}

void RecentFiles::Save() const {
  for (int i = 0; i < m_size; ++i)
    AppWriteProfileString(kSection, Key(i), i < static_cast<int>(m_files.size()) ? m_files[static_cast<size_t>(i)] : "");
}

void RecentFiles::Add(const std::string& path) {
  if (m_size == 0 || path.empty()) return;
  Load();
  std::erase(m_files, path);
  m_files.insert(m_files.begin(), path);
  if (static_cast<int>(m_files.size()) > m_size) m_files.resize(static_cast<size_t>(m_size));
  Save();
}

void RecentFiles::RemoveFirst() {
  if (m_size == 0) return;
  Load();
  if (!m_files.empty()) m_files.erase(m_files.begin());
  Save();
}
