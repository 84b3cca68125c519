#pragma once

class wxMenu;

// The document's commands of the file menu (new, open, save, save as,
// close, print, print preview) and the submenu of the recent files, each
// group followed by a separator; the application handles them.
void AppendFileCommands(wxMenu* menu);
// The menu the recent files are shown in (null before the menu exists).
wxMenu* RecentFileMenu();

// The class library's file command ids.
inline constexpr int kIdFileNew = 57600;
inline constexpr int kIdFileOpen = 57601;
inline constexpr int kIdFileClose = 57602;
inline constexpr int kIdFileSave = 57603;
inline constexpr int kIdFileSaveAs = 57604;
inline constexpr int kIdFilePrint = 57607;
inline constexpr int kIdFilePrintDirect = 57608;
inline constexpr int kIdFilePrintPreview = 57609;
inline constexpr int kIdFirstRecentFile = 57616;
inline constexpr int kIdLastRecentFile = 57631;
