// Drawing meshes with the fixed-function pipeline: TMesh::Alpha decides which surfaces are
// blended, TMesh::Update draws every surface with the merged entity and surface brushes, its
// texture layers and the entity's matrix. Called by the renderer with the camera's projection
// and view loaded. Main thread only, context current.

#include <GL/glew.h>

#include <algorithm>

#include "engine/resources/brush.h"
#include "engine/render/gl_release.h"
#include "engine/render/global.h"
#include "engine/resources/mesh.h"
#include "engine/resources/surface.h"
#include "engine/resources/texture.h"

namespace {

// The four transparency tests of a brush.
bool BrushIsTransparent(const TBrush& b) {
  if (b.alpha < 1 || b.blend == BLEND_MULTIPLY || b.blend == BLEND_ADD || (b.fx & FX_FORCE_ALPHA))
    return true;
  return b.tex[0] && (b.tex[0]->flags & TEX_ALPHA);
}

// Surfaces of 250 triangles or more are drawn from buffers (where supported); smaller ones
// from client arrays, keeping no buffers.
constexpr int kBufferedTriangles = 250;

struct Merged {
  float red, green, blue, alpha, shine;
  int blend, fx;
};

Merged MergeBrushes(const TBrush& e, const TBrush& s, float fade_alpha) {
  Merged m{};
  m.red = e.red * s.red;
  m.green = e.green * s.green;
  m.blue = e.blue * s.blue;
  m.alpha = e.alpha * s.alpha - fade_alpha;
  float k = e.shine;
  if (k == 0) k = s.shine;
  if (k != 0 && s.shine != 0) k = k * s.shine;
  m.shine = k;
  m.blend = e.blend != 0 ? e.blend : s.blend;
  m.fx = e.fx | s.fx;
  return m;
}

// Blend function by brush blend (the Windows build's table: 0 and 1 alpha, 2 multiply,
// 3 additive; other values leave the function as it was).
void ApplyBlendFunction(int blend) {
  switch (blend) {
    case 0:
    case BLEND_ALPHA:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BLEND_MULTIPLY:
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    case BLEND_ADD:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    default:
      break;
  }
}

void ApplyEffects(int fx, GLfloat ambient[4]) {
  if (fx & FX_FULLBRIGHT) {
    ambient[0] = ambient[1] = ambient[2] = 1.0f;
  } else {
    ambient[0] = TGlobal::ambient_red;
    ambient[1] = TGlobal::ambient_green;
    ambient[2] = TGlobal::ambient_blue;
  }
  ambient[3] = 1.0f;
  if (fx & FX_VERTEX_COLOR) {
    glEnable(GL_COLOR_MATERIAL);
  } else {
    glDisable(GL_COLOR_MATERIAL);
  }
  glShadeModel((fx & FX_FLAT) ? GL_FLAT : GL_SMOOTH);
  if (fx & FX_NO_FOG) glDisable(GL_FOG);
  if (fx & FX_NO_CULL) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

void ApplyTextureEnvironment(int blend) {
  switch (blend) {
    case 0:
    case 1:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      break;
    case 2:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      break;
    case 3:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
      break;
    case 4:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_DOT3_RGB_EXT);
      break;
    case 5:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 2);
      break;
    case 6:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PRIMARY_COLOR_ARB);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
      glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 2);
      break;
    default:
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      break;
  }
}

bool MultitextureAvailable() {
  return glActiveTextureARB != nullptr && glClientActiveTextureARB != nullptr;
}

void SelectUnit(int unit) {
  if (!MultitextureAvailable()) return;
  glActiveTextureARB(GL_TEXTURE0_ARB + unit);
  glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

// Sets up texture unit `unit` for `tex` at `frame`; false (and nothing enabled) when the frame
// has no texture name to bind.
bool BindLayer(int unit, TTexture& tex, int frame, const TSurface& surf, bool buffers) {
  const bool cube = (tex.flags & TEX_CUBE_MAP) != 0;
  if (unit > 0 && !MultitextureAvailable()) return false;
  const GLuint name = tex.FrameName(cube ? 0 : frame);
  if (name == 0) return false;
  SelectUnit(unit);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  if (tex.flags & TEX_MASKED) {
    // Set each time: the 2D layer and the display's text use a reference of their own.
    glAlphaFunc(GL_GEQUAL, kMaskedAlphaReference);
    glEnable(GL_ALPHA_TEST);
  } else {
    glDisable(GL_ALPHA_TEST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                  (tex.flags & TEX_CLAMP_U) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                  (tex.flags & TEX_CLAMP_V) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  const bool sphere = (tex.flags & TEX_SPHERE_MAP) != 0;
  if (sphere) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
  } else {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }
  if (cube) {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLint mode = tex.cube_mode == 2 ? GL_NORMAL_MAP : GL_REFLECTION_MAP;
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, mode);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
  } else {
    glDisable(GL_TEXTURE_CUBE_MAP);
    if (!sphere) {
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
    }
    glDisable(GL_TEXTURE_GEN_R);
  }
  ApplyTextureEnvironment(tex.blend);

  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (buffers) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[tex.coords == 0 ? 1 : 2]);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  } else {
    glTexCoordPointer(
        2, GL_FLOAT, 0,
        tex.coords == 0 ? surf.vert_tex_coords0.data() : surf.vert_tex_coords1.data());
  }

  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (tex.u_pos != 0 || tex.v_pos != 0) glTranslatef(tex.u_pos, tex.v_pos, 0);
  if (tex.angle != 0) glRotatef(tex.angle, 0, 0, 1);
  if (tex.u_scale != 0 || tex.v_scale != 0) glScalef(tex.u_scale, tex.v_scale, 1);
  if (sphere) glScalef(1, -1, -1);
  if (cube) {
    glScalef(1, -1, -1);
    // The camera's view rotation, transposed, so reflections stay fixed in the world.
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    GLfloat m[16] = {view[0], view[4], view[8],  0, view[1], view[5], view[9], 0,
                     view[2], view[6], view[10], 0, 0,       0,       0,       1};
    glMultMatrixf(m);
  }
  glMatrixMode(GL_MODELVIEW);
  return true;
}

