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

 private:
  int m_size;
  std::vector<std::string> m_files;
};
