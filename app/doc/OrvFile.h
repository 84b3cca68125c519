#pragma once

#include "app/doc/DocumentHost.h"
#include "app/doc/DrawingModel.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"

#include <cstdint>
#include <memory>
#include <string>

class AutoSave;
class BinFile;
class CadFile;

// The program's one document: it owns the open drawing (through its model),
// the 2000 parameters of the parameter bars and the autosave object, and
// passes through any number of drawings in a run: new ones made from the
// prototype, opened, saved safely and closed. The windows reach it through
// g_curDoc; what it needs of them goes through its DocumentHost.
//
// Files beside a drawing "<name>.3d": "<name>.!!3" while a save writes,
// "<name>.S3D" the state before the last save. While a drawing is open
// read-write the document holds the file open for reading with the share
// rule, so other copies can read it but neither write nor replace it.
class OrvFile {
 public:
  // How the open drawing was opened.
  enum OpenMode : int32_t { kReadWrite = 0, kWriteProtected = 1, kOtherFile = 2 };

  // Becomes g_curDoc; the model defaults to the kernel's.
  explicit OrvFile(DocumentHost& host, std::unique_ptr<DrawingModel> model = nullptr);
  ~OrvFile();
  OrvFile(const OrvFile&) = delete;
  OrvFile& operator=(const OrvFile&) = delete;

  // Empties the document: parameters back to their defaults, the model empty.
  void DeleteContents();
  // Prepares a new, unnamed drawing with the prototype inserted.
  bool OnNewDocument();
  void LoadPrototype();
  // Inserts the prototype file into the drawing; its messages are shown, or
  // dropped unless show.
  void InsertPrototype(const std::string& path, bool show);

  bool IsModified() const { return m_modified != 0; }
  void SetModifiedFlag(int32_t flag) { m_modified = flag; }

  // Opens a drawing file and makes it the document's content.
  bool OnOpenDocument(const std::string& path);
  // Saves to the path through the temporary file and the backup, then reads
  // the saved drawing back.
  bool OnSaveDocument(const std::string& path);
  // The Save command: Save As where the drawing cannot be written in place.
  bool DoFileSave();
  // "Speichern und Senden": the ordinary Save, whose success hands the saved
  // file to the send dialog.
  bool OnFileSaveAndSend();
  // Save with the Save As dialog when the path is empty; with replace the
  // document takes the new name.
  bool DoSave(const std::string& path, bool replace);
  void OnCloseDocument();
  // Writes the drawing to the path as it is: no temporary file, backup,
  // lock or name change.
  bool SaveCopyTo(const std::string& path);

  // The class library's file commands around the above: a modified drawing
  // is offered for saving first (Yes saves, No drops the changes, Cancel or
  // a failed save stops the command).
  bool SaveModified();
  bool FileNew();
  bool FileOpen(const std::string& path);
  // True when the document was closed.
  bool FileClose();

  // Posts the running command's id to the active view again.
  void RepostCurrentCommand();

  const std::string& PathName() const { return m_pathName; }
  const std::string& Title() const { return m_title; }
  // The name of a drawing; with addToRecent it goes into the recent-file list.
  void SetPathName(const std::string& path, bool addToRecent);
  void SetDefaultTitle();
  int32_t OpenMode() const { return m_openMode; }
  bool HoldsLock() const { return m_lockFile != nullptr; }
  int64_t WorkStart() const { return m_workStart; }
  void SetSendAfterSave(int32_t flag) { m_sendAfterSave = flag; }

  DocumentHost& Host() { return m_host; }
  ParamTable& Params() { return m_params; }
  AutoSave& GetAutoSave() { return *m_autoSave; }
  // The drawing model object draws the drawing inside the world box.
  void DrawModel(GraphikOutput* output, const Box& box) { m_model->Draw(output, box); }

  // The first new drawing of a run loads the configured prototype without
  // asking; every later one asks. For tests that start a run again.
  static void SetFirstNewDocument(bool first);

 private:
  void MakeCurrent();
  void ReleaseLock();
  // True when the lock this document holds is on that file: its own lock
  // does not make the drawing write-protected for it.
  bool HoldsLockOn(const std::string& path) const;
  void RestartCommand(int32_t id);
  // The command running in the active view, ended; or, when none runs, the
  // one the question whether to save ended (0: none).
  int32_t TakeRunningCommand();
  // Opens the file as a drawing stream and writes the drawing into it; the
  // failures are reported with the file's name unless quiet.
  bool WriteDrawing(const std::string& path, bool quiet = false);
  bool WriteDrawing(CadFile& file, const std::string& path, bool quiet = false);
  // What an open puts aside before it reads the new file, so that a file
  // that cannot be read leaves the drawing open before as it was.
  struct KeptDrawing {
    std::string file;  // the drawing as a save writes it; empty: not kept
    bool fromPrototype = false;  // a new, unchanged drawing: made again from the prototype
    std::string pathName, title, lockedPath;
    int32_t modified = 0;
    int32_t openMode = kReadWrite;
  };
  KeptDrawing KeepDrawing();
  // Reads the kept drawing back with its name, flag, mode and lock; false
  // when nothing was kept or it cannot be read.
  bool RestoreDrawing(const KeptDrawing& kept);

  DocumentHost& m_host;
  int32_t m_sendAfterSave = 0;
  // The command SaveModified ended, to start again with the drawing that
  // follows.
  int32_t m_endedCommand = 0;
  int32_t m_openMode = kReadWrite;
  std::unique_ptr<BinFile> m_lockFile;
  std::unique_ptr<DrawingModel> m_model;
  ParamTable m_params;
  std::unique_ptr<AutoSave> m_autoSave;
  int32_t m_reloading = 0;
  int64_t m_workStart = 0;
  std::string m_pathName;
  std::string m_title;
  int32_t m_modified = 0;
  // The last open could neither read its file nor bring back the drawing
  // open before.
  bool m_drawingLost = false;
};

// The current document; null before the first and after the last.
extern OrvFile* g_curDoc;
