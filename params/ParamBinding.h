#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <memory>
#include <string>
#include <vector>

// The controls of a parameter dialog bound to the current document's
// parameters, live or on working copies. Controls that lead to one
// parameter (the buttons of a radio-button parameter) share one entry and
// one copy. Applying assigns each changed copy to the document's parameter
// and reports it once; dropping forgets the copies.
class ParamBinding {
 public:
  static constexpr int kMaxInputs = 40;

  explicit ParamBinding(bool onCopies) : m_onCopies(onCopies) {}
  ~ParamBinding() { Release(false); }
  ParamBinding(const ParamBinding&) = delete;
  ParamBinding& operator=(const ParamBinding&) = delete;

  // Binds one control by its id; the input, or null when no parameter
  // answers the id or the limit is reached.
  ParamInput* Bind(ParamControl* control);
  // Every working parameter shows its value in its controls.
  void RefreshAll();
  // On copies: every bound parameter takes its copy's value; the binding stays.
  void ApplyCopies();
  // On copies: every copy takes its parameter's value and shows it.
  void RefreshCopies();
  // Applies the copies (apply) or drops them, then deletes inputs and copies.
  void Release(bool apply);

  bool OnCopies() const { return m_onCopies; }
  int InputCount() const { return static_cast<int>(m_inputs.size()); }
  // The working parameter of a bound id (option ids find their parameter); null when not bound.
  Parameter* Working(int32_t id) const;

  int32_t GetParInt(int32_t id, int32_t def) const;
  void SetParInt(int32_t id, int32_t value);
  double GetParDouble(int32_t id, double def) const;
  void SetParDouble(int32_t id, double value);
  // The current value's text into out; out unchanged when the id is not bound.
  void GetParString(int32_t id, std::string& out) const;
  void SetParText(int32_t id, const std::string& text);

 private:
  struct Entry {
    Parameter* document;
    Parameter* working;
    std::unique_ptr<Parameter> copy;
  };
  struct Bound {
    std::unique_ptr<ParamInput> input;
    int entry;
  };
  bool m_onCopies;
  std::vector<Entry> m_entries;
  std::vector<Bound> m_inputs;
};
