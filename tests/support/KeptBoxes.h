#pragma once

#include "app/MessageService.h"

#include <string>
#include <vector>

// Message boxes kept instead of shown, their texts in order, and the beeps
// counted: a question takes `answer`, any other box its OK.
class KeptBoxes : public MessageService {
 public:
  KeptBoxes() : previous(SetMessageService(this)) {}
  ~KeptBoxes() override { SetMessageService(previous); }
  int ShowBox(const BoxRequest& request) override {
    texts.push_back(request.text);
    const bool question = request.kind == BoxKind::Question || request.kind == BoxKind::QuestionCancel;
    return question ? answer : kBoxOk;
  }
  void Beep(BoxKind) override { ++beeps; }

  std::vector<std::string> texts;
  int answer = kBoxYes;
  int beeps = 0;

 private:
  MessageService* previous;
};
