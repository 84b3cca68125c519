#pragma once

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"
#include "commands/StepPointCommand.h"

#include <cstdint>
#include <string>

class TextEditHost;

// Plain text input (1221): the user picks a start point and types one or
// more lines in the dialog "Texteingabe"; the lines become one text (a 3D
// text for one line, a text block for several) that follows the cursor
// until its final position is picked. F1, Backspace or another command
// leave it at the start point.
class Cmd_TEXT_EING : public StepPointCommand {
 public:
  Cmd_TEXT_EING();

  void ShowPrompt(GraphikInput& view) override;
  // There while the program can show the text dialog.
  bool Available() const override;

  int32_t NewObject() const { return newObject; }

 protected:
  // The input on another parameter bar (the text from a file) and its
  // prompt while the start point is awaited.
  Cmd_TEXT_EING(int32_t paramBar, int32_t startPrompt);
  void Begin() override;
  void Pick(double x, double y) override;

  int32_t lineList = 0;
  int32_t newObject = 0;
  double startX = 0.0, startY = 0.0;
};

// Text from a file (1222): the user picks a start point; the lines of the
// text file named in parameter 5192 (in the folder of path slot 18) become
// one text that follows the cursor until its final position is picked, as
// with the typed input. The file is only read.
class Cmd_TEXT_ASCI : public Cmd_TEXT_EING {
 public:
  Cmd_TEXT_ASCI();

  bool Available() const override { return true; }

 private:
  void Pick(double x, double y) override;
};

// The choice of the text file (1604): the file dialog sets parameter 5192
// and the folder of path slot 18.
class Cmd_DLG_TEXT_ASCI : public Cmd_SelFile {
 public:
  Cmd_DLG_TEXT_ASCI();
};

// The lines of a text file: at most 511 bytes of a line are kept (the rest
// of a longer line is read past); a line ends at LF, CR or CR LF, the last
// one needs no end; every byte below 32 becomes a blank; the bytes are taken
// in the ANSI code page. Each line goes to TEXTZEILE at the current point;
// afterwards the group is made. Its object number, 0 when no line made an
// element. false (and errno kept) when the file cannot be opened. cut, when
// given, tells whether a line lost characters (longer than a text element
// holds).
bool PlaceFileLines(const std::string& path, double x, double y, int32_t& obj, bool* cut = nullptr);

// The boxes of the lines of the text (a group or block) follow the cursor
// from now on: the view's cursor figure.
void ShowDragOutline(GraphikInput& view, int32_t obj);

// Text editing (1224): the user picks a text line of a 3D text or a text
// block and edits it in the dialog "Text editieren", or a formatted text,
// which opens in the rich-text editor; a changed text replaces the line's
// or the formatted text's record (one undo step).
class Cmd_TEXT_EDIT : public Cmd_EinPunkt {
 public:
  Cmd_TEXT_EDIT();

  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  bool Available() const override;
};

// What a pick of a text found: the text group or block and the line hit
// (0 for a formatted text, which is the group).
struct TextPick {
  int32_t group = 0;
  int32_t line = 0;
};
// The pick of texts at a view point; the default runs the snap visitor with
// the text-edit filter over the model, tests install their own.
class TextPicker {
 public:
  virtual ~TextPicker() = default;
  virtual bool Pick(double x, double y, TextPick& found);
};
TextPicker& GetTextPicker();
TextPicker* SetTextPicker(TextPicker* picker);

// The edit of a formatted text in the rich-text editor: a changed text gets
// a new record (one undo step). true when it was changed.
bool EditFormText(int32_t obj);

// The edit of a stored line: the text becomes its edit form, and after the
// dialog trailing white space is dropped; an empty or unchanged text changes
// nothing. true when the line was changed; a line longer than the element
// holds is cut, and message 10103 says so.
bool EditTextLine(int32_t line, TextEditHost& host);

// The lines of a typed text: a carriage return ends a line and the line feed
// after it is skipped (a lone line feed ends one as well); characters beyond
// the 255th of a line are dropped. Each line goes to TEXTZEILE at the
// current point; afterwards the group is made (TEXTGRUPPE). The group's
// object number, 0 when no line made an element. cut, when given, tells
// whether a line lost characters (longer than a text element holds).
int32_t PlaceTextLines(std::u16string_view text, double x, double y, int32_t& lineList, bool* cut = nullptr);

// The GUI's side: the multi-line text dialog "Texteingabe". true with the
// text on OK.
class TextEditHost {
 public:
  virtual ~TextEditHost() = default;
  virtual bool EditText(std::u16string& text) = 0;
  // "Text editieren": one line, given the text to edit.
  virtual bool EditLine(std::u16string& text) = 0;
};
TextEditHost* SetTextEditHost(TextEditHost* host);
TextEditHost* GetTextEditHost();
