# Quads, overlays and the parallel projection drawn into an EGL pbuffer and checked by pixels.
vexa_gl_test(shapes)
