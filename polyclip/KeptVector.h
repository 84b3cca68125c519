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

  KeptVector() : pool_(Kept()) {
    this->swap(pool_[0].capacity() >= pool_[1].capacity() ? pool_[0] : pool_[1]);
    this->clear();
  }
  ~KeptVector() {
    if (this->capacity() > kKeepBytes / sizeof(T)) return;
    std::vector<T>& smaller = pool_[0].capacity() <= pool_[1].capacity() ? pool_[0] : pool_[1];
    if (this->capacity() > smaller.capacity()) smaller.swap(*this);
  }
  KeptVector(const KeptVector&) = delete;
  KeptVector& operator=(const KeptVector&) = delete;

 private:
  using Pool = std::array<std::vector<T>, 2>;
  // The thread's pool of the kind, reached through a plain pointer: one
  // look-up of the thread's storage per list (the pool itself, which must
  // be destroyed with the thread, is set up behind a check on every use).
  static Pool& Kept() {
    thread_local Pool* pool = nullptr;
    if (pool == nullptr) [[unlikely]] pool = &Owned();
    return *pool;
  }
  [[gnu::noinline]] static Pool& Owned() {
    thread_local Pool pool;
    return pool;
  }

  // The list is made and dropped on one thread, within one run.
  Pool& pool_;
};

}  // namespace vovu
