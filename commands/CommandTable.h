#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class Command;
class CommandManager;

// Every entry a user can choose (a menu entry, a tool-bar button, a key's
// command), described once. The registry, the tool-bar menu tree, the
// enabling of menus and bars and the census test all read this table: a
// new command is one row here plus its class.

// Makes the command object for one id of a row.
using CommandFactory = std::unique_ptr<Command> (*)(int32_t id);
// Whether the work behind an entry outside the registry exists.
using EntryAvailability = bool (*)();

// Where an entry stands in the tool-bar menu tree: the group whose bar shows
// it (3 and 4 are the main menus of the left bar) and the index of its
// picture in that group's strip. The pictures give the order in the group.
struct MenuPlace {
  int32_t group = 0;
  int32_t image = 0;
};

// Entries that the view routes by their id range, never through the
// registry: control codes (500 to 599), the zoom levels (1100 to 1109), the
// parameters and their options (5000 to 9000), and the help.
inline constexpr int32_t kKindNone = -1;

struct CommandRow {
  int32_t id;                       // menu id; the first of a family of ids
  int32_t last;                     // the last id of the family (id for a single command)
  const char* name;                 // class of the command object, or what the entry is
  int32_t kind;                     // registry kind (CommandKind), or kKindNone
  int32_t textId;                   // string-table id of its status text and tool tip, 0 none
  int32_t icon;                     // id of its picture among the tool-bar icons, 0 none
  int32_t paramBar;                 // parameter bar the command shows when it starts, 0 none
  CommandFactory factory;           // null: the command is not built yet
  EntryAvailability available;      // entries outside the registry: null when built
  std::array<MenuPlace, 2> places;  // in the tool-bar menu tree; group 0 unused

  bool Holds(int32_t n) const { return n >= id && n <= last; }
};

std::span<const CommandRow> CommandTable();
// The row that holds an id; null when none does.
const CommandRow* FindCommandRow(int32_t id);

// The availability of entries whose work is not in the program yet.
bool NotBuilt();
// Whether the table says that the work behind an id is missing: a command
// row without a factory, or an entry whose availability answers no. An id
// without a row is not the table's to judge. (A registered command answers
// for itself: CommandManager::IsAvailable.)
bool WorkMissing(int32_t id);

// Registers the command object of every command row that is built, in the
// table's order, and installs the services the commands reach through the
// kernel. The second form registers only the rows of the ids.
void RegisterTableCommands(CommandManager& manager);
void RegisterTableCommands(CommandManager& manager, std::initializer_list<int32_t> ids);
