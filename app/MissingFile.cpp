#include "app/MissingFile.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "platform/profile.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kPfadMap = 45;
constexpr std::size_t kMaxValueChars = 259;

std::function<std::string()>& ReferenceSource() {
  static std::function<std::string()> source;
  return source;
}

bool HasMapExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".map";
}

// A name from the list: relative, with no step out of the folder.
bool StaysInside(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = name.find('/', from);
    const std::string part = name.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (part == "..") return false;
    if (at == std::string::npos) return true;
    from = at + 1;
  }
}

}  // namespace

void SetMissingFileReferenceSource(std::function<std::string()> source) { ReferenceSource() = std::move(source); }

std::string CurrentDrawingPath() { return ReferenceSource() ? ReferenceSource()() : std::string(); }

void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  const std::size_t slash = path.find_last_of('/');
  if (folder) *folder = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  if (name) *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

void RelocateMissingFile(std::string& path, std::string reference) {
  if (path.empty() || FileExists(path)) return;
  if (reference.empty() && ReferenceSource()) reference = ReferenceSource()();
  if (reference.empty()) return;
  std::string key = path;
  if (HasMapExtension(key)) key.erase(0, std::min(key.size(), GetPfad(kPfadMap).size()));
  std::string folder, referenceName;
  SplitPath(reference, &folder, &referenceName);
  const std::size_t dot = referenceName.find_last_of('.');
  const std::string list =
      folder + "/" + (dot == std::string::npos ? referenceName : referenceName.substr(0, dot)) + ".txt";
  std::string name;
  if (FileExists(list)) {
    name = tirk::platform::ProfileGetString(list, "CONTENTS", key, "");
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() > kMaxValueChars) name.resize(kMaxValueChars);
    if (!StaysInside(name)) name.clear();
  }
  if (name.empty()) SplitPath(key, nullptr, &name);
  if (name.empty() || folder.empty()) return;
  const std::string candidate = folder + "/" + name;
  if (FileExists(candidate)) path = candidate;
}
