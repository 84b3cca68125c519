#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/HostDialogCommand.h"

class GraphikInput;
class Cmd_OPT_NULLPUNKT;

// The modeless dialog "Nullpunkt festlegen" as the origin command sees it:
// its edits work on copies of the origin's parameters (5074 to 5077).
class OriginDialog {
 public:
  virtual ~OriginDialog() = default;
  // The working copies go to the parameters.
  virtual void ApplyCopies() = 0;
  // The working copies take the parameters' values.
  virtual void RefreshCopies() = 0;
};

// The GUI's side of the option commands' dialogs.
class OptionDialogHost {
 public:
  virtual ~OptionDialogHost() = default;
  // "Zeichnungsgrenzen neu" (5040, 5041), modal; true after OK.
  virtual bool RunLimits() = 0;
  // "Bildschirmanzeigen", modal; true after OK.
  virtual bool RunDisplay() = 0;
  virtual std::unique_ptr<OriginDialog> OpenOrigin(GraphikInput& view, Cmd_OPT_NULLPUNKT& command) = 0;
  // The sheet "Grundriss" of the floor plan's colours and line types (5095
  // to 5100), modal; true after OK.
  virtual bool RunFloorPlanDisplay() { return false; }
  // Hands the keyboard to the main window.
  virtual void FocusMainWindow() {}
};
OptionDialogHost* SetOptionDialogHost(OptionDialogHost* host);
OptionDialogHost* GetOptionDialogHost();

// The option commands of one modal dialog.
using OptionDialogCommand = HostDialogCommand<OptionDialogHost, GetOptionDialogHost>;

// Changes the drawing limits (1049): a modal dialog; changed limits are
// fitted by the kernel and the view is redrawn.
class Cmd_OPT_GREN : public OptionDialogCommand {
 private:
  void Run(GraphikInput& view, OptionDialogHost& host) override;
};

// The screen display options (1050): a modal dialog, then a redraw.
class Cmd_OPT_ANZEIGE : public OptionDialogCommand {
 private:
  void Run(GraphikInput& view, OptionDialogHost& host) override;
};

// The floor plan's display (1098): its colours and line types in the cut,
// below and above it, in a modal sheet; after OK the view is redrawn when
// the floor plan is the current view.
class Cmd_Grunddarstellung : public OptionDialogCommand {
 private:
  void Run(GraphikInput& view, OptionDialogHost& host) override;
};

// Sets the origin (1059): stays current with its dialog; a picked point (or
// the cross-hair on Escape) or F1 with the typed values sets it, held
// relative to the view (5074-5076) and absolute (5660-5662).
class Cmd_OPT_NULLPUNKT : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  bool Available() const override;

 private:
  std::unique_ptr<OriginDialog> m_dialog;
};

// Set once an origin was taken; never reset while the program runs.
bool OriginDefined();
void ResetOriginDefinedForTest();
// With an origin set, the relative origin is recomputed for the current
// view from the absolute one.
void SyncOriginToView();

// The 2D views the display dialog lists: the fixed views "Links" to
// "Grundriss" (view numbers 1 to 5), then the drawing's named 2D views.
struct View2DEntry {
  std::string name;
  int32_t number = 0;
  bool on = false;
};
// The view of type 1, 2, ... (0 "Global" is not listed); false when there
// is none.
bool GetView2DName(int32_t type, View2DEntry& entry);
// Every listed view, at most 99.
std::vector<View2DEntry> ListedViews2D();
// Switches the listed views on and off in the kernel's view table.
void SetViews2DShown(const std::vector<View2DEntry>& views, const std::vector<bool>& shown);
// "Library/Symbol" of every loaded library symbol definition, in the order
// of the library list; empty while none is loaded.
std::vector<std::string> LoadedLibrarySymbolNames();
