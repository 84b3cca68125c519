#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_Select.h"
#include "commands/Command.h"

// Copying marked elements to the clipboard (1565) and pasting them at a
// point (1564), also between two running copies of the program. The
// clipboard carries only the path of a drawing file under the program's own
// format "Tirk3D_Clip"; the elements travel in that file, written as a
// block of the drawing (Zng3d::WriteBlock) and inserted as a drawing
// (Zng3d::InsertDrawing). The paste also takes the 2D drawings that the 2D
// sibling puts there under "Vovu2D_Clip" (read by Zng2d, in the top view
// only), and prefers them when both formats are there.

inline constexpr const char* kClipFormat3d = "Tirk3D_Clip";
inline constexpr const char* kClipFormat2d = "Vovu2D_Clip";

// The toolkit's clipboard, which the GUI installs (tests install a fake).
class ClipboardHost {
 public:
  virtual ~ClipboardHost() = default;
  virtual bool HasFormat(const char* format) = 0;
  // Empties the clipboard and puts the path there under the format.
  virtual bool PutPath(const char* format, const std::string& path) = 0;
  // The path the clipboard holds under the format; false when none.
  virtual bool GetPath(const char* format, std::string& path) = 0;
};
ClipboardHost* GetClipboardHost();
// Installs the host (null: none); returns the one installed before.
ClipboardHost* SetClipboardHost(ClipboardHost* host);

// The file a copy writes: "_3dclip.___" in the program's private folder.
std::string ClipFile3d();
// The 2D sibling's clip file: "_2dclip.___" in the same folder.
std::string ClipFile2d();
// The format the paste takes: kClipFormat2d when the clipboard holds it,
// else kClipFormat3d when it holds that, else null.
const char* ClipboardDrawingFormat();
// 1 when the clipboard holds a drawing the paste can take, else 0.
int ClipboardHasDrawing();
// At the program's end: each clip file goes unless the clipboard still
// names it for a paste in another copy of the program.
void DeleteClipFiles();

class Cmd_ClipBrdCopy : public Cmd_Select {
 public:
  Cmd_ClipBrdCopy();
  bool Available() const override { return GetClipboardHost() != nullptr; }
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  void GetPrompt(std::u16string& text) override;
  void AfterPoint(GraphikInput& view, double x, double y) override;
  void OnBackspaceState() override;
  void Finish() override;

  // 0 marking, 1 window corner, 2 reference point wanted, 3 reference set.
  int32_t State() const { return windowState; }

 private:
  void Copy();
  void RemoveMarker();

  int32_t previous_ = 0;
  int32_t done_ = 0;
  int32_t marker_ = 0;
};

class Cmd_ClipBrdPaste : public Command {
 public:
  bool Available() const override;
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Point(GraphikInput& view, double x, double y) override;

  // The box of the clipboard's elements and their reference point.
  const double* Extent() const { return extent_; }
  const double* Reference() const { return reference_; }
  // Whether this paste takes a 2D drawing.
  bool Is2d() const { return drawing2d_; }

 private:
  // The extent and the reference point of a 2D clip: its header, then the
  // windows section whose window 1 is the drawing's and window 2 holds the
  // reference point and the second corner.
  bool ReadHeader2d();
  bool Insert2d(double x, double y);

  std::string local_;
  bool drawing2d_ = false;
  double extent_[6] = {};
  double reference_[6] = {};
  int32_t previous_ = 0;
};
