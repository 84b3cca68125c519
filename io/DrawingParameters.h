#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// What the parameter section of drawing files asks of the current document's
// parameters (FindParameter and the Parameter operations), by parameter id.
// The parameter registry installs its implementation (SetDrawingParameters,
// DocumentFileParameters); until then the base class keeps the values
// itself: every id from 5000 to 6999 exists, holds 0 and an empty text, and
// is of the plain kind.
class DrawingParameters {
 public:
  // Parameter kinds that the section treats apart.
  static constexpr int32_t kLayer = 14;
  static constexpr int32_t kHeight = 15;
  static constexpr int32_t kFont = 17;
  static constexpr int32_t kLayers = 22;

  DrawingParameters();
  DrawingParameters(const DrawingParameters&) = delete;
  DrawingParameters& operator=(const DrawingParameters&) = delete;
  virtual ~DrawingParameters();
  virtual bool Has(int32_t id);
  virtual int32_t Kind(int32_t id);
  virtual double GetDouble(int32_t id);
  virtual void SetDouble(int32_t id, double value);
  virtual int32_t GetInt(int32_t id);
  virtual void SetInt(int32_t id, int32_t value);
  virtual std::u16string GetText(int32_t id);
  virtual void SetText(int32_t id, std::u16string_view text);
  // ZParameter::GetHeight with argument 1, and SetHeight (which keeps the
  // old value when the new one lies outside the parameter's bounds).
  virtual double GetHeight(int32_t id);
  virtual void SetHeight(int32_t id, double value);
  // CAD font metrics (GetCadFontMetrics): ascent and internal leading.
  virtual void CadFontMetrics(int32_t font, double& ascent, double& leading);
  // Forgets every value (a new drawing).
  virtual void Reset();

 private:
  // The values by id, made when the first one is set; a reset clears only
  // those a drawing set.
  struct Values;
  std::unique_ptr<Values> m_values;
};

// The installed parameters; never null.
DrawingParameters& GetDrawingParameters();
// Installs an implementation; null reinstalls the base. Returns the previous one.
DrawingParameters* SetDrawingParameters(DrawingParameters* parameters);
