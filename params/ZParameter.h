#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

// Heights: commands read and set absolute heights; the parameter keeps and
// shows the height relative to the current storey (while 5307 is "rel" in
// the top view or floor plan), else to the user's zero point (while 5077 is
// on), else as it is.

// Bit of the flags byte: the storey reference is the section height.
inline constexpr uint8_t kZSectionReference = 0x40;

class ZParamDesc : public DoubleParamDesc {
 public:
  using DoubleParamDesc::DoubleParamDesc;
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
};

class ZParameter : public DoubleParameter {
 public:
  using DoubleParameter::DoubleParameter;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  void GetIntRange(int32_t& min, int32_t& max) const override { Parameter::GetIntRange(min, max); }
  void GetDoubleRange(double& min, double& max) const override { Parameter::GetDoubleRange(min, max); }
  int32_t GetInt() const override { return TruncToInt(GetDouble()); }
  double GetDouble() const override;
  std::string GetText(int32_t index) const override;
  int32_t SetDouble(double x) override;
  // The height record goes through the drawing file's own code
  // (GetStoredValue, SetStoredValue).
  void Write(BinFile&) const override {}
  int32_t GetKind() const override { return 15; }

  void ResetToDefault() override;

  double GetStoredValue(int32_t withZeroPoint) const;
  int32_t SetStoredValue(double x);
  // Binds the height to a new point (x, y, z in the current view's
  // coordinates); the shown value stays. No refresh, no notification.
  void BindPoint(double x, double y, double z);
  int32_t BoundPoint() const { return boundPoint; }
  // Keeps the absolute height when the reference changes; reads bit 64 of
  // the mode word.
  void Rebase(int32_t mode);

 private:
  // The storey reference, when one applies.
  bool StoreyReference(double& h) const;
  // z of the bound point.
  double BoundZ() const;
  void ReleasePoint();

  // Number of the point in the point store the height follows (one
  // reference held); 0 while not bound. Never copied by Clone.
  int32_t boundPoint = 0;
};

// The height input; in live bars F3 to F7 start the height commands, the
// value menu offers them with the storey heights.
class ZParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void ApplyText() override;
  void OnValueMenuCommand(uint32_t id) override;
  // The picks, and in plan views with a current storey its heights.
  std::vector<MenuItem> ValueMenuItems() const override;
  // F3..F7 as their virtual-key codes 114..118; 1 when handled.
  int32_t OnFunctionKey(int32_t key);
};

// Rebases every height parameter of the document with mode word 80 (flag
// non-zero) or 16. The change callback of 5307.
void SetZParamMode(int32_t flag);
// The kernel's and the macros' switch of 5307: when its value differs from
// the given one it takes it, and every height parameter is rebased as by
// SetZParamMode(1); when equal, nothing.
void SetZRelativeMode(const int32_t* value);
// Sets heights of the current storey (the storey-height commands 1981 to
// 1985): raw or finished floor or section height into the target, or the
// wall or slab heights into 5012 and 5013. Without a current storey the
// target gets 0.
void OnZModeChanged(Parameter& parameter);
void ApplyStoreyHeight(int32_t commandId, int32_t targetId);
