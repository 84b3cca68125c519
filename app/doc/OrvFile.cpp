#include "app/doc/OrvFile.h"

#include "app/ErrorReport.h"
#include "app/InstanceSlot.h"
#include "app/MessageService.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/doc/AutoSave.h"
#include "app/doc/WorkTimeLog.h"
#include "commands/AreaInputCommands.h"
#include "commands/CommandManager.h"
#include "graphics/BG.h"
#include "graphics/ClipOutline.h"
#include "io/Zng3d.h"
#include "kernel/element_list.h"
#include "kernel/KernelServices.h"
#include "params/KernelMessageServices.h"
#include "platform/folders.h"
#include "platform/replacefile.h"
#include "platform/sharedfile.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ctime>
#include <random>
#include <unistd.h>
#include <utility>

OrvFile* g_curDoc = nullptr;

namespace {

constexpr int kMsgWriteProtectedAsk = 13568;
constexpr int kMsgWriteProtected = 10238;
constexpr int kMsgNoBackup = 10224;
constexpr int kMsgNoRename = 10223;
constexpr int kMsgAskToSave = 61712;
constexpr int kTitleUntitled = 61443;
constexpr int kOperationOpen = 0;
constexpr int kOperationRead = 1;
constexpr int kOperationWrite = 2;
// Status texts 11113 "Sichern 3D ..." and 11159 "Zeichnung laden ...".
constexpr int32_t kTextSaving = 113;
constexpr int32_t kTextLoading = 159;

bool g_firstNewDocument = true;

// The raise and lower of the hold on the autosave's per-command check.
class AutoSaveHoldGuard {
 public:
  explicit AutoSaveHoldGuard(bool active = true) : m_active(active) {
    if (m_active) AutoSaveHold(1);
  }
  ~AutoSaveHoldGuard() {
    if (m_active) AutoSaveHold(-1);
  }
  AutoSaveHoldGuard(const AutoSaveHoldGuard&) = delete;
  AutoSaveHoldGuard& operator=(const AutoSaveHoldGuard&) = delete;

 private:
  bool m_active;
};

// The file's read-only attribute: no write permission for this user, or none
// for anybody (a file made read-only protects it from the superuser too).
bool IsWriteProtected(const std::string& path) { return tirk::platform::IsWriteProtected(path); }

// True when some stream (of this or another process) holds the file, so it
// can neither be opened for writing nor be replaced.
bool IsHeldByAnother(const std::string& path) {
  int error = 0;
  std::FILE* f = tirk::platform::OpenShared(path, "rb+", &error);
  if (!f) return error == EACCES;
  std::fclose(f);
  return false;
}

// Files only: a folder of that name is left alone.
void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

// The letters of a save's spare temporary names.
constexpr char kSpareLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A spare temporary name beside the drawing: "<name>.!!3.xxxxxx".
std::string SpareName(const std::string& path, std::minstd_rand& random) {
  std::string name = ChangeExt(path, ".!!3") + ".";
  for (int i = 0; i < 6; ++i) name += kSpareLetters[random() % (sizeof kSpareLetters - 1)];
  return name;
}

// A copy of the file under a name that did not exist (false with errno
// EEXIST when it did).
bool CopyToNewName(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    errno = error;
    return false;
  }
  tirk::platform::TakePermissions(out, from);
  char buffer[1 << 16];
  bool ok = true;
  for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      ok = w > 0 || (w < 0 && errno == EINTR);
      if (w > 0) done += w;
    }
  }
  ::close(in);
  ok = ::close(out) == 0 && ok;
  if (!ok) ::unlink(to.c_str());
  errno = 0;
  return ok;
}

// The backup is a second name of the drawing as it is (a copy where the file
// system has no links): the drawing keeps its own name until the new one
// replaces it in one step, so a save cut off at any moment leaves the old or
// the new drawing under the name. The second name is made new, under a
// spare name, and then takes the backup's name in one step: what stood
// there (in a shared folder perhaps another user's link) is replaced or,
// when it may not be, left alone and the backup fails; it is never opened.
bool KeepBackup(const std::string& path, const std::string& backup) {
  std::random_device seed;
  std::minstd_rand random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string spare = SpareName(path, random);
    bool made = ::link(path.c_str(), spare.c_str()) == 0;
    if (!made && errno != EEXIST) made = CopyToNewName(path, spare);
    if (!made && errno == EEXIST) continue;
    if (!made) return false;
    if (::rename(spare.c_str(), backup.c_str()) == 0) return true;
    ::unlink(spare.c_str());
    return false;
  }
  return false;
}

