#include "graphics/VisitorBibSymMark.h"

#include "store/StoreChanges.h"

#include "store/MemMem.h"

namespace {

bool IsDefinition(const ObjRef& r) { return r.objClass == 4 && r.typeCode == 1; }

// Placed symbols (library cuboids), definitions and blocks lead to definitions.
bool MayHoldDefinitions(const ObjRef& r) {
  return (r.objClass == 2 && r.typeCode == 6) || r.objClass == 4 ||
         (r.objClass == 6 && (r.typeCode == 22 || r.typeCode == 23));
}

}  // namespace

int32_t VisitorBibSymMark::Run(int32_t list, int32_t extra) {
  if (RunDepth() == 0) {
    int32_t cursor = m_collected;
    int32_t definition = 0;
    while (MemListNext(cursor, definition)) MarkDefinition(definition);
    m_met.clear();
    m_gathered = tirk::store::g_readTrace == nullptr ? &m_met : nullptr;
  }
  return VisitorDump::Run(list, extra);
}

bool VisitorBibSymMark::DefersDefinitions() const { return m_gathered != nullptr && RunDepth() > 0; }

void VisitorBibSymMark::DeferDefinition(int32_t definition) {
  m_gathered->push_back({definition, depth + 1, layerTestOff + 1});
}

int32_t VisitorBibSymMark::Accept(ObjRef& reference) {
  if (IsDefinition(reference) && m_gathered) {
    // A definition met in a list waits like one a placed symbol leads to;
    // the one taken from the stack is entered.
    if (reference.objectNumber != m_entering) {
      m_gathered->push_back({reference.objectNumber, depth - 1, layerTestOff});
      return 0;
    }
    m_entering = 0;
  }
  if (VisitorDump::Accept(reference) == 0) return 0;
  return MayHoldDefinitions(reference) ? 1 : 0;
}

int32_t VisitorBibSymMark::EndObject(ObjRef& reference) {
  if (IsDefinition(reference)) {
    // Taken from the stack: collected when all it leads to is.
    if (m_gathered)
      m_entered = true;
    else
      m_collected = LISPUSH(m_collected, reference.objectNumber);
  }
  return VisitorDump::EndObject(reference);
}

void VisitorBibSymMark::VisitWaiting() {
  if (!m_gathered) return;
  struct Walked {
    int32_t definition;
    std::vector<WaitingDefinition> met;
    std::size_t next;
  };
  std::vector<Walked> stack;
  stack.push_back({0, std::move(m_met), 0});
  m_met.clear();
  while (!stack.empty()) {
    Walked& top = stack.back();
    if (top.next == top.met.size()) {
      if (top.definition != 0) m_collected = LISPUSH(m_collected, top.definition);
      stack.pop_back();
      continue;
    }
    const WaitingDefinition next = top.met[top.next++];
    std::vector<WaitingDefinition> met;
    m_gathered = &met;
    m_entering = next.definition;
    m_entered = false;
    VisitAt(next.definition, next.depth, next.layerTestOff);
    m_entering = 0;
    if (m_entered) stack.push_back({next.definition, std::move(met), 0});
  }
  m_gathered = &m_met;
}
