#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the settings accessors hand to the application shell and the graphic
// input: the escape-key mode, the insertion-mark shape, the mouse wheel and
// mouse buttons, the menu-button settings. The shell installs its own at
// start-up; until then (and in tests) the defaults below keep the values.
class ShellSettingsServices {
 public:
  virtual ~ShellSettingsServices() = default;

  // Mode 1..5 becomes the escape-key mode, any other value keeps the current
  // one (0 until a valid mode was set). Returns the shell's result (0 without a view).
  virtual int SetEscapeMode(int32_t mode) = 0;
  virtual int32_t GetEscapeMode() = 0;
  // Takes the shape only when it is 1 (square) or 2 (circle); returns its argument.
  virtual int32_t SetInsertMarkShape(int32_t shape) = 0;
  // [Allgemein] MouseDeltaV / MouseDeltaZ (default 5) as hundredths; returns the integer.
  virtual int32_t LoadMouseDeltaV() = 0;
  virtual int32_t LoadMouseDeltaZ() = 0;
  // [Allgemein] MausradOhne/Shift/Ctrl (1, 2, 3; all reset when two are equal).
  virtual void LoadWheelModifiers(int32_t* none, int32_t* shift, int32_t* ctrl) = 0;
  // "MenuButtonSize" and "ToolbarStyle" of the section through the
  // application profile (the button sizes, app/ButtonSizes.h).
  virtual void LoadMenuSettings(std::string_view section) = 0;
  virtual void SaveMenuSettings(std::string_view section) = 0;
  // "RBUTTON" and "MBUTTON" of the section of the file.
  virtual int LoadMouseButtonTable(const std::string& file, std::string_view section) = 0;
  virtual void SaveMouseButtonTable(const std::string& file, std::string_view section) = 0;
};

// The settings as the core keeps them, readable by tests; the shell derives
// its own from them.
class DefaultShellSettings : public ShellSettingsServices {
 public:
  int SetEscapeMode(int32_t mode) override;
  int32_t GetEscapeMode() override { return escapeMode; }
  int32_t SetInsertMarkShape(int32_t shape) override;
  int32_t LoadMouseDeltaV() override;
  int32_t LoadMouseDeltaZ() override;
  void LoadWheelModifiers(int32_t* none, int32_t* shift, int32_t* ctrl) override;
  void LoadMenuSettings(std::string_view section) override;
  void SaveMenuSettings(std::string_view section) override;
  int LoadMouseButtonTable(const std::string& file, std::string_view section) override;
  void SaveMouseButtonTable(const std::string& file, std::string_view section) override;

  int32_t escapeMode = 0;
  int32_t insertMarkShape = 1;
  double wheelShiftStep = 0.05;
  double wheelZoomStep = 0.05;
  std::array<int32_t, 3> wheelModifiers{1, 2, 3};
  std::array<int32_t, 10> rightButtons{};
  std::array<int32_t, 10> middleButtons{};
  bool rightButtonIsContextMenu = false;
};

// Installs the shell's services (none: the defaults). Returns the previous ones.
ShellSettingsServices* SetShellSettingsServices(ShellSettingsServices* services);
ShellSettingsServices& GetShellSettingsServices();
// The defaults of the process.
DefaultShellSettings& ShellSettingsDefaults();