// The temporary file of a save beside the drawing: "<name>.!!3", made new.
// What someone else left under that name (a file, a link to another file)
// is neither written nor removed: the save takes a free name next to it.
std::unique_ptr<CadFile> CreateSaveTemporary(const std::string& path, std::string& temp) {
  const std::string name = ChangeExt(path, ".!!3");
  tirk::platform::RemoveStaleOwnFile(name);
  temp = name;
  auto file = std::make_unique<CadFile>(temp, "w+bx");
  std::random_device seed;
  std::minstd_rand random(seed());
  for (int attempt = 0; !file->IsOpen() && file->OpenError() == EEXIST && attempt < 100; ++attempt) {
    temp = SpareName(path, random);
    file = std::make_unique<CadFile>(temp, "w+bx");
  }
  return file;
}

// What killed saves left beside the drawing: "<name>.!!3" and the spare
// names "<name>.!!3.xxxxxx" a save takes when that one is taken. Only files
// of this user that no save still writes go.
void RemoveStaleSaveTemporaries(const std::string& path) {
  const std::string name = ChangeExt(path, ".!!3");
  tirk::platform::RemoveStaleOwnFile(name);
  const std::filesystem::path plain(name);
  const std::string prefix = plain.filename().string() + ".";
  std::error_code error;
  const std::filesystem::path folder = plain.has_parent_path() ? plain.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
    if (entry.find_first_not_of(kSpareLetters, prefix.size()) != std::string::npos) continue;
    tirk::platform::RemoveStaleOwnFile(it->path().string());
  }
}

}  // namespace

void OrvFile::SetFirstNewDocument(bool first) { g_firstNewDocument = first; }

OrvFile::OrvFile(DocumentHost& host, std::unique_ptr<DrawingModel> model) : m_host(host) {
  g_curDoc = this;
  CreateDocParameters(m_params);
  SetCurrentParamTable(&m_params);
  ClipOutlineCreate();
  m_model = model ? std::move(model) : std::make_unique<KernelDrawingModel>();
  m_autoSave = std::make_unique<AutoSave>(*this);
  SetDefaultTitle();
}

OrvFile::~OrvFile() {
  m_autoSave.reset();
  m_model.reset();
  if (GetCurrentParamTable() == &m_params) SetCurrentParamTable(nullptr);
  ReleaseLock();
  if (g_curDoc == this) g_curDoc = nullptr;
  ClipOutlineDelete();
}

void OrvFile::MakeCurrent() {
  g_curDoc = this;
  SetCurrentParamTable(&m_params);
}

void OrvFile::ReleaseLock() { m_lockFile.reset(); }

bool OrvFile::HoldsLockOn(const std::string& path) const {
  std::error_code ec;
  return m_lockFile && std::filesystem::equivalent(m_lockFile->Path(), path, ec);
}

void OrvFile::RestartCommand(int32_t id) {
  if (id != 0 && m_host.HasActiveView()) m_host.SendCommandToView(id);
}

int32_t OrvFile::TakeRunningCommand() {
  const int32_t running = m_host.GetCurrentCommandId();
  const int32_t ended = std::exchange(m_endedCommand, 0);
  return running != 0 ? running : ended;
}

void OrvFile::SetPathName(const std::string& path, bool addToRecent) {
  m_pathName = path;
  m_title = std::string(FileNamePart(path));
  if (addToRecent) m_host.AddRecentFile(path);
}

void OrvFile::SetDefaultTitle() { m_title = tirk::res::Text(kTitleUntitled); }

void OrvFile::DeleteContents() {
  // ResetAreaFillCache: the filled-area polygons of the old drawing go.
  Services().RESFLBILD();
  ClipOutlineClear();
  // The room an area command chose for deductions was one of these elements.
  ForgetAreaCommandState();
  CurrentBackground().Reset();
  ResetAllParameters(m_params);
  m_model->Reset(0);
}

bool OrvFile::OnNewDocument() {
  AutoSaveHoldGuard hold;
  const int32_t command = TakeRunningCommand();
  WriteWorkTimeLog(m_pathName, m_workStart, std::time(nullptr));
  DeleteContents();
  m_pathName.clear();
  SetDefaultTitle();
  m_modified = 0;
  m_host.ClearScene();
  ReleaseLock();
  m_openMode = kReadWrite;
  MakeCurrent();
  LoadPrototype();
  m_host.DrawingReplaced(true);
  m_workStart = std::time(nullptr);
  RestartCommand(command);
  return true;
}

