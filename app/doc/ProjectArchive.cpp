#include "app/doc/ProjectArchive.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/MessageService.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/MissingFile.h"
#include "app/doc/OrvFile.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "resources/StringTable.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kMsgCancelled = 10327;
constexpr int kMsgNoFolder = 10325;
constexpr int kMsgCopyFailed = 10326;
constexpr int kMsgOpenFailed = 10091;
constexpr int kTitle = 13628;
constexpr int kFilter = 13629;
constexpr int kAskNotEmpty = 13630;
constexpr int kDone = 13631;
constexpr int kPfadMap = 45;

ArchiveCollector& Collector() {
  static ArchiveCollector collector;
  return collector;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string WithoutExtension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool FolderIsEmpty(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::directory_iterator(folder, ec) == std::filesystem::directory_iterator();
}

// A new file of the bytes under a name made for it beside target, renamed
// over target: whatever stands at target (a link planted in the folder
// among it) is replaced, never written through. 0, or the errno of the
// failure (nothing is left behind then).
int WriteBeside(const std::string& target, int (*fill)(int fd, const void* context), const void* context) {
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno != 0 ? errno : EIO;
  tirk::platform::TakePermissions(fd, "");
  int error = fill(fd, context);
  if (::close(fd) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno != 0 ? errno : EIO;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

int WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return errno != 0 ? errno : EIO;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return 0;
}

int FillFromFile(int fd, const void* context) {
  return tirk::platform::CopyBytesInto(fd, *static_cast<const std::string*>(context));
}

int FillFromBytes(int fd, const void* context) {
  const std::string& bytes = *static_cast<const std::string*>(context);
  return WriteAll(fd, bytes.data(), bytes.size());
}

void Put(std::string& out, const std::u16string& text) {
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
}

}  // namespace

void SetArchiveCollector(ArchiveCollector collector) { Collector() = std::move(collector); }

std::string ArchiveDrawingName(const std::string& drawingPath) {
  std::string name;
  SplitPath(drawingPath, nullptr, &name);
  name = WithoutExtension(name) + ".3D";
  std::replace(name.begin(), name.end(), '=', '_');
  return name;
}

void ArchiveProject(OrvFile& document) {
  ClearPendingError();
  bool ok = !document.IsModified() && !document.PathName().empty() ? true : document.DoFileSave();
  SetPendingError(kMsgCancelled, 0);
  std::string archive;
  if (ok) {
    std::string folder, file;
    SplitPath(document.PathName(), &folder, &file);
    FileDialogRequest request;
    request.type = 0;
    request.title = tirk::res::Text(kTitle);
    request.filter = tirk::res::Text(kFilter);
    request.filterIndex = 1;
    request.defaultExt = "txt";
    request.folder = folder;
    request.fileName = WithoutExtension(file) + ".txt";
    ok = RunFileDialog(request) != 0;
    if (ok) {
      const std::string name = WithoutExtension(request.fileName);
      std::string chosen = request.folder, parent, last;
      SplitPath(chosen, &parent, &last);
      // Choosing X.txt inside a folder X archives into X, not X/X.
      if (SameIgnoringCase(last, name)) chosen = parent;
      archive = chosen + "/" + name;
      std::error_code ec;
      std::filesystem::create_directory(archive, ec);
      if (!FolderExists(archive)) {
        SetPendingError(kMsgNoFolder, 0, archive);
        ok = false;
      }
      archive += "/";
    }
  }
  if (ok && !FolderIsEmpty(archive)) ok = AskYesNoId(nullptr, false, kAskNotEmpty, archive.c_str()) == 1;

  std::map<std::string, std::string> files;
  if (ok) {
    files[document.PathName()] = ArchiveDrawingName(document.PathName());
    if (Collector()) Collector()(files);
  }
  for (auto it = files.begin(); ok && it != files.end(); ++it) {
    std::string source = it->first;
    if (!FileExists(source)) RelocateMissingFile(source, "");
    const std::string destination = archive + it->second;
    if (SameIgnoringCase(source, destination)) continue;
    if (const int error = WriteBeside(destination, &FillFromFile, &source); error != 0) {
      SetPendingError(kMsgCopyFailed, error, source + " -->\n" + destination);
      ok = false;
    }
  }
  if (ok) {
    std::string name;
    SplitPath(document.PathName(), nullptr, &name);
    const std::string contents = archive + WithoutExtension(name) + ".txt";
    const std::size_t mapLength = GetPfad(kPfadMap).size();
    std::string bytes = "\xFF\xFE";
    Put(bytes, u"[CONTENTS]\r\n");
    for (const auto& [source, target] : files) {
      std::string key = source;
      if (key.size() >= 4 && SameIgnoringCase(key.substr(key.size() - 4), ".map"))
        key.erase(0, std::min(mapLength, key.size()));
      Put(bytes, tirk::platform::Utf8ToUtf16(key + "=" + target));
      Put(bytes, u"\r\n");
    }
    // Written beside and moved into place: a failed write leaves no half file.
    if (WriteBeside(contents, &FillFromBytes, &bytes) != 0) {
      SetPendingError(kMsgOpenFailed, 0, contents);
    } else {
      std::string done(tirk::res::Text(kDone));
      const std::size_t at = done.find("%1");
      if (at != std::string::npos) done.replace(at, 2, document.PathName());
      BoxRequest box;
      box.kind = BoxKind::Notice;
      box.text = done;
      box.caption = MessageCaption();
      if (MessageService* service = GetMessageService()) service->ShowBox(box);
      ClearPendingError();
    }
  }
  ShowPendingError(nullptr);
}
