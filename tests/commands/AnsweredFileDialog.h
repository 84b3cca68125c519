#pragma once

#include "app/FileDialog.h"
#include "tests/support/TempFile.h"

#include <filesystem>
#include <string>
#include <utility>

// The file dialog answered, while the object lives, with a fresh folder of
// the test's own, a file name and a file type, as a user who picks them.
class AnsweredFileDialog {
 public:
  AnsweredFileDialog(const std::string& stem, std::string fileName, int32_t filterIndex = 1)
      : m_folder(stem), m_fileName(std::move(fileName)), m_filterIndex(filterIndex) {
    Current() = this;
    m_previous = SetFileDialog(&Answer);
  }
  AnsweredFileDialog(const AnsweredFileDialog&) = delete;
  AnsweredFileDialog& operator=(const AnsweredFileDialog&) = delete;
  ~AnsweredFileDialog() {
    SetFileDialog(m_previous);
    Current() = nullptr;
  }

  const std::filesystem::path& Folder() const { return m_folder.Path(); }

 private:
  static int32_t Answer(FileDialogRequest& request) {
    const AnsweredFileDialog* self = Current();
    request.folder = self->Folder().string();
    request.fileName = self->m_fileName;
    request.filterIndex = self->m_filterIndex;
    return 1;
  }
  static AnsweredFileDialog*& Current() {
    static AnsweredFileDialog* current = nullptr;
    return current;
  }

  TempDir m_folder;
  std::string m_fileName;
  int32_t m_filterIndex;
  FileDialogFn m_previous = nullptr;
};
