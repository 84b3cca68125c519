#include "Scene/World.h"

#include "Core/CoreCell.h"

namespace dadozur {

World::World() : m_visible(new CoreCell(this)), m_hidden(new CoreCell(this)) {}

World::~World() = default;

CoreCell* World::getCell() const { return m_visible.get(); }

CoreCell* World::getHiddenCell() const { return m_hidden.get(); }

}  // namespace dadozur
