#pragma once

#include <string>

// The one way from headless code to a message box. The GUI installs its
// implementation at start-up; tests install a recorder; with none installed
// the boxes go to stderr and questions take their default answer.

// Box kinds (all task-modal).
// Notice: a plain message with OK, for an outcome that is no fault.
enum class BoxKind { Warning, Error, Question, QuestionCancel, Notice };

// Button results, numbered as the program has always numbered them.
inline constexpr int kBoxOk = 1;
inline constexpr int kBoxCancel = 2;
inline constexpr int kBoxYes = 6;
inline constexpr int kBoxNo = 7;

struct BoxRequest {
  BoxKind kind = BoxKind::Warning;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8, the application title
  void* owner = nullptr;  // the GUI's window, or none
  // Question: kBoxYes or kBoxNo; question with cancel: kBoxYes, kBoxNo or kBoxCancel.
  int defaultButton = kBoxOk;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the box and returns the button chosen (kBox*).
  virtual int ShowBox(const BoxRequest& request) = 0;
  // The system's message beep for the kind of box that follows.
  virtual void Beep(BoxKind kind) = 0;
};

// Installs the service (none: headless). Returns the previous one.
MessageService* SetMessageService(MessageService* service);
MessageService* GetMessageService();
