#pragma once

#include <vector>

#include <cstdint>

#include "graphics/VisitorDump.h"

// Collects the library symbol definitions that the walked objects use,
// definitions reached through other definitions included, each once, last
// found first. Only placed symbols, definitions and blocks are entered. A
// second run adds only definitions not yet collected. The collected kernel
// list belongs to the caller.
class VisitorBibSymMark : public VisitorDump {
 public:
  int32_t Run(int32_t list, int32_t extra) override;
  int32_t Accept(ObjRef& reference) override;
  int32_t EndObject(ObjRef& reference) override;

  int32_t Collected() const { return m_collected; }

  // The definitions a list or a definition leads to are gathered in their
  // order and entered after it from a stack of the definitions being walked:
  // the same definitions in the same order as a walk that enters each where
  // it is met, without one call deeper per level of nesting.
  bool DefersDefinitions() const override;
  void DeferDefinition(int32_t definition) override;

 protected:
  void VisitWaiting() override;

 private:
  int32_t m_collected = 0;
  // Where the walk now running gathers the definitions it meets (null: the
  // walk enters them where it meets them).
  std::vector<WaitingDefinition>* m_gathered = nullptr;
  std::vector<WaitingDefinition> m_met;
  // The definition whose visit is now entered from the stack.
  int32_t m_entering = 0;
  bool m_entered = false;
};