void OrvFile::LoadPrototype() {
  std::string path = IniGetPrototypeFile();
  // Without a prototype file there is nothing to choose from: the new
  // drawing starts from the built-in defaults.
  if (!g_firstNewDocument && !FileExists(path)) path.clear();
  if (!g_firstNewDocument && !path.empty()) {
    std::string folder, name;
    SplitFolderName(path, &folder, &name);
    path = m_host.PromptPrototype(folder, name);
  }
  if (!path.empty()) InsertPrototype(path, !g_firstNewDocument);
  if (!g_firstNewDocument) m_autoSave->Reset();
  g_firstNewDocument = false;
}

void OrvFile::InsertPrototype(const std::string& path, bool show) {
  ClearPendingError();
  CadFile file(path, "rb");
  if (!file.IsOpen()) {
    SetPendingError(kMsgFileOpen, file.OpenError(), path);
  } else {
    m_host.WaitCursor(true);
    try {
      m_model->LoadDrawing3d(file, 1);
      m_host.WaitCursor(false);
    } catch (const BinFile::Error& e) {
      // No half-read prototype stays in the drawing.
      DeleteContents();
      m_host.WaitCursor(false);
      SetPendingError(kMsgFileRead, e.code, path);
    }
  }
  if (show)
    ShowPendingError(nullptr);
  else
    ClearPendingError();
}

bool OrvFile::OnOpenDocument(const std::string& path) {
  const bool reload = m_reloading != 0;
  AutoSaveHoldGuard hold(!reload);
  int32_t command = 0;
  bool readWrite = true;
  bool result = false;
  m_drawingLost = false;
  const int32_t previousMode = m_openMode;
  m_openMode = kReadWrite;
  if (!reload) {
    WriteWorkTimeLog(m_pathName, m_workStart, std::time(nullptr));
    command = TakeRunningCommand();
    m_host.ClearScene();
    bool ask = false;
    if (!IsFileExt(path, ".3D")) {
      readWrite = false;
      m_openMode = kOtherFile;
    } else if (!FileExists(path)) {
      // The open below fails and says why.
    } else if (IsWriteProtected(path) || (!HoldsLockOn(path) && IsHeldByAnother(path))) {
      ask = true;
    }
    if (ask) {
      if (!AskYesNoId(nullptr, true, kMsgWriteProtectedAsk, path.c_str())) {
        RestartCommand(command);
        return false;
      }
      readWrite = false;
      m_openMode = kWriteProtected;
    }
  }
  const std::string lockedPath = m_lockFile ? m_lockFile->Path().string() : std::string();
  ReleaseLock();
  // A failed read is reported once the file is closed: while the box is
  // shown, others may read it.
  std::optional<BinFile::Error> readError;
  {
    CadFile file(path, readWrite ? "rb+" : "rb");
    if (!file.IsOpen()) {
      ShowFileSysError(kOperationOpen, path, file.OpenError(), 0);
      // The drawing open before stays, and so do its mode and lock.
      if (!reload) m_openMode = previousMode;
      if (!reload && !lockedPath.empty()) {
        auto lock = std::make_unique<BinFile>(lockedPath, "rb", 0);
        if (lock->IsOpen()) m_lockFile = std::move(lock);
      }
    } else {
      KeptDrawing kept;
      if (!reload) {
        kept = KeepDrawing();
        kept.lockedPath = lockedPath;
        kept.openMode = previousMode;
      }
      DeleteContents();
      SetPathName(path, false);
      m_host.WaitCursor(true);
      CADMESSAGE(kTextLoading);
      try {
        m_model->LoadDrawing3d(file, 0);
        m_host.WaitCursor(false);
        CADMESSAGE(0);
        result = true;
      } catch (const BinFile::Error& e) {
        CADMESSAGE(0);
        // The half-read drawing goes and the drawing open before comes back;
        // where it could not be kept, it is gone too and the drawing left
        // empty counts as changed.
        m_modified = 1;
        DeleteContents();
        m_drawingLost = !RestoreDrawing(kept);
        if (!m_drawingLost) m_host.DrawingReplaced(false);
        m_host.WaitCursor(false);
        readError = e;
      }
      if (!kept.file.empty()) RemoveFile(kept.file);
    }
  }
  if (readError) ReportFileError(kOperationRead, path, readError->code, readError->offset, readError->value);
  if (result) {
    SetPathName(path, true);
    if (!IsFileExt(path, ".___")) SetPfad(kPfadZ3D, GetFolderOf(path));
    if (m_openMode == kReadWrite) {
      auto lock = std::make_unique<BinFile>(path, "rb", 0);
      if (lock->IsOpen()) m_lockFile = std::move(lock);
    }
    MakeCurrent();
    m_host.DrawingReplaced(false);
    if (!reload) {
      // What a save killed half-way left beside the drawing.
      if (IsFileExt(path, ".3D")) RemoveStaleSaveTemporaries(path);
      // A save's read-back keeps the autosave's interval and file.
      m_autoSave->Reset();
      m_workStart = std::time(nullptr);
      m_host.ClearScene();
    }
    m_modified = 0;
    // Pictures the drawing's textures name but this computer lacks; maps
    // given the name of a picture found leave the drawing changed.
    if (!reload && CheckReadTextures(GETOBJLIS(), 0) > 0) m_modified = 1;
    // Placements whose symbol the drawing lacks are kept; told on opening,
    // not again at a save's read-back.
    if (reload)
      TakeMissingSymbolsOfRead();
    else
      TellMissingSymbolsOfRead();
  }
  if (!reload) RestartCommand(command);
  return result;
}

