#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// An environment variable set (or, with null, unset) for the object's life;
// its earlier value, or its absence, comes back when the object goes, also
// when an assertion ends the test early.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    Set(value);
  }
  ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }

  // A new value while the object lives.
  void Set(const char* value) const {
    if (value)
      ::setenv(m_name.c_str(), value, 1);
    else
      ::unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};
