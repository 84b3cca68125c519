#pragma once

#include <cstdint>

#include "commands/Command.h"

// Four keys move the cross-hair onto a characteristic point near it,
// whatever command runs: the nearest point (F3, 1013), the nearest object
// (F5, 1033), the nearest intersection (F4, 1034) and the halving point of
// the nearest object (F6, 1035). Each is an immediate command that works in
// Start and ends at once; the point reaches the view as a queued cross-hair
// move. Nothing to snap to: message 10001 (a beep only).
class SnapPunktBefehl : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

class SnapBefehl : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

class SnapIntersectBefehl : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

class SnapHalbierungBefehl : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};
