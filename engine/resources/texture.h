#pragma once
// Textures: image files (or blank images) turned into OpenGL textures, one texture name per
// animation frame or one cube map of six faces, plus how the renderer applies them (blend mode,
// texture-coordinate set, offset, scale, rotation). Loaded textures are cached by file name and
// settings in TTexture::tex_list; texture filters add flags by file name.
//
// Main thread only, with the display's OpenGL context current for anything that uploads or
// deletes texels. Without a current context (headless tools and tests) textures are still built
// and cached with their sizes and frame counts, but hold no texture names.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TPixmap;
}

class TBrush;

// Texture flag bits.
enum : int {
  TEX_COLOR = 1,        // stored and compared only
  TEX_ALPHA = 2,        // alpha from brightness when the image has none; drawn blended
  TEX_MASKED = 4,       // pure black transparent, everything else opaque; drawn alpha-tested
  TEX_MIPMAPPED = 8,    // CreateTexture uploads a chain of levels
  TEX_CLAMP_U = 16,     // u clamped to the edge
  TEX_CLAMP_V = 32,     // v clamped to the edge
  TEX_SPHERE_MAP = 64,  // spherical environment mapping
  TEX_CUBE_MAP = 128,   // six-face cube map
};

// The alpha test's reference while a masked texture is drawn: a fragment passes with an alpha at
// least this. A masked texel is opaque or transparent, times the surface's alpha; the reference
// sits two 8-bit steps below one half so that a surface drawn at alpha 0.5 (the editor's
// neighbour rooms) keeps every texel the mask keeps, though the rasteriser rounds 0.5 x 1 to a
// hair below one half at some pixels. Surfaces fainter than that still show none of a masked
// texture, as with a reference of exactly one half.
constexpr float kMaskedAlphaReference = 0.5f - 2.0f / 255.0f;

// One texture filter: texture loads whose file name contains `text` get `flags` OR-ed in.
class TTextureFilter {
 public:
  std::string text;
  int flags = 0;

  // Every filter in the order added. Graphics3D adds ("", 9); the game clears it at once.
  static std::vector<TTextureFilter>& filter_list();
};

class TTexture : public std::enable_shared_from_this<TTexture> {
 public:
  std::string file;      // file name as found by FileFind; empty for created textures
  int flags = 0;         // load flags with the filter flags OR-ed in
  int blend = 2;         // texture blend mode (0/1 replace, 2 modulate, 3 add, 4-6 combine)
  int coords = 0;        // texture-coordinate set, 0 or 1
  float u_scale = 1;     // 1 / ScaleTexture's u
  float v_scale = 1;     // 1 / ScaleTexture's v
  float u_pos = 0;       // -PositionTexture's u
  float v_pos = 0;       // -PositionTexture's v
  float angle = 0;       // degrees
  std::string file_abs;  // absolute name with forward slashes; empty for created textures
  int width = 0;         // texels of the last frame uploaded (power of two)
  int height = 0;
  // The whole image as decoded, shared with every other reader of the file (a created texture's
  // own blank image); null after FreeTexture. Alpha and mask are applied to each frame's texels.
  std::shared_ptr<const platform::TPixmap> pixmap;
  bool alpha_from_brightness = false;  // TEX_ALPHA on a picture without alpha of its own
  std::vector<uint32_t> gltex{0};      // one texture name per frame (cube map: element 0)
  std::vector<std::shared_ptr<platform::TPixmap>> cube_pixmap;  // never filled by the engine
  int no_frames = 1;
  int no_mipmaps = 0;     // index of the last mipmap level uploaded
  int cube_face = 0;      // face BackBufferToTex writes, 0-5
  int cube_mode = 1;      // 1 reflection map, 2 normal map
  int gl_generation = 0;  // display generation the texture names were made under
  // A loaded texture's frames are cut from `pixmap` and uploaded at their first use (FrameName):
  // frame i is cell (cut_first + i) of the image's cells of cut_width x cut_height, counted row by
  // row and wrapping to the first. Set only when it was loaded with a context current.
  bool frames_pending = false;
  int cut_width = 0;
  int cut_height = 0;
  int cut_first = 0;

  TTexture() = default;
  // Hands any texture names still held to the deferred-deletion queue (any thread).
  ~TTexture();
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  // The texture cache: every loaded or created texture, in creation order. Holds them alive
  // until FreeTexture.
  static std::list<std::shared_ptr<TTexture>>& tex_list();

  // Removes the texture from the cache, drops its pixmap and deletes its texture names (main
  // thread; queued for later when no context is current). Brushes that still refer to it draw
  // the layer untextured.
  void FreeTexture();

