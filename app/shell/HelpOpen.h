#pragma once

#include <cstdint>
#include <string>

// The program's help: the help book in the folder "help" of the program
// folder (path slot 1), its project file "Tirk3d.hhp" with contents, index
// and one page per topic, shown by the help viewer the GUI installs and
// opened on the topic of the request or of the running command; without
// book or viewer the start page "Tirk3d.html" in the desktop's browser
// (xdg-open); else message 61703. The help requests of the menus carry the
// help commands of the class library.

inline constexpr uint32_t kHelpContext = 1;
inline constexpr uint32_t kHelpContents = 3;
inline constexpr uint32_t kHelpOnHelp = 4;
inline constexpr uint32_t kHelpFinder = 11;

// The help topic of a request: data 0x10000 + command id or 0x20000 +
// dialog id through the topic table; otherwise (or without a topic) that of
// the running command (0: none).
uint32_t HelpContextOfRequest(uint32_t data, int32_t runningCommand);

// The viewer of the help book (the GUI's wxHtmlHelpController; tests
// install a recorder). The book is the path of its project file.
class HelpBookViewer {
 public:
  virtual ~HelpBookViewer() = default;
  // Shows the topic with the context number; false when the book has none
  // or cannot be shown.
  virtual bool DisplayContext(const std::string& book, uint32_t context) = 0;
  // Shows the book's start page; false when it cannot be shown.
  virtual bool DisplayContents(const std::string& book) = 0;
};
// Returns the previous one; null: none.
HelpBookViewer* SetHelpBookViewer(HelpBookViewer* viewer);

// The help book of a request: contents and help on help show the start
// page, every other request the topic of the request (or of the running
// command), the start page when there is none or the book lacks it. False
// without book or viewer, or when the viewer failed.
bool ShowCompiledHelp(uint32_t data, uint32_t command, int32_t runningCommand);

// The path of a page of the help folder, or empty when it does not exist.
std::string HelpPagePath(const std::string& page);

// Opens the page in the desktop's viewer, in the help folder; 1 when the
// viewer was started, else 0.
int OpenHelpPageInBrowser(const std::string& page);

// A help request: the help book, else the start page "Tirk3d.html" in the
// browser; when neither can be shown, message 61703. True when help was shown.
bool ShowHelp(uint32_t data, uint32_t command, int32_t runningCommand);

// The tutorial: the page "Dodeveda3v.html"; message 61703 when it cannot be
// shown.
bool ShowTutorial();