void UnbindLayer(int unit) {
  SelectUnit(unit);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_CUBE_MAP);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_GEN_R);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Brings a surface's buffers up to date before drawing from them.
void RefreshBuffers(TSurface& surf, bool coords_only) {
  // Buffers made under a display that has since been closed died with its context.
  if (surf.vbo_id[0] != 0 && surf.vbo_generation != gl_release::CurrentGeneration()) surf.FreeVBO();
  if (surf.reset_vbo == 0 && surf.vbo_id[0] == 0) surf.reset_vbo = VBO_ALL;
  if (surf.reset_vbo != 0) surf.UpdateVBO(coords_only);
}

}  // namespace

int TMesh::Alpha() {
  bool t = BrushIsTransparent(brush);
  for (const auto& s : *surf_list) {
    s->alpha_enable = 0;
    if (s->brush && BrushIsTransparent(*s->brush)) t = true;
    if (fade_alpha != 0) t = true;
    if (t) s->alpha_enable = 1;
  }
  return t ? 1 : 0;
}

void TMesh::Update() {
  const bool fog_was_enabled = glIsEnabled(GL_FOG) == GL_TRUE;
  glDisable(GL_ALPHA_TEST);
  if (order == 0) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }

  // Opaque surfaces first; the animated surface drawn with a surface is the one at the same
  // position in anim_surf_list.
  struct Entry {
    TSurface* surf;
    TSurface* anim_surf;
  };
  static std::vector<Entry> entries;  // reused: the renderer runs on the main thread only
  entries.clear();
  for (size_t i = 0; i < surf_list->size(); ++i) {
    entries.push_back(
        {(*surf_list)[i].get(), i < anim_surf_list.size() ? anim_surf_list[i].get() : nullptr});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.surf->Compare(*b.surf) < 0; });

  const TBrush default_brush;
  for (const Entry& entry : entries) {
    TSurface& surf = *entry.surf;
    // The animated coordinates are drawn only when they cover every vertex of the surface.
    TSurface* anim_surf = entry.anim_surf;
    if (anim_surf && anim_surf->vert_coords.size() < static_cast<size_t>(surf.no_verts) * 3)
      anim_surf = nullptr;
    const bool draw_anim = anim_render && anim_surf;

    bool buffers = false;
    if (surf.no_tris < kBufferedTriangles) {
      surf.FreeVBO();
    } else {
      buffers = TGlobal::vbo_enabled != 0 && glGenBuffersARB != nullptr;
    }
    if (buffers) {
      RefreshBuffers(surf, false);
      // An animated surface holds coordinates only: only that buffer is made and filled.
      if (anim_surf && (anim || draw_anim)) RefreshBuffers(*anim_surf, true);
    }

    const TBrush& sb = surf.brush ? *surf.brush : default_brush;
    const Merged m = MergeBrushes(brush, sb, fade_alpha);

    if (surf.alpha_enable == 1) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    ApplyBlendFunction(m.blend);
    GLfloat ambient[4];
    ApplyEffects(m.fx, ambient);

    if (buffers) {
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, draw_anim ? anim_surf->vbo_id[0] : surf.vbo_id[0]);
      glVertexPointer(3, GL_FLOAT, 0, nullptr);
      glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, surf.vbo_id[5]);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[3]);
      glNormalPointer(GL_FLOAT, 0, nullptr);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, surf.vbo_id[4]);
      glColorPointer(4, GL_FLOAT, 0, nullptr);
    } else {
      if (glBindBufferARB != nullptr) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
      }
      glVertexPointer(3, GL_FLOAT, 0,
                      draw_anim ? anim_surf->vert_coords.data() : surf.vert_coords.data());
      glColorPointer(4, GL_FLOAT, 0, surf.vert_col.data());
      glNormalPointer(GL_FLOAT, 0, surf.vert_norm.data());
    }

    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat colour[4] = {m.red, m.green, m.blue, m.alpha};
    const GLfloat specular[4] = {m.shine, m.shine, m.shine, m.shine};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);

    // Texture layers: the entity's texture wins over the surface's, layer by layer.
    const int layers = std::min(std::max(brush.no_texs, sb.no_texs), TBrush::kLayers);
    int units_used = 0;
    for (int i = 0; i < layers; ++i) {
      TTexture* tex = nullptr;
      int frame = 0;
      if (brush.tex[i]) {
        tex = brush.tex[i].get();
        frame = brush.tex_frame;
      } else if (sb.tex[i]) {
        tex = sb.tex[i].get();
        frame = sb.tex_frame;
      }
      if (!tex) continue;
      if (BindLayer(i, *tex, frame, surf, buffers)) units_used = i + 1;
    }

    glPushMatrix();
    glMultMatrixf(DrawMatrix().data());
    const int indices = std::min(surf.no_tris, static_cast<int>(surf.tris.size() / 3)) * 3;
    glDrawElements(GL_TRIANGLES, buffers ? surf.no_tris * 3 : indices, GL_UNSIGNED_SHORT,
                   buffers ? nullptr : surf.tris.data());
    glPopMatrix();

    for (int i = 0; i < units_used; ++i) UnbindLayer(i);
    if (units_used > 0) SelectUnit(0);
    if (fog_was_enabled) glEnable(GL_FOG);
  }
  if (glBindBufferARB != nullptr) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  }
}
