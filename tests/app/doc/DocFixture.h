#pragma once

#include "app/MessageService.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/doc/DocumentHost.h"
#include "app/doc/DrawingModel.h"
#include "app/doc/OrvFile.h"
#include "app/MessageRecorder.h"
#include "app/TempFolders.h"
#include "model/ModelState.h"
#include "store/CadFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A drawing is its bytes: the model writes them as they are and reads a file
// whole; a prototype is appended. Either way can be made to fail part-way.
class FakeModel : public DrawingModel {
 public:
  void Reset(int32_t) override { content.clear(); }
  int32_t LoadDrawing3d(CadFile& file, int32_t insert) override {
    std::string bytes(static_cast<size_t>(file.BytesLeft()), '\0');
    if (!bytes.empty()) file.Read(bytes.data(), bytes.size());
    if (failRead || (!unreadable.empty() && bytes == unreadable)) {
      content = "half";
      throw BinFile::Error{BinFile::kDamaged, 4, 0};
    }
    content = insert ? content + bytes : bytes;
    return 0;
  }
  void SaveDrawing3d(CadFile& file) override {
    file.Write(content.data(), content.size() / 2);
    if (failWrite) throw BinFile::Error{ENOSPC, static_cast<int32_t>(content.size() / 2), 0};
    file.Write(content.data() + content.size() / 2, content.size() - content.size() / 2);
  }
  std::string content;
  bool failRead = false;
  std::string unreadable;  // a file of these bytes fails to read part-way
  bool failWrite = false;
};

class FakeHost : public DocumentHost {
 public:
  bool HasActiveView() override { return view; }
  int32_t GetCurrentCommandId() override { return runningCommand; }
  void SendCommandToView(int32_t id) override { sent.push_back(id); }
  void PostCommandToView(int32_t id) override { posted.push_back(id); }
  std::string PromptSaveName(const std::string& proposed) override {
    proposedNames.push_back(proposed);
    return saveAnswer == "=" ? proposed : saveAnswer;
  }
  std::string PromptPrototype(const std::string& folder, const std::string& name) override {
    prototypeDialogs.push_back(folder + "|" + name);
    return prototypeAnswer;
  }
  // As the recent-file list does: a name already in it moves to the front.
  void AddRecentFile(const std::string& path) override {
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
  }
  void RemoveFirstRecentFile() override {
    if (!recent.empty()) recent.erase(recent.begin());
  }
  bool IsFrameClosing() override { return closing; }

  bool view = true;
  bool closing = false;
  int32_t runningCommand = 0;
  std::string saveAnswer = "=";  // "=": the proposal; "": Cancel
  std::string prototypeAnswer;
  std::vector<int32_t> sent, posted;
  std::vector<std::string> proposedNames, prototypeDialogs, recent;
};

// Fresh folders and settings for a document: the folder of its drawings
// and temporary files.
inline std::string StartDocumentFolders(TempFolders& folders) {
  const std::string dir = folders.Start();
  ResetSettingsFilesForTest();
  ResetSettingsForTest();
  InitSettingsFiles();
  SetPfad(kPfadZ3D, dir);
  SetPfad(kPfadTemp, dir);
  return dir;
}

// A fresh folder and settings per test, one document with the fake model.
class DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelState();
    dir = StartDocumentFolders(folders);
    OrvFile::SetFirstNewDocument(true);
    auto m = std::make_unique<FakeModel>();
    model = m.get();
    doc = std::make_unique<OrvFile>(host, std::move(m));
  }
  void TearDown() override {
    doc.reset();
    ResetModelState();
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Boxes whose text starts with the message's first words.
  int CountBoxes(const std::string& start) const {
    int n = 0;
    for (const auto& b : messages.boxes) n += b.text.rfind(start, 0) == 0;
    return n;
  }

  TempFolders folders;
  std::string dir;
  MessageRecorder messages;
  FakeHost host;
  FakeModel* model = nullptr;
  std::unique_ptr<OrvFile> doc;
};
