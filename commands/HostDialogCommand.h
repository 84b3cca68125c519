#pragma once

#include <cstdint>

#include "commands/Command.h"

class GraphikInput;

// A command that runs a dialog of a host the GUI installs and ends at once;
// it is offered while the host is installed. installed: the host's getter.
template <class Host, Host* (*installed)()>
class HostDialogCommand : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t, int32_t) final {
    if (Host* host = installed()) Run(view, *host);
    return 0;
  }
  bool Available() const final { return installed() != nullptr; }

 protected:
  // The dialog run on the installed host, and what its answer changes.
  virtual void Run(GraphikInput& view, Host& host) = 0;
};
