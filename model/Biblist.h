#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The loaded library symbol definitions of the drawing: every definition
// element (Ao::BibSym) under the key of its library name and symbol name,
// so that a symbol read or inserted again is shared instead of made twice,
// and a kernel list of all of them, the most recently added first, for the
// walks that must reach every definition.
//
// The key is the library name, a carriage return and the symbol name, all
// upper-cased; names are not trimmed here. The drawing's list lives for
// the whole process (GetBiblist); the previews and symbol pictures keep
// the drawing's state in a second object while they load symbols of their
// own (SaveGlobal, RestoreGlobal).
class Biblist {
 public:
  Biblist() = default;
  Biblist(const Biblist&) = delete;
  Biblist& operator=(const Biblist&) = delete;
  virtual ~Biblist() = default;

  // On the drawing's list: a new entry in front of the list; the key of
  // the definition's names takes the number (replacing an earlier one).
  static void Add(int32_t obj);
  static int32_t Find(std::u16string_view library, std::u16string_view symbol);
  // The key and the first list cell of the number go; an unknown number
  // changes nothing.
  static void Remove(int32_t obj);
  // Empties the map (made when missing) and sets the list to 0; the kept
  // names of placements go too.
  static void Clear();

  // On the preview's object: takes over the drawing's list and map, the
  // drawing's starting empty; and gives them back, forgetting what was
  // registered meanwhile.
  void SaveGlobal();
  void RestoreGlobal();

  bool HasIndex() const { return m_map != nullptr; }
  std::size_t Count() const { return m_map ? m_map->size() : 0; }
  int32_t Head() const { return m_list; }

  static std::u16string Key(std::u16string_view library, std::u16string_view symbol);

  // While a drawing file is read: a definition the reader took under
  // another name than the file's (the drawing has a symbol of that name
  // already) is found by the file's placements under its new name, and
  // those placements are noted (FindPlaced, NotePlaced). EndReadNames
  // forgets the names and the notes.
  static void RenameForRead(std::u16string_view library, std::u16string_view from, std::u16string_view to);
  // Find with the names of the read; renamed tells whether a new name served.
  static int32_t FindPlaced(std::u16string_view library, std::u16string_view symbol, bool& renamed);
  static void NotePlaced(int32_t placement);
  static const std::vector<int32_t>& NotedPlacements();
  static void EndReadNames();

  // The names of a placement read without a definition of them in the
  // drawing: kept under a number from 1 to 32767 (the same names, the same
  // number; 0 when no number is left) until the list is emptied with the
  // drawing (Clear), so that the placement is written back with them
  // (Ao::BibQuad, its spare field).
  static int32_t KeepPlacedNames(std::u16string_view library, std::u16string_view symbol);
  // The names kept under the number; false for a number without names.
  static bool KeptPlacedNames(int32_t kept, std::u16string& library, std::u16string& symbol);
  // The read meets such a placement: its names are told once the read has
  // gone well ("library/symbol", those of a read joined by ", "); empty
  // when it met none. EndReadNames forgets them.
  static void NoteMissing(int32_t kept);
  static std::u16string MissingOfRead();

  // Kept for the kernel's reset (BIBLISTLEER).
  void Reset() { Clear(); }
  int32_t FirstEntry() const { return m_list; }

 private:
  std::unique_ptr<std::map<std::u16string, int32_t>> m_map;
  int32_t m_list = 0;
};

// The drawing's list.
Biblist& GetBiblist();
// The head of the drawing's list of definitions (0 when empty).
int32_t GetBiblistHead();

// Keeps the drawing's loaded definitions aside for its lifetime (a preview
// or picture loads symbols of its own and drops them with the stores).
class BiblistSavedScope {
 public:
  BiblistSavedScope();
  ~BiblistSavedScope();
  BiblistSavedScope(const BiblistSavedScope&) = delete;
  BiblistSavedScope& operator=(const BiblistSavedScope&) = delete;
};
