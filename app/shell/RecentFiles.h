#pragma once

#include <string>
#include <vector>

// The recent-file list of the file menu, kept in the program settings file
// (section "Recent File List", keys "File1" to "FileN", newest first).
// Several running copies share it: every change reads the list again first
// and writes it back at once, so that additions of another copy stay.
class RecentFiles {
 public:
  // At most size entries (clamped to 0..10).
  explicit RecentFiles(int size);

  void Load();
  void Save() const;
  // The path goes to the top (moved there when it is listed already).
  void Add(const std::string& path);
  void RemoveFirst();
  const std::vector<std::string>& Files() const { return m_files; }
  int Size() const { return m_size; }
  // The menu text of entry i (0-based): "&1 " and the path shortened to
  // kMenuNameChars, its ampersands doubled.
  std::string MenuLabel(int i) const;

  static constexpr size_t kMenuNameChars = 30;

 private:
  int m_size;
  std::vector<std::string> m_files;
};

// A path cut to at most maxChars characters for a menu: a path that fits
// stays; else the folders after the root are left out from the front
// ("/.../Projekt/haus.3d"); when not even the root, "..." and the name fit,
// the name alone (which may be longer).
std::string AbbreviatePath(const std::string& path, size_t maxChars);
