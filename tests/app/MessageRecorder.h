#pragma once

#include "app/MessageService.h"

#include <vector>

// Records every box and beep in place of the GUI, answering each box with a
// preset button, and restores the previous service when it goes.
class MessageRecorder : public MessageService {
 public:
  MessageRecorder() : m_previous(SetMessageService(this)) {}
  ~MessageRecorder() override { SetMessageService(m_previous); }

  int ShowBox(const BoxRequest& request) override {
    boxes.push_back(request);
    return answer;
  }
  void Beep(BoxKind kind) override { beeps.push_back(kind); }

  std::vector<BoxRequest> boxes;
  std::vector<BoxKind> beeps;
  int answer = kBoxOk;

 private:
  MessageService* m_previous;
};
