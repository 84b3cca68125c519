# Textures, cube maps and the sky box drawn into an EGL pbuffer and checked by pixels.
vexa_gl_test(texture)

# Shader textures on the fixed-function units, and their scene-file element.
vexa_gl_test(rttm_texture)

# Light-mapped textures: the shader's mixing of the light maps against the
# processor's, pixel by pixel, and the packing of single-light maps.
vexa_gl_test(rttm_lightmap)
