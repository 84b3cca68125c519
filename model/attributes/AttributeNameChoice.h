#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/attributes/BillOfQuantities.h"

// What the chooser of the bill's columns ("Auswahl Attributbezeichnungen")
// edits, group by group: the names still available (sorted) and the names
// chosen, in column order. The groups keep their choice while the user
// moves between them; the choice can be confirmed on the last group only.
// A choice is kept in an attribute-name list file (".ATA"): ANSI text, one
// name a line; the first empty line ends it.
class AttributeNameChoice {
 public:
  AttributeNameChoice(const std::vector<StkGroupColumns>& groups, std::size_t maxNames);

  const std::u16string& GroupName() const;
  const std::vector<std::u16string>& Available() const { return m_available; }
  const std::vector<std::u16string>& Chosen() const { return m_chosen[m_group]; }
  bool HasNext() const { return m_group + 1 < m_groups.size(); }
  bool HasPrevious() const { return m_group > 0; }
  bool CanConfirm() const { return !HasNext(); }

  // The available name at index to the end of the chosen ones (nothing at
  // the limit); all available names in their order, up to the limit.
  void Choose(std::size_t index);
  void ChooseAll();
  // The chosen name at index one up, one down, or back to the available
  // ones; the index of the name afterwards (or -1).
  int MoveUp(std::size_t index);
  int MoveDown(std::size_t index);
  int Remove(std::size_t index);
  void Next();
  void Previous();
  // Every group's choice, in group order.
  std::vector<StkGroupColumns> Result() const;

  // The chosen names of the shown group into the file, written beside it
  // and renamed over it: 1, or 0 with the pending message 10090 and the
  // system's error number (a previous file then as it was). The names of the file that this group offers
  // are chosen, the others passed over: 1, or 0 with 10091.
  int32_t Save(const std::string& path) const;
  int32_t Load(const std::string& path);

 private:
  void Show();

  std::vector<StkGroupColumns> m_groups;
  std::vector<std::vector<std::u16string>> m_chosen;
  std::vector<std::u16string> m_available;
  std::size_t m_group = 0;
  std::size_t m_max = 0;
};
