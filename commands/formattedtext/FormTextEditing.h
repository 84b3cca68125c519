#pragma once

#include <cstdint>

class FormText3D;

// The rich-text editor as the text commands open it: a modal window on the
// editor's own document (EditorDocument). The GUI installs it; without one
// the commands that need the editor are not available.
class TirkEditorHost {
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  virtual ~TirkEditorHost() = default;
  // Opens the editor on the text's embedded document (text given) or on an
  // empty one, and waits until it is closed. kOk when the user stored the
  // text: EditorDocument then holds it with its width, and blank says
  // whether it holds nothing but blanks, tabs and line or paragraph ends.
  virtual int Run(FormText3D* text, void* parent, int32_t& blank) = 0;
};
TirkEditorHost* SetTirkEditorHost(TirkEditorHost* host);
TirkEditorHost* GetTirkEditorHost();

// The placement parameters of a text: the format byte from the three
// alignment parameters (each 1-based in the bar) and back.
uint8_t FormatFromParameters();
void FormatToParameters(uint8_t format);

// The text scale, the text angle and the format byte as an operation found
// them; put back after a cancel and after every edit.
struct EditorParameterState {
  double scale = 0.0;
  double angle = 0.0;
  uint8_t format = 0;

  void Save();
  void Restore() const;
};
