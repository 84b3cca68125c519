#pragma once

// The installer of a service that falls back to a default object of its
// own: slot points at the installed service, never null; installing null
// puts the default back. The answer is the service replaced, null where
// that was the default, so that installing the answer again restores it.
template <class Service>
Service* InstallService(Service*& slot, Service& fallback, Service* service) {
  Service* previous = slot == &fallback ? nullptr : slot;
  slot = service ? service : &fallback;
  return previous;
}
