#pragma once

namespace dadozur {

// Walk: next() until it answers false, current() after each true answer.
template <typename T>
class IteratorInterface {
 public:
  virtual T current() = 0;
  virtual bool isValid() = 0;
  virtual bool next() = 0;
  virtual void reset() = 0;

 protected:
  // Iterators are destroyed as their concrete class.
  ~IteratorInterface() = default;
};

}  // namespace dadozur
