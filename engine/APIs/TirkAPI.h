#pragma once

// The exported interface of libvexa.so: starting and stopping the engine on
// the caller's current OpenGL context, datasets, geometry by object id,
// camera and projection, frames, pictures and posters, and 2D drawing over a
// frame. Every function is called from the thread that has the context
// current. Several are overloaded, so they have C++ linkage.
//
// Texture handles: the engine hands textures out as small integers carried
// in a dadozur::CoreTexture*; the caller never dereferences them. A null or
// unknown handle means the engine's default texture (no texture).
//
// Failures: void functions fail silently (a diagnostic goes to the error
// stream); without an active dataset geometry and rendering calls do
// nothing; unknown ids are ignored. tirk_add_triangle and
// tirk_add_perfect_mirror throw tirk_mem_exception when memory runs out.

#include "TirkMemException.h"
#include "TirkPhoto.h"

namespace dadozur {
class CoreTexture;
class CoreFont;
}  // namespace dadozur

#define TIRK_API __attribute__((visibility("default")))

// Render switches of tirk_enable and tirk_disable.
constexpr unsigned long TIRK_REFLECTIVITY = 1;
constexpr unsigned long TIRK_BACKFACE_CULLING = 2;
constexpr unsigned long TIRK_SORT_TRANSPARENT = 4;

// Bits of the tirk_init answer: extensions that are missing.
constexpr int TIRK_MISSING_MULTITEXTURE = 1;
constexpr int TIRK_MISSING_CUBE_MAP = 2;

// Default culling word: cull back faces when rendering, none for light maps.
constexpr int TIRK_DEFAULT_CULLING = 33;

// --- engine and datasets ---------------------------------------------------
// Called before the caller's first OpenGL context and before it starts any
// other thread (the environment is changed; no context needed): sets
// what the driver reads when it starts, where the user has not (the raster
// threads of Mesa's software renderer). Returns the raster threads chosen,
// or 0 when nothing was set.
TIRK_API int tirk_prepare_opengl();
TIRK_API int tirk_init();
TIRK_API void tirk_free();
TIRK_API int tirk_create_dataset();
TIRK_API int tirk_set_active_dataset(int id);
TIRK_API void tirk_delete_dataset(int id);
TIRK_API void tirk_clear_dataset(int id);
TIRK_API void tirk_clear_scene();
TIRK_API void tirk_set_triangle_count_limit(int n);
TIRK_API int tirk_get_triangle_count_limit();
TIRK_API const char* tirk_version_string();
TIRK_API void tirk_cmd(const char* text);

// --- geometry ----------------------------------------------------------------
// points: x, y, z per corner; normals: x, y, z per corner or null (face
// normal); texCoords: u, v per corner; rgb: three floats; alpha is
// 1 - transparency.
TIRK_API void tirk_add_triangle(int id, const double* points, const double* normals, const double* texCoords,
                                const float* rgb, float transparency, dadozur::CoreTexture* texture,
                                int cullingMode);
TIRK_API void tirk_add_triangle(int id, const double* points, const double* normals, const double* texCoords,
                                const float* rgb, float transparency, dadozur::CoreTexture* texture);
TIRK_API void tirk_add_triangle(int id, const double* points, const double* texCoords, const float* rgb,
                                float transparency, dadozur::CoreTexture* texture);
TIRK_API void tirk_add_quad(int id, const double* points, const double* normals, const double* texCoords,
                            const float* rgb, float transparency, dadozur::CoreTexture* texture, int cullingMode);
TIRK_API void tirk_add_quad(int id, const double* points, const double* normals, const double* texCoords,
                            const float* rgb, float transparency, dadozur::CoreTexture* texture);
TIRK_API void tirk_add_quad(int id, const double* points, const double* texCoords, const float* rgb,
                            float transparency, dadozur::CoreTexture* texture);
TIRK_API void tirk_add_quad(int id, const double* points, const double* texCoords, const float* rgb,
                            float transparency, dadozur::CoreTexture* texture, int cullingMode);
