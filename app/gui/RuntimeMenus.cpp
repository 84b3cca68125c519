#include "app/gui/RuntimeMenus.h"

#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "resources/StringTable.h"

#include <wx/frame.h>
#include <wx/menu.h>

namespace {

constexpr int kTransformationFirst = 1110;
constexpr int kStoreyFirst = 1095;
constexpr size_t kSectionsPosition = 6;
constexpr size_t kNamesPosition = 9;
constexpr size_t kPerspectivePosition = 5;
constexpr int kMaxNamed = 35;

MenuNameSources g_sources;
wxString g_transformationTitle;
wxString g_storeyTitle;

// The popup whose item 0 has the command id, and its position.
wxMenu* FindPopup(wxMenuBar* bar, int firstId, size_t* position) {
  if (!bar) return nullptr;
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    wxMenu* menu = bar->GetMenu(i);
    if (menu->GetMenuItemCount() > 0 && FromWxId(menu->FindItemByPosition(0)->GetId()) == firstId) {
      if (position) *position = i;
      return menu;
    }
  }
  return nullptr;
}

void Refill(wxMenu* popup, size_t position, const std::vector<std::string>& names, int firstDigitId,
            int firstLetterId) {
  if (position >= popup->GetMenuItemCount()) return;
  wxMenu* sub = popup->FindItemByPosition(position)->GetSubMenu();
  if (!sub) return;
  while (sub->GetMenuItemCount() > 1) sub->Destroy(sub->FindItemByPosition(sub->GetMenuItemCount() - 1));
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxNamed); ++i) {
    const int n = static_cast<int>(i);
    const wxString prefix = n < 9 ? wxString::Format("&%d ", n + 1) : wxString::Format("&%c ", 'a' + (n - 9));
    const int id = n < 9 ? firstDigitId + n : firstLetterId + (n - 9);
    sub->Insert(i + 1, ToWxId(id), prefix + FromUtf8(names[i]));
  }
}

}  // namespace

void SetMenuNameSources(MenuNameSources sources) { g_sources = std::move(sources); }

const MenuNameSources& GetMenuNameSources() { return g_sources; }

void ResetMenuTitles() {
  g_transformationTitle.clear();
  g_storeyTitle.clear();
}

void RebuildNameMenus(wxFrame* frame) {
  wxMenu* popup = FindPopup(frame ? frame->GetMenuBar() : nullptr, kTransformationFirst, nullptr);
  if (!popup) return;
  Refill(popup, kSectionsPosition, g_sources.sections ? g_sources.sections() : std::vector<std::string>{}, 1121, 1130);
  Refill(popup, kNamesPosition, g_sources.namedViews ? g_sources.namedViews() : std::vector<std::string>{}, 1161, 1170);
}

void UpdateMenuTitles(wxFrame* frame) {
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  size_t position = 0;
  if (wxMenu* popup = FindPopup(bar, kTransformationFirst, &position)) {
    size_t k = 0;
    for (size_t i = 0; i <= 8 && i < popup->GetMenuItemCount(); ++i) {
      wxMenuItem* item = popup->FindItemByPosition(i);
      const bool current = g_sources.isCurrentViewType && g_sources.isCurrentViewType(static_cast<int32_t>(i));
      if (item->IsCheckable()) item->Check(current);
      if (current) k = i;
    }
    const bool noSections = !g_sources.sections || g_sources.sections().empty();
    if (kSectionsPosition < popup->GetMenuItemCount())
      popup->FindItemByPosition(kSectionsPosition)->Enable(!noSections);
    if (g_transformationTitle.empty()) g_transformationTitle = bar->GetMenuLabel(position);
    wxString name;
    if (k == kSectionsPosition && g_sources.currentSectionName) {
      name = FromUtf8(g_sources.currentSectionName());
    } else if (k == kPerspectivePosition && g_sources.perspectiveName && !g_sources.perspectiveName().empty()) {
      name = FromUtf8(g_sources.perspectiveName());
    } else if (k < popup->GetMenuItemCount()) {
      name = popup->FindItemByPosition(k)->GetItemLabel();
    }
    bar->SetMenuLabel(position, g_transformationTitle + " " + name);
  }
  if (FindPopup(bar, kStoreyFirst, &position)) {
    if (g_storeyTitle.empty()) g_storeyTitle = bar->GetMenuLabel(position);
    const std::string storey = g_sources.storeyName ? g_sources.storeyName() : std::string(tirk::res::Text(12099));
    bar->SetMenuLabel(position, g_storeyTitle + " " + FromUtf8(storey));
  }
  if (g_sources.updateOrigin) g_sources.updateOrigin();
}

void UpdateAllCommandUI(wxFrame* frame) {
  if (frame) frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}
