#pragma once

#include "app/MessageService.h"

class wxWindow;

// The window of a box's owner when it is one of the program's live windows;
// anything else (no owner, a view passed in place of its window) gives
// none, and the box stands on its own.
wxWindow* BoxOwnerWindow(void* owner);

// Message boxes of the headless code shown as wx message dialogs.
class WxMessageService : public MessageService {
 public:
  int ShowBox(const BoxRequest& request) override;
  void Beep(BoxKind kind) override;
};
