#include "app/gui/WxClipboardHost.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/codepage.h"

namespace {

constexpr auto kCacheTime = std::chrono::milliseconds(500);

std::unique_ptr<WxClipboardHost> g_host;

}  // namespace

WxClipboardHost::WxClipboardHost() = default;

WxClipboardHost::~WxClipboardHost() = default;

bool WxClipboardHost::HasFormat(const char* format) {
  const auto now = std::chrono::steady_clock::now();
  const auto known = m_answers.find(std::string_view(format));
  if (known != m_answers.end() && now - known->second.at < kCacheTime) return known->second.present;
  bool answer = false;
  {
    wxClipboardLocker lock;
    if (!!lock) answer = wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(format)));
  }
  m_answers[format] = Answer{answer, now};
  return answer;
}

bool WxClipboardHost::PutPath(const char* format, const std::string& path) {
  std::u16string text = tirk::platform::Utf8ToUtf16(path);
  text.push_back(u'\0');
  auto data = std::make_unique<wxCustomDataObject>(wxDataFormat(wxString::FromUTF8(format)));
  data->SetData(text.size() * sizeof(char16_t), text.data());
  m_answers.clear();
  wxClipboardLocker lock;
  if (!lock) return false;
  wxTheClipboard->Clear();
  // The clipboard owns the data from here on.
  if (!wxTheClipboard->SetData(data.get())) return false;
  data.release();
  return true;
}

bool WxClipboardHost::GetPath(const char* format, std::string& path) {
  wxClipboardLocker lock;
  if (!lock) return false;
  wxCustomDataObject data(wxDataFormat(wxString::FromUTF8(format)));
  if (!wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data)) return false;
  const std::size_t units = data.GetSize() / sizeof(char16_t);
  std::u16string text(units, u'\0');
  if (units > 0) std::memcpy(text.data(), data.GetData(), units * sizeof(char16_t));
  // The text up to its terminator.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  if (text.empty()) return false;
  path = tirk::platform::Utf16ToUtf8(text);
  return true;
}

void InstallClipboardHost() {
  if (!g_host) g_host = std::make_unique<WxClipboardHost>();
  SetClipboardHost(g_host.get());
}

void UninstallClipboardHost() {
  DeleteClipFiles();
  SetClipboardHost(nullptr);
  g_host.reset();
}
