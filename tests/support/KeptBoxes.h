#pragma once

#include "app/MessageService.h"

#include <string>
#include <vector>

// Message boxes kept instead of shown, their texts in order: a question
// takes `answer`, any other box its OK.
class KeptBoxes : public MessageService {
 public:
  KeptBoxes() : previous(SetMessageService(this)) {}
  ~KeptBoxes() override { SetMessageService(previous); }
  int ShowBox(const BoxRequest& request) override {
    texts.push_back(request.text);
    const bool question = request.kind == BoxKind::Question || request.kind == BoxKind::QuestionCancel;
    return question ? answer : kBoxOk;
  }
  void Beep(BoxKind) override {}

  std::vector<std::string> texts;
  int answer = kBoxYes;

 private:
  MessageService* previous;
};
