#include "app/doc/ProjectArchive.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/MessageService.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/MissingFile.h"
#include "app/doc/OrvFile.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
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
  if (ok && !FolderIsEmpty(archive)) ok = AskYesNoId(nullptr, false, kAskNotEmpty, archive.c_str()) == kBoxYes;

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
    std::error_code ec;
    std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      SetPendingError(kMsgCopyFailed, ec.value() != 0 ? ec.value() : ENOENT, source + " -->\n" + destination);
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
    const std::string temporary = contents + ".neu";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const bool written = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    out.close();
    std::error_code ec;
    if (!written || (std::filesystem::rename(temporary, contents, ec), ec)) {
      std::filesystem::remove(temporary, ec);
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
