#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace vovu {

// A working list whose room stays with the thread between clipping runs.
// Large lists allocated and freed anew on every run come back from the
// system as fresh pages each time, which costs more than filling them.
// A list starts empty, with the larger room two earlier lists of its kind
// left behind, and hands its own room back when done in place of the
// smaller one, unless it is larger than kKeepBytes (a huge run does not
// hold on to its memory). Kind tells apart the lists of one element type.
template <class T, class Kind>
class KeptVector : public std::vector<T> {
 public:
  static constexpr size_t kKeepBytes = size_t{1} << 20;

  KeptVector() {
    Pool& pool = Kept();
    this->swap(pool[0].capacity() >= pool[1].capacity() ? pool[0] : pool[1]);
    this->clear();
  }
  ~KeptVector() {
    if (this->capacity() > kKeepBytes / sizeof(T)) return;
    Pool& pool = Kept();
    std::vector<T>& smaller = pool[0].capacity() <= pool[1].capacity() ? pool[0] : pool[1];
    if (this->capacity() > smaller.capacity()) smaller.swap(*this);
  }
  KeptVector(const KeptVector&) = delete;
  KeptVector& operator=(const KeptVector&) = delete;

 private:
  using Pool = std::array<std::vector<T>, 2>;
  static Pool& Kept() {
    thread_local Pool pool;
    return pool;
  }
};

}  // namespace vovu