OrvFile::KeptDrawing OrvFile::KeepDrawing() {
  KeptDrawing kept;
  kept.pathName = m_pathName;
  kept.title = m_title;
  kept.modified = m_modified;
  kept.openMode = m_openMode;
  // A new drawing nobody changed yet is its prototype again.
  kept.fromPrototype = m_pathName.empty() && m_modified == 0;
  if (kept.fromPrototype) return kept;
  const std::string folder = tirk::platform::PrivateTempFolder();
  if (folder.empty()) return kept;
  const int slot = GetInstanceSlot() < 0 ? 0 : GetInstanceSlot();
  const std::string file = folder + "/_OPEN3D" + std::to_string(slot) + ".tmp";
  if (!WriteDrawing(file, true)) {
    RemoveFile(file);
    return kept;
  }
  kept.file = file;
  return kept;
}

bool OrvFile::RestoreDrawing(const KeptDrawing& kept) {
  if (kept.fromPrototype) {
    const std::string prototype = IniGetPrototypeFile();
    if (FileExists(prototype)) InsertPrototype(prototype, false);
  } else {
    if (kept.file.empty()) return false;
    CadFile file(kept.file, "rb");
    if (!file.IsOpen()) return false;
    try {
      m_model->LoadDrawing3d(file, 0);
    } catch (const BinFile::Error&) {
      DeleteContents();
      return false;
    }
  }
  m_pathName = kept.pathName;
  m_title = kept.title;
  m_modified = kept.modified;
  m_openMode = kept.openMode;
  if (!kept.lockedPath.empty()) {
    auto lock = std::make_unique<BinFile>(kept.lockedPath, "rb", 0);
    if (lock->IsOpen()) m_lockFile = std::move(lock);
  }
  return true;
}

bool OrvFile::WriteDrawing(const std::string& path, bool quiet) {
  CadFile file(path, "w+b");
  if (!file.IsOpen()) {
    if (!quiet) ShowFileSysError(kOperationOpen, path, file.OpenError(), 0);
    return false;
  }
  return WriteDrawing(file, path, quiet);
}

bool OrvFile::WriteDrawing(CadFile& file, const std::string& path, bool quiet) {
  m_host.WaitCursor(true);
  try {
    m_model->SaveDrawing3d(file);
    // What is still buffered fails here, not unseen at the close; a copy
    // kept aside for a moment need not reach the disk.
    file.Flush(!quiet);
    m_host.WaitCursor(false);
    return true;
  } catch (const BinFile::Error& e) {
    m_host.WaitCursor(false);
    if (!quiet) ReportFileError(kOperationWrite, path, e.code, e.offset, e.value);
    return false;
  }
}

