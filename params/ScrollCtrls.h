#pragma once

#include <cstdint>

// A slider of a parameter dialog or page: a scroll bar or a track bar.
class ParamSlider {
 public:
  virtual ~ParamSlider() = default;
  virtual int32_t ControlId() const = 0;
  virtual bool IsScrollBar() const = 0;
  // The positions min .. max (a scroll bar's range includes the last page).
  virtual void SetRange(int32_t min, int32_t max) = 0;
  virtual void SetPageSize(int32_t page) = 0;
  virtual void SetPosition(int32_t position) = 0;
  virtual int32_t Position() const = 0;
  // Scroll bars: the range minimum, the highest position the page allows
  // and the page; false when the bar's scroll information cannot be read.
  virtual bool ScrollInfo(int32_t& min, int32_t& limit, int32_t& page) const = 0;
};

// What the sliders edit: the typed value access of the dialog or page that
// holds them, its sliders by control id and its report of a changed value.
class ScrollOwner {
 public:
  virtual ~ScrollOwner() = default;
  virtual double GetParDouble(int32_t id, double def) const = 0;
  virtual void SetParDouble(int32_t id, double value) = 0;
  virtual ParamSlider* FindSlider(int32_t controlId) = 0;
  // Posts WM_USER+1 (parameter id, 0) to the owner's window.
  virtual void PostParamChanged(int32_t id) = 0;
};

// Scroll notification codes.
inline constexpr int32_t kScrollLineLeft = 0;
inline constexpr int32_t kScrollLineRight = 1;
inline constexpr int32_t kScrollPageLeft = 2;
inline constexpr int32_t kScrollPageRight = 3;
inline constexpr int32_t kScrollThumbPosition = 4;
inline constexpr int32_t kScrollThumbTrack = 5;
inline constexpr int32_t kScrollLeft = 6;
inline constexpr int32_t kScrollRight = 7;
inline constexpr int32_t kScrollEnd = 8;

// Up to ten sliders, each bound to a floating-point parameter: slider
// position = value x factor.
class ScrollCtrls {
 public:
  static constexpr int32_t kMaxSliders = 10;

  ScrollCtrls() = default;
  ScrollCtrls(const ScrollCtrls&) = delete;
  ScrollCtrls& operator=(const ScrollCtrls&) = delete;
  virtual ~ScrollCtrls() = default;

  void SetOwner(ScrollOwner* owner) { m_owner = owner; }
  // Binds the slider of the control id (nothing when the window has no
  // such control) to the parameter: range and page from the parameter's
  // range and the page size, times the factor.
  void AddScroller(int32_t controlId, int32_t paramId, double pageSize, double factor);
  // Every slider to its parameter's value.
  void Refresh();
  // A slider moved: the value follows and is reported when it changed.
  void OnScroll(int32_t code, int32_t position, ParamSlider& control);
  int32_t Count() const { return m_count; }

 private:
  double Value(int32_t paramId) const;
  int32_t m_controlIds[kMaxSliders] = {};
  int32_t m_paramIds[kMaxSliders] = {};
  double m_factors[kMaxSliders] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  int32_t m_count = 0;
  ScrollOwner* m_owner = nullptr;
};
