#pragma once

#include "params/ParamInput.h"

#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>
#include <utility>

class BinFile;
class Parameter;
class ParamControl;

// A parameter's change callback; called with the changed parameter.
using ParamCallback = void (*)(Parameter& parameter);

// Bound flags of the numeric kinds.
inline constexpr uint8_t kBoundAboveMin = 1;    // value > minValue
inline constexpr uint8_t kBoundAtLeastMin = 2;  // value >= minValue
inline constexpr uint8_t kBoundBelowMax = 4;    // value < maxValue
inline constexpr uint8_t kBoundAtMostMax = 8;   // value <= maxValue

// The process-wide descriptor of one parameter id: its kind (the class),
// default, bounds, choices and change callback. Created once by the start-up
// registration and owned by the registry.
class ParamDesc {
 public:
  ParamDesc() = default;
  ParamDesc(const ParamDesc&) = delete;
  ParamDesc& operator=(const ParamDesc&) = delete;
  virtual ~ParamDesc() = default;
  // The document's parameter of this kind for the id, with the default value.
  virtual std::unique_ptr<Parameter> CreateParameter(int32_t id) const = 0;

  ParamCallback callback = nullptr;
  void SetCallback(ParamCallback cb) { callback = cb; }
};

// The current value of one parameter id in one document, with the controls
// bound to it and its disabled flag.
class Parameter {
 public:
  Parameter(int32_t id, const ParamDesc* desc) : id(id), desc(desc) {}
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;
  virtual ~Parameter() = default;

  // 1-based position of an option id among this parameter's options; 0 when
  // it is not one of them.
  virtual int32_t GetOptionIndex(int32_t /*optionId*/) const { return 0; }
  // Puts the current value into one bound control.
  virtual void ShowValue(ParamControl* control) = 0;
  // Creates the kind's input for a control (mode 1 live, 0 working copy)
  // and binds it; the caller owns the input. Null for a control the kind
  // cannot serve.
  virtual std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) = 0;
  // Takes the value of another parameter of the same kind; 1 when it changed.
  virtual int32_t Assign(const Parameter& other) = 0;
  // Same id, descriptor and value; no inputs, not disabled.
  virtual std::unique_ptr<Parameter> Clone() const = 0;
  virtual void GetIntRange(int32_t& min, int32_t& max) const {
    min = 0;
    max = 0;
  }
  virtual void GetDoubleRange(double& min, double& max) const {
    min = 0.0;
    max = 0.0;
  }
  virtual int32_t GetInt() const = 0;
  virtual double GetDouble() const = 0;
  // The value as text; the switch kinds use the index to pick a choice.
  virtual std::string GetText(int32_t index) const = 0;
  // The setters validate, store, refresh every bound control and answer 1
  // (accepted) or 0 (rejected); they report nothing.
  virtual int32_t SetInt(int32_t value) = 0;
  virtual int32_t SetDouble(double value) = 0;
  virtual int32_t SetText(const std::string& /*text*/) { return 0; }
  virtual void ResetToDefault() = 0;
  virtual int32_t IsDisabled() const { return disabled; }
  virtual void SetDisabled(int32_t flag);
  // The parameter's record in the drawing file: a kind byte and the value.
  virtual void Write(BinFile& file) const = 0;
  virtual int32_t GetKind() const = 0;

  // Reports a change made on the user's behalf: with a source control to
  // the control's parent window; without one to the parameter view and to
  // the descriptor's callback.
  void NotifyChanged(ParamControl* source);
  void RefreshInputs();
  void AddInput(ParamInput* input) { inputs.push_front(input); }
  void RemoveInput(ParamInput* input);
  const std::forward_list<ParamInput*>& Inputs() const { return inputs; }

  const int32_t id;
  const ParamDesc* const desc;

 protected:
  // Takes another parameter's value: 1 and the controls refreshed when it
  // differs (a NaN always differs), else 0.
  template <class T>
  int32_t AssignValue(T& mine, const T& theirs) {
    if (theirs == mine) return 0;
    mine = theirs;
    RefreshInputs();
    return 1;
  }

  std::forward_list<ParamInput*> inputs;  // the most recently bound first
  int32_t disabled = 0;
};

