#include "app/shell/RecentFiles.h"

#include "app/Settings.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr const char* kSection = "Recent File List";
constexpr int kMaxFiles = 10;

std::string Key(int i) { return "File" + std::to_string(i + 1); }

// Characters, not bytes: the names are UTF-8.
size_t Chars(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

std::string AbbreviatePath(const std::string& path, size_t maxChars) {
  if (Chars(path) <= maxChars) return path;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  const std::string_view name = std::string_view(path).substr(slash + 1);
  const std::string_view root = path.front() == '/' ? "/" : "";
  constexpr std::string_view kLeftOut = "...";
  // The root, "...", "/" and the name.
  if (Chars(root) + kLeftOut.size() + 1 + Chars(name) > maxChars) return std::string(name);
  // The rest from a folder boundary on, as long as it fits behind "...".
  std::string_view rest = std::string_view(path).substr(root.size());
  for (;;) {
    const size_t next = rest.find('/', 1);
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next);
    if (Chars(root) + kLeftOut.size() + Chars(rest) <= maxChars) break;
  }
  return std::string(root) + std::string(kLeftOut) + std::string(rest);
}

std::string RecentFiles::MenuLabel(int i) const {
  if (i < 0 || i >= static_cast<int>(m_files.size())) return {};
  // The tenth is "1&0": one key each.
  std::string label = i < 9 ? "&" + std::to_string(i + 1) + " " : "1&0 ";
  for (const char c : AbbreviatePath(m_files[static_cast<size_t>(i)], kMenuNameChars)) {
    label += c;
    if (c == '&') label += '&';
  }
  return label;
}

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
