#include "kernel/list_walkers.h"

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

int32_t LASTCELL(const int32_t& list) {
  int32_t cell = list;
  if (cell < 1) return 0;
  for (int32_t next = LISREST(cell); next >= 1; next = LISREST(cell)) cell = next;
  return cell;
}

int32_t KOPLIS(const int32_t& list) {
  int32_t head = 0;
  int32_t tail = 0;
  int32_t cursor = list;
  int32_t value = 0;
  while (LISNEXT(cursor, value) != 0) {
    int32_t from = tail;
    tail = LISAPPEND(from, value);
    if (head <= 0) head = tail;
  }
  return head;
}

void AppendValues(int32_t& list, std::span<const int32_t> values) {
  int32_t tail = LASTCELL(list);
  for (const int32_t value : values) {
    int32_t from = tail;
    tail = LISAPPEND(from, value);
    if (list <= 0) list = tail;
  }
}

void AppendList(int32_t& list, int32_t more) {
  if (more < 1) return;
  if (list < 1)
    list = more;
  else
    LISSPLICE(LASTCELL(list), more);
}

int32_t FINDLIS(const int32_t& list, const int32_t& value) {
  for (int32_t cell = list; cell >= 1; cell = LISREST(cell))
    if (LISVAL(cell) == value) return cell;
  return 0;
}

int32_t LENLIS(const int32_t& list) {
  int32_t n = 0;
  for (int32_t cell = list; cell >= 1; cell = LISREST(cell)) ++n;
  return n;
}

int32_t LASTLIS(const int32_t& list) {
  const int32_t cell = LASTCELL(list);
  return cell >= 1 ? LISVAL(cell) : 0;
}

void REMLIS(int32_t& list, const int32_t& value) {
  if (list < 1) return;
  int32_t dropped = 0;
  if (LISVAL(list) == value) {
    list = LISPOP(list, dropped);
    return;
  }
  int32_t previous = list;
  for (int32_t cell = LISREST(previous); cell >= 1; previous = cell, cell = LISREST(cell)) {
    if (LISVAL(cell) != value) continue;
    int32_t words[2];
    MEMGETW(previous, words, 2);
    words[1] = LISREST(cell);
    MEMSETW(previous, words, 2);
    LISPOP(cell, dropped);  // frees the cell
    return;
  }
}

void ROTLIS(int32_t& list, const int32_t& n) {
  const int32_t len = LENLIS(list);
  int32_t k = n < 0 ? len + n : n;
  if (n == 0 || k < 1 || k >= len) return;
  int32_t first = 0;
  int32_t rest = 0;
  int32_t value = 0;
  for (int32_t i = 0; i < k; ++i) {
    list = LISPOP(list, value);
    first = LISPUSH(first, value);
  }
  while (list >= 1) {
    list = LISPOP(list, value);
    rest = LISPUSH(rest, value);
  }
  list = 0;
  while (first >= 1) {
    first = LISPOP(first, value);
    list = LISPUSH(list, value);
  }
  while (rest >= 1) {
    rest = LISPOP(rest, value);
    list = LISPUSH(list, value);
  }
}

void LIS2ARR(int32_t* array, const int32_t& capacity, const int32_t& list, int32_t& count) {
  count = 0;
  if (list < 1) return;
  if (capacity < 1) {
    count = -1;
    return;
  }
  int32_t pos = capacity;
  for (int32_t cell = list; cell >= 1; cell = LISREST(cell)) {
    if (pos < 1) {
      count = -1;
      return;
    }
    array[pos - 1] = LISVAL(cell);
    --pos;
  }
  const int32_t m = capacity - pos;
  for (int32_t i = 0; i < m; ++i) array[i] = array[pos + i];
  count = m;
}

void ARR2LIS(const int32_t* array, const int32_t& n, int32_t& list) {
  list = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t head = LISPUSH(list, array[i]);
    if (head == -1) {
      DELLIS(list);
      list = -1;
      return;
    }
    list = head;
  }
}

namespace {

bool MarkedObject(int32_t obj) { return obj >= 1 && IDXISMARK(obj) == 1; }

}  // namespace

void BEREINLIS(int32_t& list, const int32_t& keep) {
  int32_t value = 0;
  while (list >= 1 && MarkedObject(LISVAL(list))) {
    const int32_t obj = LISVAL(list);
    if (keep == 0) IDXLOES(obj);
    list = LISPOP(list, value);
  }
  if (list < 1) {
    list = 0;
    return;
  }
  int32_t previous = list;
  int32_t cell = LISREST(previous);
  while (cell >= 1) {
    const int32_t obj = LISVAL(cell);
    const int32_t next = LISREST(cell);
    if (MarkedObject(obj)) {
      int32_t words[2];
      MEMGETW(previous, words, 2);
      words[1] = next;
      MEMSETW(previous, words, 2);
      LISPOP(cell, value);
      if (keep == 0) IDXLOES(obj);
    } else {
      previous = cell;
    }
    cell = next;
  }
}

void UNMARKLIS(const int32_t& list) {
  for (int32_t cell = list; cell >= 1; cell = LISREST(cell)) {
    const int32_t obj = LISVAL(cell);
    if (obj >= 1) IDXUNMARK(obj);
  }
}

namespace {

// Calls f(obj, class, type, record) for every active object of the list;
// stops when f answers true.
template <class F>
void ForActive(int32_t list, F f) {
  for (int32_t cell = list; cell >= 1; cell = LISREST(cell)) {
    const int32_t obj = LISVAL(cell);
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (act <= 0) continue;
    if (f(obj, cls, type, rec)) return;
  }
}

}  // namespace

int32_t KOPOBJLIS(const int32_t& list) {
  int32_t copies = 0;
  ForActive(list, [&](int32_t obj, int32_t cls, int32_t type, int32_t rec) {
    const int32_t copy = KOPELE(obj, cls, type, rec);
    if (copy > 0) copies = LISPUSH(copies, copy);
    return false;
  });
  REVLIS(copies);
  return copies;
}

void TRAFOBJLIS(const int32_t& list) {
  ForActive(list, [](int32_t, int32_t cls, int32_t type, int32_t rec) {
    TRAFELE(cls, type, rec);
    return false;
  });
}

void ERSOBJLIS(const int32_t& list) {
  ForActive(list, [](int32_t obj, int32_t cls, int32_t type, int32_t rec) {
    ERSELE(obj, cls, type, rec);
    return false;
  });
}

void ERSOBJLIS2(const int32_t& list) {
  ForActive(list, [](int32_t obj, int32_t cls, int32_t type, int32_t rec) {
    ERSELE2(obj, cls, type, rec);
    return false;
  });
}

int32_t TESTERSLIS(const int32_t& list) {
  int32_t answer = 0;
  ForActive(list, [&](int32_t, int32_t cls, int32_t type, int32_t rec) {
    answer = TESTERSELE(cls, type, rec);
    return answer == 1;
  });
  return answer;
}

void FLLISOP19(const int32_t& list) {
  ForActive(list, [](int32_t, int32_t cls, int32_t type, int32_t rec) {
    FLLISOPELE(cls, type, rec);
    return false;
  });
}

void ChangeListActivity(const int32_t& list, const int32_t& change) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    EINAUSELE(cls, type, rec, change);
  }
}

void REVFGLIS(int32_t& list) {
  int32_t old = list;
  list = 0;
  int32_t value = 0;
  while (old >= 1) {
    old = LISPOP(old, value);
    if (value >= 1) REVFIG(value);
    list = LISPUSH(list, value);
  }
}
