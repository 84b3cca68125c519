#include "kernel/element_list.h"

#include <algorithm>

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

KernelElementLists& L() { return CALLG.lists; }

constexpr int32_t kMsgFastDeleteImpossible = 332;

// Appends behind a kept tail; the head is set when the list was empty.
void AppendKept(int32_t& head, int32_t& tail, int32_t obj) {
  if (tail <= 0 && head > 0) tail = LASTCELL(head);
  int32_t from = tail;
  const int32_t cell = LISAPPEND(from, obj);
  tail = cell;
  if (head <= 0) head = cell;
}

bool Marked(int32_t obj) { return obj >= 1 && IDXISMARK(obj) == 1; }

// The drawing order kept beside the element list. It belongs to the list
// whose stamp it carries: the list's stamp is 0 after a reset of the kernel
// state and after every change other than an append or a removal, so a
// kept order never outlives the list it was taken from.
struct KeptOrder {
  std::vector<int64_t> rank;
  int64_t next = 0;
  int32_t stamp = 0;
};
KeptOrder g_order;
int32_t g_lastStamp = 0;

bool OrderKept() { return L().orderStamp != 0 && L().orderStamp == g_order.stamp; }
void DropOrder() { L().orderStamp = 0; }

void RankAppended(int32_t obj) {
  if (!OrderKept()) return;
  std::vector<int64_t>& rank = g_order.rank;
  if (static_cast<size_t>(obj) >= rank.size()) rank.resize(static_cast<size_t>(obj) + 1 + rank.size() / 2, 0);
  if (rank[static_cast<size_t>(obj)] != 0) {
    DropOrder();  // now twice in the list
    return;
  }
  rank[static_cast<size_t>(obj)] = ++g_order.next;
}

void RankRemoved(int32_t obj) {
  if (OrderKept() && obj > 0 && static_cast<size_t>(obj) < g_order.rank.size())
    g_order.rank[static_cast<size_t>(obj)] = 0;
}

void Tails() {
  KernelElementLists& l = L();
  l.elementTail = LASTCELL(l.elementList);
  l.blockTail = l.recording == 1 ? LASTCELL(l.blockList) : 0;
}

void CleanMarked() {
  KernelElementLists& l = L();
  const bool tailMarked = l.elementTail > 0 && Marked(LISVAL(l.elementTail));
  const bool blockTailMarked = l.blockTail > 0 && Marked(LISVAL(l.blockTail));
  if (l.recording > 0) BEREINLIS(l.blockList, 1);
  BEREINLIS(l.elementList, 1);
  DropOrder();
  if (tailMarked || blockTailMarked) Tails();
}

}  // namespace

int32_t GETOBJLIS() { return L().elementList; }

int32_t SETOBJLIS(const int32_t& list) {
  const int32_t previous = L().elementList;
  L().elementList = list;
  OBJLISENDE();
  return previous;
}

void OBJLISENDE() {
  DropOrder();
  Tails();
}

void ADDOBJ(const int32_t& obj) {
  if (obj <= 0) return;
  KernelElementLists& l = L();
  AppendKept(l.elementList, l.elementTail, obj);
  RankAppended(obj);
  if (l.recording > 0) AppendKept(l.blockList, l.blockTail, obj);
}

void AddObjects(const std::vector<int32_t>& objs) {
  KernelElementLists& l = L();
  // While a block is recorded the two lists take their cells by turns.
  if (l.recording > 0 || std::find_if(objs.begin(), objs.end(), [](int32_t o) { return o <= 0; }) != objs.end()) {
    for (int32_t obj : objs) ADDOBJ(obj);
    return;
  }
  if (objs.empty()) return;
  if (l.elementTail <= 0 && l.elementList > 0) l.elementTail = LASTCELL(l.elementList);
  int32_t first = 0;
  l.elementTail = LisAppendAll(l.elementTail, objs.data(), objs.size(), first);
  if (l.elementList <= 0) l.elementList = first;
  for (int32_t obj : objs) RankAppended(obj);
}

void ADDOBJLIS(const int32_t& list) {
  int32_t cursor = list;
  int32_t value = 0;
  while (LISNEXT(cursor, value) != 0) ADDOBJ(value);
}

void OBJLISLOES(const int32_t& obj) {
  KernelElementLists& l = L();
  const bool tailHeld = l.elementTail > 0 && LISVAL(l.elementTail) == obj;
  bool blockTailHeld = false;
  REMLIS(l.elementList, obj);
  RankRemoved(obj);
  if (l.recording >= 1) {
    blockTailHeld = l.blockTail > 0 && LISVAL(l.blockTail) == obj;
    REMLIS(l.blockList, obj);
  }
  // The block tail is kept on its list's last cell too.
  if (tailHeld || blockTailHeld) Tails();
}

void OBJLISEINF(const int32_t& obj, const int32_t& list) {
  const int32_t cell = FINDLIS(L().elementList, obj);
  if (cell > 0) {
    const int32_t copy = KOPLIS(list);
    LISSPLICE(cell, copy);
  }
  OBJLISENDE();
}

void OBJLISLOESLIS(const int32_t& list) {
  int32_t cursor = L().elementList;
  int32_t value = 0;
  bool anyMarked = false;
  while (!anyMarked && LISNEXT(cursor, value) != 0) anyMarked = Marked(value);
  if (anyMarked) {
    Services().MELDUNG(kMsgFastDeleteImpossible);
    cursor = list;
    while (LISNEXT(cursor, value) != 0) OBJLISLOES(value);
    return;
  }
  // The mark is the sign of the record handle, so an object without a
  // record cannot carry one: such a selection goes one object at a time.
  bool allMarked = true;
  cursor = list;
  while (LISNEXT(cursor, value) != 0) {
    if (value < 1) continue;
    IDXMARK(value);
    allMarked = allMarked && Marked(value);
  }
  if (!allMarked) {
    UNMARKLIS(list);
    cursor = list;
    while (LISNEXT(cursor, value) != 0) OBJLISLOES(value);
    return;
  }
  CleanMarked();
  UNMARKLIS(list);
}

void OBJLISBEREIN() { CleanMarked(); }

void OBJLISRESET() { L() = KernelElementLists{}; }

void BLOCKANF() {
  KernelElementLists& l = L();
  l.blockList = 0;
  l.blockTail = 0;
  l.recording = 1;
}

int32_t BLOCKENDE() {
  KernelElementLists& l = L();
  const int32_t list = l.blockList;
  l.blockList = 0;
  l.blockTail = 0;
  l.recording = 0;
  return list;
}

int32_t GETBLOCKLIS() { return L().blockList; }

const std::vector<int64_t>* ElementListRanks() {
  if (OrderKept()) return &g_order.rank;
  std::vector<int64_t>& rank = g_order.rank;
  std::fill(rank.begin(), rank.end(), 0);
  g_order.next = 0;
  g_order.stamp = 0;
  int32_t cursor = L().elementList, obj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    if (obj < 1) continue;
    if (static_cast<size_t>(obj) >= rank.size()) rank.resize(static_cast<size_t>(obj) + 1 + rank.size() / 2, 0);
    if (rank[static_cast<size_t>(obj)] != 0) return nullptr;  // twice in the list
    rank[static_cast<size_t>(obj)] = ++g_order.next;
  }
  if (++g_lastStamp == 0) ++g_lastStamp;
  g_order.stamp = g_lastStamp;
  L().orderStamp = g_lastStamp;
  return &rank;
}
