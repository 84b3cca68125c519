#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxFrame;

// What the run-time menus show: the stored sections, the named views, the
// current view and storey. The views and storeys install their answers;
// until then there are no sections or names and no view type matches.
struct MenuNameSources {
  std::function<std::vector<std::string>()> sections;
  std::function<std::vector<std::string>()> namedViews;
  std::function<bool(int32_t type)> isCurrentViewType;
  std::function<std::string()> currentSectionName;
  std::function<std::string()> perspectiveName;  // parameter 6024
  std::function<std::string()> storeyName;       // with the " +FFB" rule applied
  std::function<void()> updateOrigin;            // the origin shown for the view
};
void SetMenuNameSources(MenuNameSources sources);
// The sources in force, for an owner that installs its answers beside the
// others'.
const MenuNameSources& GetMenuNameSources();

// Refills "&Schnitte" and "&Namen" of the "&Transformation:" popup.
void RebuildNameMenus(wxFrame* frame);
// Checks the current view's entry, grays "&Schnitte" without sections and
// writes the view's and the storey's names into the popups' titles.
void UpdateMenuTitles(wxFrame* frame);
// Every window of the frame updates its commands' states at once.
void UpdateAllCommandUI(wxFrame* frame);
// Forgets the remembered titles (a new menu bar).
void ResetMenuTitles();
