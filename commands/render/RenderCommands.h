#pragma once

#include <array>
#include <cstdint>

class CommandManager;

// The render menu's commands in their order of registration: background,
// sun and lights, surface colours and textures, background picture and
// foreground, films, ray tracing, the real-time and light-map parameters,
// the bitmap export and the printing.
inline constexpr std::array<int32_t, 41> kRenderCommandIds = {
    1688, 1708, 2251, 1679, 2252, 1622, 1694, 1693, 2253, 1695, 1696, 1697, 2254, 2221,
    1675, 2222, 1676, 1689, 2214, 2215, 2261, 1681, 1684, 1683, 2262, 1682, 2263, 1685,
    2264, 2265, 1680, 1690, 1691, 2201, 1698, 1699, 1700, 1728, 1707, 2242, 2243};

// Registers the render menu's commands whose work is built, each from its
// row of the command table (the table's registration of every row covers
// them in the program); those not built stay unregistered, so that their
// entries are disabled.
void RegisterRenderCommands(CommandManager& manager);
