#pragma once

#include <cstdint>

#include "commands/Command.h"

// Undo (1020) and redo (1021): immediate commands that nest on the current
// command and end at once. An undo that finds input in progress, or nothing
// to undo, sends Backspace to the current command, which takes back its last
// point, segment or selection; after an undone block the current command gets
// code 523, after a redone one 524, to refresh what it shows of the model.
class Cmd_Undo : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

class Cmd_Redo : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

inline constexpr int32_t kCodeUndone = 523;
inline constexpr int32_t kCodeRedone = 524;

// The commands' way to the kernel's journal, by value.
void UndoPushStep(int32_t code, int32_t data1, int32_t data2);
void UndoBeginGroup();
void UndoEndGroup();
// 2 while a point or element input holds input, -2 when it holds none, 0 for
// no input state; 3 and -3 while a take-over dialog waits for a pick.
int32_t SetUndoInputState(int32_t n);