TIRK_API void tirk_add_line(int id, const double* points, const float* rgb, float width);
TIRK_API void tirk_add_cube(int id, double x, double y, double z, double dx, double dy, double dz, float r, float g,
                            float b, float a);
TIRK_API void tirk_add_perfect_mirror(int id, const double* points, const double* normals, const double* texCoords,
                                      const float* rgb, float transparency, dadozur::CoreTexture* texture,
                                      float reflectivity, int cullingMode);
TIRK_API void tirk_add_perfect_mirror(int id, const double* points, const double* normals, const double* texCoords,
                                      const float* rgb, float transparency, dadozur::CoreTexture* texture,
                                      float reflectivity);
TIRK_API void tirk_add_perfect_mirror(int id, const double* points, const double* texCoords, const float* rgb,
                                      float transparency, dadozur::CoreTexture* texture, float reflectivity);
TIRK_API void tirk_add_perfect_mirror(int id, const double* points, const double* texCoords, const float* rgb,
                                      float transparency, dadozur::CoreTexture* texture, float reflectivity,
                                      int cullingMode);
TIRK_API void tirk_add_skybox(int id, double cx, double cy, double cz, double size, bool followCamera,
                              dadozur::CoreTexture* face0, dadozur::CoreTexture* face1, dadozur::CoreTexture* face2,
                              dadozur::CoreTexture* face3, dadozur::CoreTexture* face4, dadozur::CoreTexture* face5);
// The active world's sky box taken away (its faces given back).
TIRK_API void tirk_remove_skybox();
// The active world's sky box drawn without the depth test and depth writes,
// so that the whole scene stands in front of it (on), or as other geometry.
TIRK_API void tirk_set_skybox_painter(bool on);
// The active world's sky box, whoever made it, made to follow the eye with
// the given half edge (drawn in front of the far plane); 0 or less keeps it
// but draws nothing of it.
TIRK_API void tirk_place_skybox(double halfEdge);

TIRK_API void tirk_hide_object(int id);
TIRK_API void tirk_show_object(int id);
TIRK_API void tirk_delete_object(int id);
TIRK_API void tirk_update_culling_mode(int id, int cullingMode);
TIRK_API void tirk_update_diffuse(int id, const float* rgb);
TIRK_API void tirk_update_transparency(int id, float transparency);
TIRK_API void tirk_update_texture(int id, dadozur::CoreTexture* texture);
TIRK_API void tirk_update_reflectivity(int id, float reflectivity);

// --- camera and projection ---------------------------------------------------
TIRK_API void tirk_set_camera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ,
                              double upX, double upY, double upZ);
// left, right, bottom, top at unit distance from the eye.
TIRK_API void tirk_perspective_projection(double left, double right, double bottom, double top, double nearPlane,
                                          double farPlane);
// Only the window's width and height count: it is centred on the view axis.
TIRK_API void tirk_orthogonal_projection(double left, double right, double bottom, double top, double nearPlane,
                                         double farPlane);
TIRK_API void tirk_set_viewport(int x, int y, int width, int height);
TIRK_API void tirkphoto_getPOVCamera(double* locationX, double* locationY, double* locationZ, double* directionX,
                                     double* directionY, double* directionZ, double* upX, double* upY, double* upZ,
                                     double* rightX, double* rightY, double* rightZ, bool* orthographic);

// --- frames --------------------------------------------------------------------
TIRK_API void tirk_render_begin(bool clearColour);
TIRK_API void tirk_render_begin();
TIRK_API void tirk_render();
TIRK_API void tirk_render_transp();
TIRK_API bool tirk_render_end(bool flag);
// rgba: view width x height x 4 bytes, rows bottom to top.
TIRK_API void tirk_render_picture(unsigned char* rgba);
// rgba: width x height x 4 bytes, rows bottom to top.
TIRK_API void tirk_render_poster(unsigned char* rgba, int width, int height, bool withBackground);
TIRK_API void tirk_render_poster(unsigned char* rgba, int width, int height);
TIRK_API void tirk_enable(unsigned long mask);
TIRK_API void tirk_disable(unsigned long mask);
TIRK_API void tirk_ambient(float level);
TIRK_API void tirk_background(float r, float g, float b);
TIRK_API void tirk_background(float r, float g, float b, float a);
TIRK_API void tirk_background_picture(dadozur::CoreTexture* texture, float x0, float x1, float y0, float y1);

