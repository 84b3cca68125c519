#pragma once

#include <cstdint>
#include <string>

// The program's help: the HTML pages in the folder "help" of the program
// folder (path slot 1), opened in the desktop's viewer (xdg-open). The
// help requests of the menus carry the help commands of the class library.

inline constexpr uint32_t kHelpContext = 1;
inline constexpr uint32_t kHelpContents = 3;
inline constexpr uint32_t kHelpOnHelp = 4;
inline constexpr uint32_t kHelpFinder = 11;

// The help topic of a request: data 0x10000 + command id or 0x20000 +
// dialog id through the topic table; otherwise (or without a topic) that of
// the running command (0: none).
uint32_t HelpContextOfRequest(uint32_t data, int32_t runningCommand);

// The path of a page of the help folder, or empty when it does not exist.
std::string HelpPagePath(const std::string& page);

// Opens the page in the desktop's viewer, in the help folder; 1 when the
// viewer was started, else 0.
int OpenHelpPageInBrowser(const std::string& page);

// A help request: the start page "Tirk3d.html"; when it cannot be shown,
// message 61703. True when the viewer was started.
bool ShowHelp(uint32_t data, uint32_t command, int32_t runningCommand);

// The tutorial: the page "Dodeveda3v.html"; message 61703 when it cannot be
// shown.
bool ShowTutorial();
