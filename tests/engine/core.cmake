# GL tests of the geometry store (label gl).
vexa_gl_test(core_cell)
