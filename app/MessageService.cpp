#include "app/MessageService.h"

namespace {
MessageService* g_service = nullptr;
}  // namespace

MessageService* SetMessageService(MessageService* service) {
  MessageService* old = g_service;
  g_service = service;
  return old;
}

MessageService* GetMessageService() { return g_service; }
