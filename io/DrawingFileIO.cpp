#include "io/DrawingFileIO.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ErrorReport.h"
#include "io/DrawingTables.h"
#include "io/NamedViews.h"
#include "io/Zng3d.h"
#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/point_file.h"
#include "kernel/startup.h"
#include "kernel/view_store.h"
#include "model/ALayerBuendel.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/ALayerTabelle.h"
#include "model/PointFileTexts.h"
#include "model/StoreyTables.h"
#include "platform/folders.h"
#include "platform/replacefile.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/ZngDescriptor.h"

namespace {

constexpr int32_t kMsgRead = -10092;
constexpr int32_t kMsgWrite = -10090;

// A fresh file made from the template (ending in XXXXXX) without following
// links, mode 0600; the path it got, or empty with errno set.
std::filesystem::path MakeUniqueFile(const std::filesystem::path& pattern) {
  std::string name = pattern.string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

// Runs the drawing-file operation on the file opened in the mode; its
// failure (an error without a code is the operation's own message).
template <typename Operation>
DrawingFileResult OnFile(const std::filesystem::path& path, const char* mode, int32_t failure, Operation operation) {
  DrawingFileResult r;
  CadFile file(path, mode);
  if (!file.IsOpen()) {
    r.code = file.OpenError() ? file.OpenError() : EIO;
    return r;
  }
  try {
    operation(file);
  } catch (const BinFile::Error& e) {
    r = {e.code ? e.code : failure, e.offset, e.value};
  }
  return r;
}

// The whole document, flushed to the disk.
DrawingFileResult WriteTo(const std::filesystem::path& path) {
  return OnFile(path, "wb", kMsgWrite, [](CadFile& file) {
    SaveDrawing3d(&file);
    file.Flush(true);
  });
}

DrawingFileResult ReadFrom(const std::filesystem::path& path) {
  return OnFile(path, "rb", kMsgRead, [](CadFile& file) { LoadDrawing3d(&file, 0); });
}

// The new file takes the old one's permissions, else the usual ones.
void TakeOldPermissions(const std::filesystem::path& temp, const std::filesystem::path& path) {
  if (const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
    tirk::platform::TakePermissions(fd, path.string());
    ::close(fd);
  }
}

class RemoveOnExit {
 public:
  explicit RemoveOnExit(std::filesystem::path path) : m_path(std::move(path)) {}
  ~RemoveOnExit() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove(m_path, ec);
  }
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;
  void Keep() { m_path.clear(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace

void ResetDrawingDocument() {
  INITZNGDATEN(0);
  EMNAMENINIT();
  RESZNGLIS();
  GetBiblist().Reset();
  ResetSymbolNumbers();
  g_LayerTable.Reset();
  g_LayerBundles.Clear();
  ResetStoreyTables();
  GetDrawingTables().Reset();
  RESANSDAT();
}

DrawingFileResult SaveDrawingFile(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::filesystem::path temp = MakeUniqueFile(folder / (path.filename().string() + ".~XXXXXX"));
  if (temp.empty()) return {errno ? errno : EIO, 0, 0};
  RemoveOnExit cleanup(temp);
  DrawingFileResult r = WriteTo(temp);
  if (!r) return r;
  TakeOldPermissions(temp, path);
  if (::rename(temp.c_str(), path.c_str()) != 0) return {errno ? errno : EIO, 0, 0};
  cleanup.Keep();
  // The rename itself reaches the disk with its folder.
  tirk::platform::SyncFolderOf(path.string());
  return r;
}

DrawingFileResult ReadDrawingFile(const std::filesystem::path& path) { return ReadFrom(path); }

DrawingFileResult OpenDrawingFile(const std::filesystem::path& path) {
  // The current document, kept while the new one is read.
  const std::string folder = tirk::platform::PrivateTempFolder();
  if (folder.empty()) return {EACCES, 0, 0};
  const std::filesystem::path snapshot = MakeUniqueFile(folder + "/open-XXXXXX");
  if (snapshot.empty()) return {errno ? errno : EIO, 0, 0};
  RemoveOnExit cleanup(snapshot);
  DrawingFileResult kept = WriteTo(snapshot);
  if (!kept) return kept;
  // The current view as it stands (its stored record may be older).
  const KernelView view = CALLG.view;
  ResetDrawingDocument();
  const DrawingFileResult r = ReadDrawingFile(path);
  if (!r) {
    ResetDrawingDocument();
    ReadFrom(snapshot);
    CALLG.view = view;
  }
  return r;
}

namespace {

constexpr int32_t kMsgOpenFailed = 10091;
constexpr int32_t kMsgWriteFailed = 10090;

// Writes a new file beside the path through write (its result, 0 when
// written) and flushes it; the file takes the path's place only then. 0,
// write's failure, 10090 when the flush or the rename failed, 10091 when no
// file could be made there.
template <typename Write>
int32_t WriteInPlaceOf(const std::filesystem::path& path, Write write) {
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path.string())) return kMsgOpenFailed;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::filesystem::path temp = MakeUniqueFile(folder / (path.filename().string() + ".~XXXXXX"));
  if (temp.empty()) return kMsgOpenFailed;
  RemoveOnExit cleanup(temp);
  int32_t result = 0;
  {
    CadFile file(temp, "wb");
    if (!file.IsOpen()) return kMsgOpenFailed;
    result = write(file);
    if (result == 0) {
      try {
        file.Flush(true);
      } catch (const BinFile::Error&) {
        result = kMsgWriteFailed;
      }
    }
  }
  if (result != 0) return result;
  TakeOldPermissions(temp, path);
  if (::rename(temp.c_str(), path.c_str()) != 0) return kMsgWriteFailed;
  cleanup.Keep();
  return 0;
}

}  // namespace

int32_t WriteBlockFile(const std::filesystem::path& path, int32_t list, const double box1[6], const double box2[6]) {
  return WriteInPlaceOf(path, [&](CadFile& file) {
    Zng3d writer(&file);
    return writer.WriteBlock(list, box1, box2);
  });
}

int32_t WritePointFile(const std::filesystem::path& path, int32_t bodies, int32_t texts) {
  constexpr int32_t kMsgNothing = 10006;
  if (bodies <= 0 && texts <= 0) return kMsgNothing;
  return WriteInPlaceOf(path, [&](CadFile& file) {
    const int32_t handle = CadFileAttach(&file);
    int32_t result = 0;
    SICHPKTDATEI(handle, bodies, result);
    if (result == 0) WritePointFileTexts(handle, texts, result);
    CadFileDetach(handle);
    return result == 0 ? 0 : kMsgWriteFailed;
  });
}

int32_t InsertDrawingFile(const std::filesystem::path& path, double x, double y, double z,
                          DrawingFileResult& failure) {
  int32_t result = 0;
  int32_t value = 0;
  failure = OnFile(path, "rb", kMsgRead, [&](CadFile& file) {
    Zng3d reader(&file);
    result = reader.InsertDrawing(x, y, z);
    value = reader.errorValue;
  });
  if (!failure) return -1;
  if (result < 0) {
    failure = {result, 0, value};
    return -1;
  }
  return result;
}

void ReportDrawingFileResult(int operation, const std::filesystem::path& path, const DrawingFileResult& result) {
  if (result) return;
  ReportFileError(operation, path.string(), result.code, result.offset, result.value);
}

namespace {

// The installed line-type services, but every number written as it is: two
// lists compared by their form are alike only when their elements have the
// same line types of the document, whatever a read under way maps.
class LineTypesAsTheyAre final : public LineTypeServices {
 public:
  LineTypesAsTheyAre() : m_installed(SetLineTypeServices(this)) {}
  ~LineTypesAsTheyAre() override { SetLineTypeServices(m_installed); }
  LineTypesAsTheyAre(const LineTypesAsTheyAre&) = delete;
  LineTypesAsTheyAre& operator=(const LineTypesAsTheyAre&) = delete;

  int32_t LTYPMAP(const int32_t& number) override { return number; }
  void LTYPUSED(const int32_t& number) override { m_installed->LTYPUSED(number); }
  int32_t LTypIsUsed(const int32_t& number) override { return m_installed->LTypIsUsed(number); }
  void LTypTableReset() override { m_installed->LTypTableReset(); }
  void LTypTableSetMap(int32_t number, int32_t value) override { m_installed->LTypTableSetMap(number, value); }
  void LTYPNUMBER(const int32_t& mode) override { m_installed->LTYPNUMBER(mode); }
  void MarkForWrite(int32_t list, int32_t whole) override { m_installed->MarkForWrite(list, whole); }
  void LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode) override { m_installed->LTYPWRITE(file, error, mode); }
  void LTypTableRead(CadFile* file, int32_t tag, int32_t& error) override {
    m_installed->LTypTableRead(file, tag, error);
  }
  void LTypTableMerge(CadFile* file, int32_t tag, int32_t& error) override {
    m_installed->LTypTableMerge(file, tag, error);
  }
  void LTYPRELOAD() override { m_installed->LTYPRELOAD(); }
  void LTypTableInit() override { m_installed->LTypTableInit(); }
  int32_t GetLinienMusterCount() override { return m_installed->GetLinienMusterCount(); }
  std::u16string LTypGetName(int32_t number) override { return m_installed->LTypGetName(number); }
  int32_t TableCheckpoint() override { return m_installed->TableCheckpoint(); }
  void TableRestore(int32_t count) override { m_installed->TableRestore(count); }

 private:
  LineTypeServices* const m_installed;
};

}  // namespace

std::string ElementListFileForm(int32_t list) {
  // Written into memory: the form is compared, never kept.
  const int fd = ::memfd_create("form", MFD_CLOEXEC);
  if (fd < 0) return {};
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closing{fd};
  {
    CadFile file("/proc/self/fd/" + std::to_string(fd), "wb");
    if (!file.IsOpen()) return {};
    file.SetFormat(1, Zng3d::kVersion);
    const int32_t handle = CadFileAttach(&file);
    const int32_t previous = CDATEI.file;
    CDATEI.file = handle;
    // The layers by their numbers in the document, not through the layer
    // map of a reader that is still open.
    Zng3d* const reader = Zng3d::current;
    Zng3d::current = nullptr;
    // Records and points numbered from 1, as a symbol's lists are written.
    BeginKernelDataWrite();
    // Line types by the document's numbers, fonts by their names.
    const LineTypesAsTheyAre lineTypes;
    const FontNumbersByName fonts;
    bool written = false;
    try {
      written = SICHKERNDATEN(list) == 0;
      file.Flush();
    } catch (const BinFile::Error&) {
      written = false;
    }
    Zng3d::current = reader;
    CDATEI.file = previous;
    CadFileDetach(handle);
    if (!written) return {};
  }
  std::string form;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0) return {};
    if (n == 0) break;
    form.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return form;
}