bool OrvFile::OnSaveDocument(const std::string& path) {
  AutoSaveHoldGuard hold;
  const int32_t command = m_host.GetCurrentCommandId();
  bool result = false;
  if (FileExists(path) && IsWriteProtected(path)) {
    SetPendingError(kMsgWriteProtected, 0, path);
  } else {
    const int32_t mode = ParInt(kParRenderMode);
    std::string temp;
    bool written = false;
    if (std::unique_ptr<CadFile> file = CreateSaveTemporary(path, temp); !file->IsOpen()) {
      // The message names the drawing the user saves, not the file the
      // save would have written first.
      ShowFileSysError(kOperationOpen, path, file->OpenError(), 0);
    } else {
      // The drawing keeps who may read it: the new file takes the old one's permissions.
      tirk::platform::TakePermissions(file->Descriptor(), path);
      CADMESSAGE(kTextSaving);
      // A write error, too, names the drawing: the temporary file beside it
      // is gone when the message is read.
      written = WriteDrawing(*file, path);
      CADMESSAGE(0);
      file.reset();
      if (!written) RemoveFile(temp);
    }
    if (written) {
      const std::string backup = ChangeExt(path, ".S3D");
      ReleaseLock();
      // A drawing another copy holds open cannot be replaced.
      if (FileExists(path) && (IsHeldByAnother(path) || !KeepBackup(path, backup))) {
        SetPendingError(kMsgNoBackup, 0, backup);
        RemoveFile(temp);
      } else if (std::rename(temp.c_str(), path.c_str()) != 0) {
        SetPendingError(kMsgNoRename, 0, temp);
        RemoveFile(temp);
      } else {
        tirk::platform::SyncFolderOf(path);
        result = true;
        if (!m_host.IsFrameClosing()) {
          m_reloading = 1;
          DeleteContents();
          result = OnOpenDocument(path);
          m_reloading = 0;
          if (result) {
            SetRenderModeParams(mode);
          } else {
            m_pathName.clear();
            SetDefaultTitle();
            m_host.RedrawView();
          }
        }
        m_modified = 0;
        if (m_sendAfterSave && result) m_host.SendFileByMail(path, 2);
      }
    }
  }
  if (GetPendingErrorId() != 0) ShowPendingError(nullptr);
  if (!m_host.IsFrameClosing()) RestartCommand(command);
  return result;
}

bool OrvFile::DoFileSave() {
  // A missing file and an unnamed drawing count as write-protected.
  const bool writable = !m_pathName.empty() && FileExists(m_pathName) && !IsWriteProtected(m_pathName);
  if (m_openMode != kReadWrite || !writable) return DoSave({}, true);
  return DoSave(m_pathName, true);
}

bool OrvFile::OnFileSaveAndSend() {
  m_sendAfterSave = 1;
  const bool saved = DoFileSave();
  m_sendAfterSave = 0;
  return saved;
}

bool OrvFile::DoSave(const std::string& path, bool replace) {
  std::string name = path;
  if (name.empty()) {
    name = m_pathName;
    if (m_openMode == kOtherFile) {
      name = ChangeExt(name, ".3D");
    } else if (replace && name.empty()) {
      std::string title = m_title.substr(0, m_title.find_first_of(":/\\"));
      const std::string folder = GetDrawingFolder();
      name = (folder.empty() ? title : folder + "/" + title) + ".3d";
    }
    name = m_host.PromptSaveName(name);
    if (name.empty()) return false;
  }
  m_host.WaitCursor(true);
  const bool saved = OnSaveDocument(name);
  m_host.WaitCursor(false);
  if (!saved) return false;
  if (replace) SetPathName(name, true);
  return true;
}

void OrvFile::OnCloseDocument() {
  AutoSaveHoldGuard hold;
  WriteWorkTimeLog(m_pathName, m_workStart, std::time(nullptr));
  TakeRunningCommand();
  DeleteContents();
  m_modified = 0;
  ReleaseLock();
}

bool OrvFile::SaveCopyTo(const std::string& path) { return WriteDrawing(path); }

bool OrvFile::SaveModified() {
  // The running input ends first, as it ends for another command: what it
  // holds (a dimension chain up to its last point, the points inserted into
  // a dimension) goes into the drawing, and the question knows of it. The
  // command starts again with the drawing that follows, or at once when
  // the drawing stays.
  const int32_t running = m_host.GetCurrentCommandId();
  if (running != 0) m_endedCommand = running;
  if (!IsModified()) return true;
  const std::string name = m_pathName.empty() ? m_title : m_pathName;
  bool go = false;
  switch (AskYesNoCancelId(kBoxYes, kMsgAskToSave, name.c_str())) {
    case kBoxYes:
      go = DoFileSave();
      break;
    case kBoxNo:
      go = true;
      break;
    default:
      break;
  }
  if (!go) RestartCommand(std::exchange(m_endedCommand, 0));
  return go;
}

bool OrvFile::FileNew() { return SaveModified() && OnNewDocument(); }

bool OrvFile::FileOpen(const std::string& path) {
  if (!SaveModified()) return false;
  if (OnOpenDocument(path)) return true;
  if (m_drawingLost) {
    // The drawing before is gone: an empty new one takes its place.
    SetDefaultTitle();
    OnNewDocument();
  }
  return false;
}

bool OrvFile::FileClose() {
  if (!SaveModified()) return false;
  OnCloseDocument();
  return true;
}

void OrvFile::RepostCurrentCommand() {
  AutoSaveHoldGuard hold;
  const int32_t command = m_host.GetCurrentCommandId();
  if (command != 0 && m_host.HasActiveView()) m_host.PostCommandToView(command);
}
