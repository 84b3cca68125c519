#include "app/shell/FileSendChoice.h"

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/doc/OrvFile.h"
#include "app/shell/MailSend.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

#include <strings.h>

namespace {

constexpr std::size_t kMaxExtensions = 20;
constexpr std::size_t kMaxExtensionChars = 255;

SaveSendDialogFn g_dialog = nullptr;

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The extension after the last '.' of the name part; npos when there is none.
std::size_t ExtensionStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string_view::npos;
  return dot + 1;
}

// The entry (from 1) holding the extension, skipping entry skip; 0 for none.
int32_t FindExtension(const std::vector<std::string>& extensions, std::string_view ext, int32_t skip) {
  for (std::size_t i = 0; i < extensions.size(); ++i)
    if (static_cast<int32_t>(i + 1) != skip && SameText(extensions[i], ext)) return static_cast<int32_t>(i + 1);
  return 0;
}

}  // namespace

std::vector<std::string> FilterExtensions(std::string_view filter) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < filter.size() && out.size() < kMaxExtensions) {
    const std::size_t textEnd = filter.find('|', at);
    if (textEnd == std::string_view::npos || textEnd == at) break;  // "||" ends the filter
    const std::size_t patternEnd = std::min(filter.find('|', textEnd + 1), filter.size());
    const std::string_view pattern = filter.substr(textEnd + 1, patternEnd - textEnd - 1);
    if (pattern.substr(0, 2) == "*.") out.emplace_back(pattern.substr(2, kMaxExtensionChars));
    at = patternEnd + 1;
  }
  return out;
}

TypeChange FollowTypeChange(const std::vector<std::string>& extensions, int32_t index, std::string_view name) {
  TypeChange change{std::string(name), {}};
  if (index < 1 || index > static_cast<int32_t>(extensions.size())) return change;
  const std::string& wanted = extensions[static_cast<std::size_t>(index - 1)];
  if (extensions.size() > 1) {
    const std::size_t start = ExtensionStart(name);
    if (start != std::string_view::npos) {
      const std::string_view ext = name.substr(start);
      if (!SameText(ext, wanted) && FindExtension(extensions, ext, index) != 0)
        change.name = std::string(name.substr(0, start)) + wanted;
    }
  }
  change.defaultExt = wanted;
  return change;
}

void FollowConfirmedName(const std::vector<std::string>& extensions, int32_t& index, std::string& path,
                         std::size_t limit) {
  if (index < 1 || index > static_cast<int32_t>(extensions.size())) return;
  const std::string& chosen = extensions[static_cast<std::size_t>(index - 1)];
  const std::size_t start = ExtensionStart(path);
  const std::string_view ext = start == std::string::npos ? std::string_view() : std::string_view(path).substr(start);
  if (SameText(ext, chosen)) return;
  if (const int32_t other = start == std::string::npos ? 0 : FindExtension(extensions, ext, 0); other != 0) {
    index = other;  // the type follows the name
  } else if (path.size() + chosen.size() + 1 < limit) {
    path += "." + chosen;
  }
}

SaveSendDialogFn SetSaveSendDialog(SaveSendDialogFn fn) {
  const SaveSendDialogFn previous = g_dialog;
  g_dialog = fn;
  return previous;
}

int32_t ChooseFileForParameter(const std::string& title, int32_t paramId, int32_t slot, const std::string& filter,
                               int32_t& filterIndex, bool keepExtension, std::string* path) {
  Parameter* parameter = paramId != 0 ? FindParameter(paramId) : nullptr;
  std::string proposed;
  if (parameter) {
    proposed = parameter->GetText(0);
    if (proposed.empty() && g_curDoc) proposed = ChangeExt(g_curDoc->Title(), "");
  }
  SaveSendRequest request;
  if (slot != 0) {
    request.folder = GetOutputFolder(slot);
  }
  request.title = title;
  request.fileName = proposed;
  request.filter = filter;
  request.filterIndex = filterIndex <= 0 ? 1 : filterIndex;
  request.canSend = IsMailAvailable() != 0;
  const int32_t result = g_dialog ? g_dialog(request) : 0;
  if (result != 1 && result != 2) return 0;
  filterIndex = request.filterIndex;
  const std::string& chosen = request.fileName;
  if (slot != 0) SetPfad(slot, GetFolderOf(chosen));
  if (parameter) {
    const std::string name(FileNamePart(chosen));
    parameter->SetText(keepExtension ? name : ChangeExt(name, ""));
  }
  if (path) *path = chosen;
  return result;
}
