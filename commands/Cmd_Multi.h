#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/Command.h"

// One menu command made of up to 20 sub-commands; a choice parameter on the
// parameter bar switches between them. Entries count from 1; one object may
// stand in several entries.
class Cmd_Multi : public Command {
 public:
  static constexpr int32_t kMaxSubs = 20;

  Cmd_Multi() = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) override;
  int32_t Key(GraphikInput& view, int32_t code) override;
  // Available while one of its entries is.
  bool Available() const override;
  // Takes the choice parameter's value and makes its entry active (the last
  // entry for a value beyond the count; the first available entry, and the
  // parameter set to it, for an entry whose work is not built); returns the
  // previous active one. The choice offers only the available entries.
  Command* SelectSub();
  bool SubAvailable(int32_t n) const;

  Command* ActiveSub() const { return activeSub; }

 protected:
  // Puts a new sub-command in entry n (1 to 20), and lets entry n stand for
  // the object of entry from.
  void SetSub(int32_t n, std::unique_ptr<Command> command);
  void ShareSub(int32_t n, int32_t from);
  // Entries 1 to n: one new sub-command of each class, in order, switched by
  // the choice parameter.
  template <class... Subs>
  void SetSubs(int32_t choice) {
    choiceParam = choice;
    int32_t n = 0;
    (SetSub(++n, std::make_unique<Subs>()), ...);
    subCount = n;
  }

  Command* activeSub = nullptr;
  int32_t subIndex = 0;
  std::array<Command*, kMaxSubs + 1> subCommands{};
  int32_t subCount = 0;
  int32_t choiceParam = 0;

 private:
  std::vector<std::unique_ptr<Command>> owned_;
};
