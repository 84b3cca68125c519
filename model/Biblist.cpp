#include "model/Biblist.h"

#include <set>
#include <utility>

#include "kernel/list_walkers.h"
#include "model/AoBibSym.h"
#include "platform/codepage.h"
#include "store/MemMem.h"

namespace {

// The object that holds the drawing's state while a preview or a picture
// loads symbols of its own.
Biblist& PreviewBiblist() {
  static Biblist list;
  return list;
}

// The renames of the drawing file being read and the placements that used them.
struct ReadNames {
  std::map<std::u16string, std::u16string> renamed;
  std::vector<int32_t> placed;
  std::vector<int32_t> missing;
  std::set<int32_t> told;
};

ReadNames& TheReadNames() {
  static ReadNames names;
  return names;
}

}  // namespace

void Biblist::RenameForRead(std::u16string_view library, std::u16string_view from, std::u16string_view to) {
  TheReadNames().renamed[Key(library, from)] = std::u16string(to);
}

int32_t Biblist::FindPlaced(std::u16string_view library, std::u16string_view symbol, bool& renamed) {
  const ReadNames& names = TheReadNames();
  renamed = false;
  if (!names.renamed.empty()) {
    const auto it = names.renamed.find(Key(library, symbol));
    if (it != names.renamed.end()) {
      renamed = true;
      return Find(library, it->second);
    }
  }
  return Find(library, symbol);
}

void Biblist::NotePlaced(int32_t placement) { TheReadNames().placed.push_back(placement); }

const std::vector<int32_t>& Biblist::NotedPlacements() { return TheReadNames().placed; }

void Biblist::EndReadNames() {
  TheReadNames().renamed.clear();
  TheReadNames().placed.clear();
  TheReadNames().missing.clear();
  TheReadNames().told.clear();
}

namespace {

// Names kept for placements without definition, in the order first met.
struct KeptNames {
  std::vector<std::pair<std::u16string, std::u16string>> names;
  std::map<std::pair<std::u16string, std::u16string>, int32_t> numbers;
};

KeptNames& TheKeptNames() {
  static KeptNames kept;
  return kept;
}

constexpr std::size_t kMostKeptNames = 32767;
// Names beyond these are left out of the message.
constexpr std::size_t kMostToldNames = 5;

}  // namespace

int32_t Biblist::KeepPlacedNames(std::u16string_view library, std::u16string_view symbol) {
  KeptNames& kept = TheKeptNames();
  std::pair<std::u16string, std::u16string> key{std::u16string(library), std::u16string(symbol)};
  const auto it = kept.numbers.find(key);
  if (it != kept.numbers.end()) return it->second;
  if (kept.names.size() >= kMostKeptNames) return 0;
  kept.names.push_back(key);
  const auto number = static_cast<int32_t>(kept.names.size());
  kept.numbers.emplace(std::move(key), number);
  return number;
}

bool Biblist::KeptPlacedNames(int32_t number, std::u16string& library, std::u16string& symbol) {
  const KeptNames& kept = TheKeptNames();
  if (number < 1 || static_cast<std::size_t>(number) > kept.names.size()) return false;
  library = kept.names[static_cast<std::size_t>(number) - 1].first;
  symbol = kept.names[static_cast<std::size_t>(number) - 1].second;
  return true;
}

void Biblist::NoteMissing(int32_t number) {
  ReadNames& names = TheReadNames();
  if (names.told.insert(number).second) names.missing.push_back(number);
}

std::u16string Biblist::MissingOfRead() {
  std::u16string text;
  const std::vector<int32_t>& missing = TheReadNames().missing;
  for (std::size_t i = 0; i < missing.size() && i < kMostToldNames; ++i) {
    std::u16string library, symbol;
    if (!KeptPlacedNames(missing[i], library, symbol)) continue;
    if (!text.empty()) text += u", ";
    text += library + u"/" + symbol;
  }
  if (missing.size() > kMostToldNames) text += u", ...";
  return text;
}

std::u16string Biblist::Key(std::u16string_view library, std::u16string_view symbol) {
  std::u16string key(library);
  key += u'\r';
  key += symbol;
  return tirk::platform::Utf16ToUpper(key);
}

void Biblist::Add(int32_t obj) {
  Biblist& g = GetBiblist();
  g.m_list = LISPUSH(g.m_list, obj);
  std::u16string name, description;
  GetBibSymNames(obj, name, description);
  if (!g.m_map) g.m_map = std::make_unique<std::map<std::u16string, int32_t>>();
  (*g.m_map)[Key(name, description)] = obj;
}

int32_t Biblist::Find(std::u16string_view library, std::u16string_view symbol) {
  const Biblist& g = GetBiblist();
  if (!g.m_map) return 0;
  const auto it = g.m_map->find(Key(library, symbol));
  return it == g.m_map->end() ? 0 : it->second;
}

void Biblist::Remove(int32_t obj) {
  Biblist& g = GetBiblist();
  std::u16string name, description;
  GetBibSymNames(obj, name, description);
  if (g.m_map) g.m_map->erase(Key(name, description));
  REMLIS(g.m_list, obj);
}

void Biblist::Clear() {
  Biblist& g = GetBiblist();
  if (g.m_map)
    g.m_map->clear();
  else
    g.m_map = std::make_unique<std::map<std::u16string, int32_t>>();
  g.m_list = 0;
  // Emptied with the drawing's stores: no placement is left to name them.
  TheKeptNames() = KeptNames{};
}

void Biblist::SaveGlobal() {
  Biblist& g = GetBiblist();
  m_list = g.m_list;
  m_map = std::move(g.m_map);
  g.m_map = std::make_unique<std::map<std::u16string, int32_t>>();
  g.m_list = 0;
}

void Biblist::RestoreGlobal() {
  Biblist& g = GetBiblist();
  g.m_list = m_list;
  m_list = 0;
  g.m_map = std::move(m_map);
}

Biblist& GetBiblist() {
  static Biblist list;
  return list;
}

int32_t GetBiblistHead() { return GetBiblist().Head(); }

BiblistSavedScope::BiblistSavedScope() { PreviewBiblist().SaveGlobal(); }
BiblistSavedScope::~BiblistSavedScope() { PreviewBiblist().RestoreGlobal(); }
