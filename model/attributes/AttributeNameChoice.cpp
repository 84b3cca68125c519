#include "model/attributes/AttributeNameChoice.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ErrorReport.h"
#include "app/TextConv.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"

namespace {

constexpr int32_t kMsgOpen = 10091;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  return tirk::platform::Utf16ToUpper(a) == tirk::platform::Utf16ToUpper(b);
}

bool SortedBefore(const std::u16string& a, const std::u16string& b) {
  const std::u16string ua = tirk::platform::Utf16ToUpper(a), ub = tirk::platform::Utf16ToUpper(b);
  return ua != ub ? ua < ub : a < b;
}

std::u16string Trimmed(const std::u16string& text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
  std::size_t a = 0, b = text.size();
  while (a < b && blank(text[a])) ++a;
  while (b > a && blank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

}  // namespace

AttributeNameChoice::AttributeNameChoice(const std::vector<StkGroupColumns>& groups, std::size_t maxNames)
    : m_groups(groups), m_chosen(groups.size()), m_max(maxNames) {
  if (m_groups.empty()) {
    m_groups.push_back({});
    m_chosen.emplace_back();
  }
  Show();
}

const std::u16string& AttributeNameChoice::GroupName() const { return m_groups[m_group].group; }

void AttributeNameChoice::Show() {
  m_available.clear();
  for (const std::u16string& name : m_groups[m_group].columns) {
    const auto& chosen = m_chosen[m_group];
    if (std::none_of(chosen.begin(), chosen.end(), [&](const std::u16string& c) { return SameNoCase(c, name); }))
      m_available.push_back(name);
  }
  std::stable_sort(m_available.begin(), m_available.end(), SortedBefore);
}

void AttributeNameChoice::Choose(std::size_t index) {
  auto& chosen = m_chosen[m_group];
  if (chosen.size() >= m_max || index >= m_available.size()) return;
  chosen.push_back(m_available[index]);
  m_available.erase(m_available.begin() + static_cast<std::ptrdiff_t>(index));
}

void AttributeNameChoice::ChooseAll() {
  while (!m_available.empty() && m_chosen[m_group].size() < m_max) Choose(0);
}

int AttributeNameChoice::MoveUp(std::size_t index) {
  auto& chosen = m_chosen[m_group];
  if (index == 0 || index >= chosen.size()) return index < chosen.size() ? static_cast<int>(index) : -1;
  std::swap(chosen[index - 1], chosen[index]);
  return static_cast<int>(index - 1);
}

int AttributeNameChoice::MoveDown(std::size_t index) {
  auto& chosen = m_chosen[m_group];
  if (index + 1 >= chosen.size()) return index < chosen.size() ? static_cast<int>(index) : -1;
  std::swap(chosen[index], chosen[index + 1]);
  return static_cast<int>(index + 1);
}

int AttributeNameChoice::Remove(std::size_t index) {
  auto& chosen = m_chosen[m_group];
  if (index >= chosen.size()) return -1;
  m_available.push_back(chosen[index]);
  std::stable_sort(m_available.begin(), m_available.end(), SortedBefore);
  chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(index));
  return chosen.empty() ? -1 : static_cast<int>(std::min(index, chosen.size() - 1));
}

void AttributeNameChoice::Next() {
  if (!HasNext()) return;
  ++m_group;
  Show();
}

void AttributeNameChoice::Previous() {
  if (!HasPrevious()) return;
  --m_group;
  Show();
}

std::vector<StkGroupColumns> AttributeNameChoice::Result() const {
  std::vector<StkGroupColumns> result;
  for (std::size_t g = 0; g < m_groups.size(); ++g) result.push_back({m_groups[g].group, m_chosen[g]});
  return result;
}

int32_t AttributeNameChoice::Save(const std::string& path) const {
  const std::filesystem::path place(path);
  const std::string folder = place.has_parent_path() ? place.parent_path().string() : std::string(".");
  // The write's failure, told with its cause as every writer tells it.
  auto failed = [&](int error) { return SetPendingError(kMsgFileWrite, error != 0 ? error : EIO, path), 0; };
  // A read-only choice file is not replaced.
  if (tirk::platform::IsWriteProtected(path)) return failed(EACCES);
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "ata");
  if (!temp) return failed(errno);
  std::unique_ptr<std::FILE, FileCloser> file(tirk::platform::TempFileStream(*temp, "wb"));
  if (!file) {
    const int error = errno;
    ::unlink(temp->path.c_str());
    return failed(error);
  }
  tirk::platform::TakePermissions(::fileno(file.get()), path);
  int error = 0;
  for (const std::u16string& name : Chosen())
    if (FPutAnsi(file.get(), (name + u"\r\n").c_str()) < 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0)) error = errno;
  if (std::fclose(file.release()) != 0 && error == 0) error = errno;
  // A list that could not be written whole leaves the previous one in place.
  if (error == 0 && std::rename(temp->path.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp->path.c_str());
    return failed(error);
  }
  tirk::platform::SyncFolderOf(path);
  return 1;
}

int32_t AttributeNameChoice::Load(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return SetPendingError(kMsgOpen, 0, path), 0;
  std::u16string line;
  while (ReadAnsiLine(file.get(), line) != 0) {
    const std::u16string name = Trimmed(line);
    if (name.empty()) break;
    const auto it = std::find_if(m_available.begin(), m_available.end(),
                                 [&](const std::u16string& a) { return SameNoCase(a, name); });
    if (it != m_available.end()) Choose(static_cast<std::size_t>(it - m_available.begin()));
  }
  return 1;
}
