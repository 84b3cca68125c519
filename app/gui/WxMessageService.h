#pragma once

#include "app/MessageService.h"

// Message boxes of the headless code shown as wx message dialogs.
class WxMessageService : public MessageService {
 public:
  int ShowBox(const BoxRequest& request) override;
  void Beep(BoxKind kind) override;
};
