#include "model/attributes/BlockAttrFile.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <memory>

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/TextConv.h"
#include "model/attributes/BlockAttrTable.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"

namespace {

constexpr std::size_t kTextMax = BlockAttrDef::kTextUnits - 1;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

std::u16string Trimmed(std::u16string text) {
  std::size_t a = 0, b = text.size();
  while (a < b && IsBlank(text[a])) ++a;
  while (b > a && IsBlank(text[b - 1])) --b;
  text = text.substr(a, b - a);
  if (text.size() > kTextMax) text.resize(kTextMax);
  return text;
}

// One keyed line: its first two characters (the key) dropped, the rest
// trimmed; empty at the end of the file.
std::u16string KeyedLine(std::FILE* file) {
  std::u16string line;
  if (ReadAnsiLine(file, line) == 0) return {};
  return Trimmed(line.size() > 2 ? line.substr(2) : std::u16string());
}

}  // namespace

int32_t ReadBlockAttrFile(const std::u16string& path) {
  const std::string name = tirk::platform::Utf16ToUtf8(path);
  File file(std::fopen(name.c_str(), "rb"));
  if (!file) {
    BlockAttrSetCount(-1);
    return 0;
  }
  // Other writers wait while the file is read.
  ::flock(::fileno(file.get()), LOCK_SH);
  std::u16string header;
  if (ReadAnsiLine(file.get(), header) == 0 || Trimmed(header).empty()) {
    BlockAttrSetCount(-1);
    return 0;
  }
  int32_t n = 0;
  while (n < kBlockAttrMax) {
    const std::u16string attrName = KeyedLine(file.get());
    if (attrName.empty()) break;
    const std::u16string prompt = KeyedLine(file.get());
    if (prompt.empty()) break;
    const std::u16string value = KeyedLine(file.get());
    std::u16string closing;
    ReadAnsiLine(file.get(), closing);
    BlockAttrDef& def = BlockAttrRecord(n);
    def.SetName(attrName);
    def.SetPrompt(prompt);
    def.SetValue(value);
    def.flags = 0;
    def.textObject = 0;
    ++n;
  }
  BlockAttrSetCount(n);
  return 1;
}

int32_t WriteBlockAttrFile(const std::u16string& path, const std::u16string& typeName) {
  namespace fs = std::filesystem;
  const std::string target = tirk::platform::Utf16ToUtf8(path);
  const fs::path place(target);
  const std::string folder = place.has_parent_path() ? place.parent_path().string() : std::string(".");
  // The write's failure, told with its cause as every writer tells it.
  auto failed = [&](int error) {
    SetPendingError(kMsgFileWrite, error != 0 ? error : EIO, target);
    return 0;
  };
  // A read-only definition file is not replaced.
  if (tirk::platform::IsWriteProtected(target)) return failed(EACCES);
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "avd");
  if (!temp) return failed(errno);
  File file(tirk::platform::TempFileStream(*temp, "wb"));
  if (!file) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    return failed(error);
  }
  tirk::platform::TakePermissions(::fileno(file.get()), target);
  int error = 0;
  auto line = [&](std::u16string_view key, const char16_t* text) {
    std::u16string whole(key);
    whole += text;
    whole += u"\r\n";
    if (FPutAnsi(file.get(), whole.c_str()) < 0 && error == 0) error = errno != 0 ? errno : EIO;
  };
  line(u"", typeName.c_str());
  const int32_t count = BlockAttrCount();
  for (int32_t i = 0; i < count; ++i) {
    BlockAttrDef def;
    BlockAttrGet(i, def);
    if (def.name[0] == u'\0' || def.prompt[0] == u'\0') continue;
    line(u"N:", def.name);
    line(u"A:", def.prompt);
    line(u"W:", def.value);
    line(u"F:", u"");
  }
  if (error == 0 && (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0)) error = errno;
  if (std::fclose(file.release()) != 0 && error == 0) error = errno;
  // A file that could not be written whole leaves the previous one in place.
  if (error == 0 && std::rename(temp->path.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp->path.c_str());
    return failed(error);
  }
  tirk::platform::SyncFolderOf(target);
  BlockAttrSetCount(0);
  return 1;
}

std::string BlockAttrFilePath(const std::string& folder, const std::u16string& typeName) {
  const std::string name = tirk::platform::Utf16ToUtf8(typeName) + ".AVD";
  if (folder.empty() || typeName.empty() || !IsPlainFileName(name)) return {};
  const std::string base = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  // An existing file whatever the case of its name, else the name as made.
  const std::string found = FindFileNoCase(base, name);
  return found.empty() ? base + "/" + name : found;
}

std::vector<std::u16string> ListBlockAttrTypes(const std::string& folder) {
  std::vector<std::u16string> types;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::error_code kind;
    if (ext == ".AVD" && it->is_regular_file(kind)) types.push_back(tirk::platform::Utf8ToUtf16(p.stem().string()));
  }
  std::sort(types.begin(), types.end(), [](const std::u16string& a, const std::u16string& b) {
    return tirk::platform::Utf16ToUpper(a) < tirk::platform::Utf16ToUpper(b);
  });
  return types;
}
