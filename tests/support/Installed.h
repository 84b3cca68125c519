#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// A global service (an interface the program installs at start-up, a hook, a
// table of operations) installed through its setter for the life of the
// object. When the object goes, also when a failed assertion ends the test
// early, what was installed before comes back: the setter's answer where it
// answers the previous one, else the setter's empty value (null, {}).
//
//   const Installed kernel(SetKernelServices, &recorder);
//   const Installed hooks(InstallKernelDrawHooks, SetKernelDrawHooks);
//   const Installed reserve([] { InstallMemoryReserve(4096); }, ReleaseMemoryReserve);
class Installed {
 public:
  template <class R, class A>
  Installed(R (*set)(A), std::type_identity_t<std::decay_t<A>> value) {
    using Value = std::decay_t<A>;
    if constexpr (std::is_void_v<R>) {
      set(std::move(value));
      m_undo = [set] { set(Value{}); };
    } else {
      static_assert(std::is_convertible_v<R, Value>, "the setter answers the previous service");
      Value previous = set(std::move(value));
      m_undo = [set, previous] { set(previous); };
    }
  }
  // An installer that takes no argument, undone by the setter's empty value.
  template <class A>
  Installed(void (*install)(), void (*set)(A)) {
    install();
    m_undo = [set] { set(std::decay_t<A>{}); };
  }
  // Any other pair: what installs, what undoes it.
  Installed(const std::function<void()>& install, std::function<void()> uninstall) : m_undo(std::move(uninstall)) {
    install();
  }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
  ~Installed() { m_undo(); }

 private:
  std::function<void()> m_undo;
};

// A global variable (a current-object pointer) set for the life of the
// object; its earlier value comes back when the object goes.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value) : m_variable(variable), m_previous(variable) {
    variable = std::move(value);
  }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { m_variable = std::move(m_previous); }

 private:
  T& m_variable;
  T m_previous;
};
