#include "app/PathHelpers.h"

#include "app/ErrorReport.h"
#include "resources/StringTable.h"

#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

namespace {
constexpr int kMsgConfirmOverwrite = 13489;
}  // namespace

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ConfirmOverwrite(void* owner, const std::string& path) {
  if (!FileExists(path)) return true;
  return AskYesNoId(owner, false, kMsgConfirmOverwrite, path.c_str()) == 1;
}

std::string GetFolderOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

void SplitFolderName(std::string_view path, std::string* folder, std::string* name) {
  if (folder) *folder = GetFolderOf(path);
  if (name) *name = std::string(FileNamePart(path));
}

std::size_t StripBackslash(std::string& path) {
  std::size_t before = path.size();
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return before;
}

std::string_view FileNamePart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ExtensionOf(std::string_view path) {
  std::string_view name = FileNamePart(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string WithDefaultExt(std::string_view path, std::string_view ext) {
  std::string out(path);
  if (ext.empty() || !ExtensionOf(path).empty()) return out;
  if (ext.front() != '.') out += '.';
  return out += ext;
}

std::string ChangeExt(std::string_view path, std::string_view ext) {
  std::string_view ext0 = ExtensionOf(path);
  std::string out(path.substr(0, path.size() - ext0.size()));
  if (!ext.empty() && ext.front() != '.') out += '.';
  out += ext;
  return out;
}

bool IsFileExt(std::string_view path, std::string_view ext) {
  std::string want;
  if (!ext.empty() && ext.front() != '.') want = ".";
  want += ext;
  return EqualNoCaseAscii(ExtensionOf(path), want);
}

bool IsFileExt(std::string_view path, int extTextId) { return IsFileExt(path, tirk::res::Text(extTextId)); }

std::string& AppendPathPart(std::string& path, std::string_view part) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += part;
  return path;
}

std::string JoinPath(std::string_view folder, std::string_view name, std::string_view ext) {
  if (folder.empty() || name.empty()) return {};
  std::string out(folder);
  out += '/';
  out += name;
  if (!ext.empty() && !IsFileExt(name, ext)) {
    if (ext.front() != '.') out += '.';
    out += ext;
  }
  return out;
}

std::string MakePath(std::string_view folder, std::string_view name, std::string_view ext) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  if (!ext.empty() && ext.front() != '.') out += '.';
  out += ext;
  return out;
}

std::string NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  if (out.size() >= 2 && out[1] == ':' && std::isalpha(static_cast<unsigned char>(out[0]))) {
    out.erase(0, 2);
    if (out.empty() || out.front() != '/') out.insert(out.begin(), '/');
  }
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return {};
  std::string exact = folder + "/" + std::string(name);
  if (FileExists(exact)) return exact;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (dirent* e = ::readdir(dir)) {
    if (EqualNoCaseAscii(e->d_name, name)) {
      found = folder + "/" + e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}