  // `tex`, when given, is filled instead of a new texture. Each answers null when the file is
  // missing or unreadable (a console line says which), or when the frame layout is invalid.
  static std::shared_ptr<TTexture> CreateTexture(int width, int height, int flags = 9,
                                                 int frames = 1,
                                                 std::shared_ptr<TTexture> tex = nullptr);
  static std::shared_ptr<TTexture> LoadTexture(const std::string& file, int flags = 1,
                                               std::shared_ptr<TTexture> tex = nullptr);
  // Frames are cut row by row from cell `first_frame`; a frame size of 0 x 0 means the whole
  // image. Cells past the last one wrap to the first row.
  static std::shared_ptr<TTexture> LoadAnimTexture(const std::string& file, int flags,
                                                   int frame_width, int frame_height,
                                                   int first_frame, int frame_count,
                                                   std::shared_ptr<TTexture> tex = nullptr);
  static std::shared_ptr<TTexture> CreateCubeMapTexture(int width, int height, int flags,
                                                        std::shared_ptr<TTexture> tex = nullptr);
  static std::shared_ptr<TTexture> LoadCubeMapTexture(const std::string& file, int flags,
                                                      std::shared_ptr<TTexture> tex = nullptr);

  // The texture name of frame `frame` (a cube map's is frame 0), uploading a loaded frame at its
  // first use; 0 for a frame outside the texture, or one that has no name (no context when it was
  // loaded, a display since closed, freed). Main thread; leaves the bound texture as it was.
  uint32_t FrameName(int frame);
  // The texels frame `frame` of a loaded texture is uploaded from: its cell of the image, alpha
  // from brightness and the black mask as the flags ask, sides rounded up to powers of two. Null
  // for a frame outside the texture, or without an image. Needs no context.
  std::shared_ptr<const platform::TPixmap> FrameTexels(int frame) const;

  void TextureBlend(int blend_mode) { blend = blend_mode; }
  void TextureCoords(int coord_set) { coords = coord_set; }
  void ScaleTexture(float u, float v) {
    u_scale = 1.0f / u;
    v_scale = 1.0f / v;
  }
  void PositionTexture(float u, float v) {
    u_pos = -u;
    v_pos = -v;
  }
  void RotateTexture(float ang) { angle = ang; }
  int TextureWidth() const { return width; }
  int TextureHeight() const { return height; }
  const std::string& TextureName() const { return file_abs; }
  void SetCubeFace(int face) { cube_face = face; }
  void SetCubeMode(int mode) { cube_mode = mode; }
  // Copies the top-left width x height of the back buffer into frame `frame` (or the cube face
  // `cube_face`) at mipmap level `level`.
  void BackBufferToTex(int level = 0, int frame = 0);
  int CountMipmaps() const { return no_mipmaps; }
  int MipmapWidth(int level) const;  // 0 outside 0..no_mipmaps
  int MipmapHeight(int level) const;

  // The texture in layer `index` (0-7) of `brush`; null for a null brush or a bad index.
  static std::shared_ptr<TTexture> GetBrushTexture(const std::shared_ptr<TBrush>& brush,
                                                   int index = 0);
  static void ClearTextureFilters();
  static void TextureFilter(const std::string& text, int flags);

  // Helpers of loading.
  // Finds the file under its own name, else under its bare name in the working folder (which
  // then replaces `file`). False when neither exists.
  static bool FileFind(std::string& file);
  // Absolute name with forward slashes: relative names get the working folder in front.
  static std::string FileAbs(const std::string& file);
  // The first cached texture with this one's file and settings, else null.
  std::shared_ptr<TTexture> TexInList() const;
  // ORs in the flags of every filter whose text occurs in `file`.
  void FilterFlags();
  // A rectangle of a picture, as a frame or a cube face uploads it.
  struct TexelRect {
    std::shared_ptr<const platform::TPixmap> image;
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The rectangle (x, y, w, h) of the image as uploaded: alpha and mask as the flags ask, sides
  // rounded up to powers of two. When its texels need none of that (no alpha to add, the mask
  // already in their alpha, sides powers of two) it is that rectangle of the image itself, not a
  // copy.
  TexelRect Texels(int x, int y, int w, int h) const;
  // The texels of frame `frame` of a loaded texture (no image outside the frames).
  TexelRect FrameRect(int frame) const;
  // The pixmap resized (nearest) to power-of-two sides, or the pixmap itself when it has them.
  static std::shared_ptr<const platform::TPixmap> AdjustPixmap(
      const std::shared_ptr<const platform::TPixmap>& pixmap);
  static int Pow2Size(int n);  // smallest power of two >= n, at least 1
  // A copy whose alpha is (r + g + b) / 3.
  static std::shared_ptr<platform::TPixmap> ApplyAlpha(const platform::TPixmap& pixmap);
  // Alpha 0 for pure black (0, 0, 0), 255 for every other pixel; in place.
  static void MaskBlack(platform::TPixmap& pixmap);
};