// A kind that holds one value of type T: taking another parameter's value
// and the copy are the same for every such kind.
template <class T>
class ValueParameter : public Parameter {
 public:
  ValueParameter(int32_t id, const ParamDesc* desc, T value) : Parameter(id, desc), value(std::move(value)) {}
  int32_t Assign(const Parameter& other) override {
    return AssignValue(value, static_cast<const ValueParameter&>(other).value);
  }
  // The kind byte, then the value: a 32-bit integer for the integer kinds,
  // a double, or the text as UTF-16.
  void Write(BinFile& file) const override;
  // The descriptor's new parameter of the id, given this one's value.
  std::unique_ptr<Parameter> Clone() const override {
    auto copy = desc->CreateParameter(id);
    static_cast<ValueParameter&>(*copy).value = value;
    return copy;
  }

 protected:
  T value;
};

// The value kinds' shared code is made once, in Parameter.cpp.
extern template class ValueParameter<int16_t>;
extern template class ValueParameter<int32_t>;
extern template class ValueParameter<double>;
extern template class ValueParameter<std::string>;

// The kind of descriptor D on a value kind Base: the descriptor as D, and
// the default (D::defaultValue) that the parameter starts with and resets to.
template <class D, class Base>
class ParameterOf : public Base {
 public:
  ParameterOf(int32_t id, const D* desc) : Base(id, desc, desc->defaultValue) {}
  void ResetToDefault() override {
    this->value = Desc().defaultValue;
    this->RefreshInputs();
  }
  const D& Desc() const { return *static_cast<const D*>(this->desc); }
};

// Shared by the numeric kinds: the text into an edit control, whose whole
// text is selected again when something was selected before.
void ShowTextInEdit(ParamControl* control, const std::string& text);
// Shared by the kinds that take a whole number typed as text: the number
// goes through the parameter's SetInt; any other text leaves the value,
// shown anew, and answers 0.
int32_t SetIntFromText(Parameter& parameter, const std::string& text);

// A kind typed into an edit control: its value's text is shown there, and
// its input is an Input.
template <class D, class T, class Input>
class EditParameter : public ParameterOf<D, ValueParameter<T>> {
 public:
  using ParameterOf<D, ValueParameter<T>>::ParameterOf;
  void ShowValue(ParamControl* control) override { ShowTextInEdit(control, this->GetText(-1)); }
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override {
    auto input = std::make_unique<Input>(*this, mode, control);
    this->AddInput(input.get());
    return input;
  }
};

// Depth of NotifyChanged calls in progress.
int32_t NotifyDepth();

// The integer kind.
class IntParamDesc : public ParamDesc {
 public:
  IntParamDesc(int32_t defaultValue, int32_t minValue, int32_t maxValue, uint8_t boundFlags)
      : defaultValue(defaultValue), minValue(minValue), maxValue(maxValue), boundFlags(boundFlags) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  // Whether the bound flags accept v.
  bool Accepts(int32_t v) const;
  void Range(int32_t& min, int32_t& max) const;

  const int32_t defaultValue;
  const int32_t minValue;
  const int32_t maxValue;
  const uint8_t boundFlags;
};

class IntParameter : public EditParameter<IntParamDesc, int32_t, IntParamInput> {
 public:
  using EditParameter::EditParameter;
  void GetIntRange(int32_t& min, int32_t& max) const override;
  void GetDoubleRange(double& min, double& max) const override;
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  std::string GetText(int32_t index) const override;
  int32_t SetInt(int32_t v) override;
  int32_t SetDouble(double x) override;
  int32_t GetKind() const override { return 1; }
};

// The floating-point kind; the angle and height kinds share its fields.
class DoubleParamDesc : public ParamDesc {
 public:
  DoubleParamDesc(double defaultValue, int32_t decimals, double minValue, double maxValue, uint8_t boundFlags)
      : defaultValue(defaultValue), minValue(minValue), maxValue(maxValue), boundFlags(boundFlags),
        decimals(decimals) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  bool Accepts(double x) const;

  const double defaultValue;
  const double minValue;
  const double maxValue;
  const uint8_t boundFlags;
  const int32_t decimals;
};

class DoubleParameter : public EditParameter<DoubleParamDesc, double, DoubleParamInput> {
 public:
  using EditParameter::EditParameter;
  void GetIntRange(int32_t& min, int32_t& max) const override;
  void GetDoubleRange(double& min, double& max) const override;
  int32_t GetInt() const override;
  double GetDouble() const override { return value; }
  std::string GetText(int32_t index) const override;
  int32_t SetInt(int32_t v) override { return SetDouble(v); }
  int32_t SetDouble(double x) override;
  int32_t GetKind() const override { return 2; }
};

// A double in the 32-bit range truncated toward zero, else 0.
int32_t TruncToInt(double x);
