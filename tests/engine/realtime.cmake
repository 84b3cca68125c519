# The exported interface drawn headless: scenes rendered into an EGL pbuffer
# through the tirk_* functions and checked by their pixels.
vexa_gl_test(tirk_api)

# The raster threads of Mesa's software renderer; the picture is drawn with
# several counts, each in a process of its own.
vexa_gl_test(raster_threads)

# The exported interface first reached with no context current, then drawn
# in one; a process of its own, so that no earlier test made the record.
vexa_gl_test(late_context)
