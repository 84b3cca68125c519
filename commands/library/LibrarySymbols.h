#pragma once

#include <cstdint>
#include <string>

// What the library commands share: the two names on their bars, finding or
// loading the named symbol, the dimension filter of symbol creation and the
// entries that the kernel's library back-ends call.

// The library (5057) and symbol (5058) names with their trailing white
// space removed, upper-cased; message 10028 or 10029 (pending) when one is
// empty, else 0.
int32_t GetLibrarySymbolNames(std::u16string& library, std::u16string& symbol);
// The definition of the symbol named on the bar: a loaded one, else loaded
// from the library file with the layers the load added recorded for undo
// (step 2100; taken back at once when the load fails). Above 0 on success;
// otherwise 0 or below with the reason as pending message.
int32_t RetrieveLibrarySymbol();

// Drops from the marked elements every dimension that also measures an
// element that is not marked (a beep when one went); the list becomes the
// marking of marker list 4 in its old order.
void FilterDependentDimensions(int32_t& list);

// The kernel's entries: the symbol written under the names of the bar
// (message id, 0 stored); the attribute dialogs (1 OK, 0 Cancel).
void BIBSICH(const int32_t& minimum, const int32_t& maximum, const int32_t& reference, const int32_t& elements,
             const int32_t& attributes, int32_t& message);
int32_t BIBATTRDLG();
int32_t BIBATTRNEUDLG(const int32_t& symbol);

// The dialogs of the library that the program's windows show.
class LibraryDialogHost {
 public:
  virtual ~LibraryDialogHost() = default;
  // The browser "Auswahl Bibliothekssymbol": open mode 1 the library, 2 the
  // symbol; OK gives the parameters 5057, 5058 and path slot 5 its choice.
  virtual void RunBrowser(int32_t openMode) = 0;
  // The attribute table's dialogs: defining the attributes of a new symbol,
  // and asking the values of a placed one (the names shown in 5600, 5601).
  virtual int32_t DefineAttributes() = 0;
  virtual int32_t AskAttributeValues() = 0;
};
void SetLibraryDialogHost(LibraryDialogHost* host);
LibraryDialogHost* GetLibraryDialogHost();

// Connects the kernel's library back-ends to these entries and to the floor
// probe of the walk-through (once, with the command registration).
void InstallLibraryBackEndHooks();

class CommandManager;
// The thirteen library commands of the command table registered with the
// manager (those whose work is built).
void RegisterLibraryCommands(CommandManager& manager);
