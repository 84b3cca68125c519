#include "graphics/RealtimeView.h"

#include "kernel/engine_objects.h"

namespace {

RealtimeView* g_current = nullptr;

class SilentProgress : public RealtimeProgress {
 public:
  void Open(int32_t) override {}
  void Show(int32_t) override {}
  bool KeepGoing() override { return true; }
  void Close() override {}
};

SilentProgress g_silent;
RealtimeProgress* g_progress = &g_silent;

}  // namespace

RealtimeView* CurrentRealtimeView() { return g_current; }

RealtimeView* SetCurrentRealtimeView(RealtimeView* view) {
  RealtimeView* previous = g_current;
  g_current = view;
  if (view)
    SetEngineObjectHandlers(&OGLDELOBJ, &OGLADDOBJ);
  else
    SetEngineObjectHandlers(nullptr, nullptr);
  return previous;
}

void OGLDELOBJ(const int32_t& objectId) {
  if (g_current && g_current->IsActive()) g_current->DeleteObject(objectId);
}

void OGLADDOBJ(const int32_t& obj) {
  if (g_current && g_current->IsActive()) g_current->AddObject(obj);
}

RealtimeProgress& GetRealtimeProgress() { return *g_progress; }

RealtimeProgress* SetRealtimeProgress(RealtimeProgress* progress) {
  RealtimeProgress* previous = g_progress == &g_silent ? nullptr : g_progress;
  g_progress = progress ? progress : &g_silent;
  return previous;
}