// --- 2D drawing over a finished frame -------------------------------------------
TIRK_API void tirkpp_start_post_production();
TIRK_API void tirkpp_end_post_production();
TIRK_API void tirkpp_begin_lines();
TIRK_API void tirkpp_end_lines();
TIRK_API void tirkpp_begin_polygon();
TIRK_API void tirkpp_end_polygon();
TIRK_API void tirkpp_vertex(double x, double y, double z);
TIRK_API void tirkpp_color(float r, float g, float b);
TIRK_API void tirkpp_line_width(float width);
TIRK_API void tirkpp_line_stipple(int factor, unsigned short pattern);
// mask: 32 x 32 bits, 128 bytes.
TIRK_API void tirkpp_polygon_stipple(unsigned char* mask);

// --- kept for old callers: each shows a message box and does nothing -----------
TIRK_API void tirk_add_text(int id, const char* text, dadozur::CoreFont* font, float a0, float a1, float a2, float a3,
                            float a4, float a5, float a6, float a7, float a8, float a9, float a10, float a11, float a12,
                            float a13, float a14, int flags);
TIRK_API void tirk_add_blurred_mirror(int id, const double* points, const double* normals, const float* rgb,
                                      float transparency, int samples, dadozur::CoreTexture* texture);
TIRK_API void tirk_add_attenuated_blurred_mirror(int id, const double* points, const double* normals,
                                                 const float* rgb, float transparency, dadozur::CoreTexture* texture,
                                                 float a, float b, float c, int d, int e);
TIRK_API void tirk_reflectivity(bool on);
TIRK_API dadozur::CoreFont* tirk_register_font(const char* name);
TIRK_API dadozur::CoreTexture* tirk_register_texture(const char* name, bool repeatS, bool repeatT);
TIRK_API dadozur::CoreTexture* tirk_register_texture_rgba(unsigned char* pixels, int width, int height, bool repeatS,
                                                          bool repeatT, const char* name);
TIRK_API dadozur::CoreTexture* tirk_register_texture32(unsigned char* pixels, int width, int height, bool repeatS,
                                                       bool repeatT, const char* name);
TIRK_API void tirk_move_forward(float step);
TIRK_API void tirk_move_backward(float step);
TIRK_API void tirk_move_right(float step);
TIRK_API void tirk_move_left(float step);
TIRK_API void tirk_move_up(float step);
TIRK_API void tirk_move_down(float step);
TIRK_API void tirk_turn_left(float angle);
TIRK_API void tirk_turn_right(float angle);
TIRK_API void tirk_turn_up(float angle);
TIRK_API void tirk_turn_down(float angle);
TIRK_API int tirkphoto_create_pointlight(const double* position, double radius, const float* colour);
TIRK_API int tirkphoto_create_extended_light(const double* position, double radius, const float* colour,
                                             const double* axis1, const double* axis2, const double* axis3, double a,
                                             double b, double c);
TIRK_API void tirkphoto_delete_light(int id);
TIRK_API int tirkphoto_render(tirkphoto_param* param);
TIRK_API int tirkphoto_create_scenefile(tirkphoto_param* param);
TIRK_API int tirkphoto_render_inifile(const char* a, const char* b, const char* c,
                                      int (*callback)(const tirkphoto_info*));
// The scene file of the job rendered by POV-Ray (TirkPhoto.h); blocks until
// POV-Ray has ended.
TIRK_API int tirkphoto_render_scenefile(tirkphoto_param* param);
