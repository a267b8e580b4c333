/*
 * Loads pictures into OpenGL textures and creates blank ones, listing each in the process-wide
 * tex_list() so later loads with equal settings reuse them. PrepareLoad finds the file, applies
 * the name filters, looks in that list and decodes the picture. Animated sheets record a grid of
 * cells and upload nothing at once: FrameName cuts a frame through FrameRect and Texels and
 * uploads it on first request. Cube maps are cut into six faces and uploaded together. Texture
 * names carry gl_generation and go to the gl_release queue when the texture is freed or destroyed.
 */
#include "engine/resources/texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/resources/brush.h"
#include "engine/render/gl_release.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/pixmap.h"

namespace {

using platform::TPixmap;

// Face targets in load/create order (negative x, positive z, positive x, negative z, positive y,
// negative y).
constexpr GLenum kCubeLoadFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
// BackBufferToTex swaps the y faces with respect to loading.
constexpr GLenum kCubeCopyFaces[6] = {
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y};

// Height of the window being drawn, in pixels: turns the top-down rows of the screen into
// OpenGL's bottom-up rows for back-buffer copies.
int DrawableHeight() {
  int w = 0;
  int h = 0;
  platform::CurrentDrawableSize(w, h);
  return h;
}

// Uploads one RGBA8 image as level `level` of the bound target.
void UploadLevel(GLenum target, int level, const TPixmap& pix) {
  // Row length equal to the width with alignment 1 describes tightly packed RGBA rows; the row
  // length goes back to 0, the default, so later uploads are not affected.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pix.width());
  glTexImage2D(target, level, GL_RGBA8, pix.width(), pix.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pix.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Uploads a rectangle of a picture as level 0 of the bound target, straight from its rows.
void UploadRect(GLenum target, const TTexture::TexelRect& rect) {
  // The skip settings pick the rectangle out of the full picture in place, with no copy: x 64, y
  // 32 in a 256-wide picture starts reading at pixel 32*256+64. All three are reset afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rect.image->width());
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
  glTexImage2D(target, 0, GL_RGBA8, rect.width, rect.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rect.image->data());
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Whether the rectangle's alpha already is what the black mask would make it: 0 on pure black,
// 255 everywhere else (as in the game's own art).
bool MaskedAlready(const TPixmap& image, int x, int y, int w, int h) {
  // Opaque black (0,0,0,255) fails at once; (0,0,0,0) and (10,0,0,255) pass.
  for (int row = y; row < y + h; ++row) {
    const uint8_t* p = image.data() + (static_cast<size_t>(row) * image.width() + x) * 4;
    for (int i = 0; i < w; ++i, p += 4) {
      const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
      if (p[3] != (black ? 0 : 255)) return false;
    }
  }
  return true;
}

// The new texture is left bound, with nearest filtering both ways, so callers upload into it
// straight after.
uint32_t NewTextureName(GLenum target) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(target, name);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

void RemoveFromCache(const TTexture* tex) {
  auto& list = TTexture::tex_list();
  list.remove_if([tex](const std::shared_ptr<TTexture>& t) { return t.get() == tex; });
}

// Cuts the six cube faces (each `face_w` x height, side by side) and uploads them.
void UploadCubeFaces(TTexture& tex, int face_w) {
  // The six faces share one name in gltex[0]; without a current context it stays 0 and nothing is
  // uploaded.
  tex.no_frames = 1;
  tex.gltex.assign(1, 0);
  if (!gl_release::ContextCurrent()) return;
  tex.gl_generation = gl_release::CurrentGeneration();
  const uint32_t name = NewTextureName(GL_TEXTURE_CUBE_MAP);
  for (int i = 0; i < 6; ++i) {
    // Faces lie side by side: a 600x100 picture gives face_w 100 and face i at x 100*i; width and
    // height end as the last face's processed size.
    const auto face = tex.Texels(face_w * i, 0, face_w, tex.pixmap->height());
    tex.width = face.width;
    tex.height = face.height;
    UploadRect(kCubeLoadFaces[i], face);
  }
  tex.gltex[0] = name;
}

// Whether a PNG file carries alpha of its own (grey + alpha or RGBA), from the colour type in
// its header; pictures without it get alpha from brightness under TEX_ALPHA.
bool PngHasAlpha(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char header[26] = {};
  if (!in.read(header, sizeof header)) return false;
  // Byte 25 is the colour type in a PNG's IHDR header, and bit 4 marks an alpha channel (types 4
  // and 6); a file shorter than 26 bytes counts as having none.
  const uint8_t colour_type = static_cast<uint8_t>(header[25]);
  return (colour_type & 4) != 0;
}

// WrapIndex(-1, 8) gives 7 and WrapIndex(9, 8) gives 1; LoadAnimTexture's layout check keeps n at
// least 1.
int WrapIndex(int i, int n) { return ((i % n) + n) % n; }

void AddToCache(const std::shared_ptr<TTexture>& tex) {
  auto& list = TTexture::tex_list();
  if (std::find(list.begin(), list.end(), tex) == list.end()) list.push_back(tex);
}

}  // namespace

std::vector<TTextureFilter>& TTextureFilter::filter_list() {
  static std::vector<TTextureFilter> list;
  return list;
}

std::list<std::shared_ptr<TTexture>>& TTexture::tex_list() {
  static std::list<std::shared_ptr<TTexture>> list;
  return list;
}

TTexture::~TTexture() { gl_release::QueueTextures(gltex, gl_generation); }

void TTexture::FreeTexture() {
  // The texture leaves the list first, so a later load of the same file makes a new one; gltex is
  // cleared after queueing, leaving the destructor no names to queue.
  RemoveFromCache(this);
  pixmap.reset();
  // The names are deleted here rather than leaked; the deletion waits in the queue when no
  // context is current.
  gl_release::QueueTextures(gltex, gl_generation);
  gl_release::DrainGLReleases();
  gltex.clear();
  cube_pixmap.clear();
}

std::shared_ptr<TTexture> TTexture::LoadTexture(const std::string& file, int flags,
                                                std::shared_ptr<TTexture> tex) {
  return LoadAnimTexture(file, flags, 0, 0, 0, 1, std::move(tex));
}

// Shared by LoadAnimTexture and LoadCubeMapTexture: lookup, names, filters, cache, image, alpha
// and mask. Answers the cached texture (with `from_cache` set) when one matches, the texture
// with its decoded pixmap otherwise, and null when the file is missing or cannot be decoded.
static std::shared_ptr<TTexture> PrepareLoad(const std::string& file_in, int flags,
                                             std::shared_ptr<TTexture> tex, bool& from_cache) {
  from_cache = false;
  if (!tex) tex = std::make_shared<TTexture>();
  std::string file = file_in;
  // FileFind may rewrite the name to its bare form, and file, file_abs and the cache lookup then
  // use that.
  if (!TTexture::FileFind(file)) return nullptr;
  tex->file = file;
  tex->file_abs = TTexture::FileAbs(file);
  tex->flags = flags;
  // Filters run before the lookup, so it compares the flags the texture will end up with.
  tex->FilterFlags();
  if (auto cached = tex->TexInList()) {
    from_cache = true;
    // On a hit the listed texture is answered and the one passed in or just made is not used.
    return cached;
  }
  // Decode before the texture joins the cache, so a file that cannot be read leaves no entry.
  auto image = platform::LoadSharedPixmap(file);
  if (!image) {
    platform::Print("TEXTURE: [" + file + "] could not be read, drawing nothing");
    return nullptr;
  }
  tex->alpha_from_brightness = (tex->flags & TEX_ALPHA) && !PngHasAlpha(file);
  tex->pixmap = std::move(image);
  return tex;
}

std::shared_ptr<TTexture> TTexture::LoadAnimTexture(const std::string& file, int flags,
                                                    int frame_width, int frame_height,
                                                    int first_frame, int frame_count,
                                                    std::shared_ptr<TTexture> tex) {
  if (flags & TEX_CUBE_MAP) return LoadCubeMapTexture(file, flags, std::move(tex));
  bool from_cache = false;
  auto loaded = PrepareLoad(file, flags, std::move(tex), from_cache);
  if (!loaded || from_cache) return loaded;
  const TPixmap& image = *loaded->pixmap;
  if (frame_width == 0 && frame_height == 0) {
    frame_width = image.width();
    frame_height = image.height();
  }
  // A frame of no size or larger than the image cannot be cut: refuse rather than divide by
  // zero or read outside the image.
  if (frame_width <= 0 || frame_height <= 0 || frame_width > image.width() ||
      frame_height > image.height() || frame_count < 1) {
    platform::Print("TEXTURE: [" + loaded->file + "] frame layout " + std::to_string(frame_width) +
                    "x" + std::to_string(frame_height) + " x " + std::to_string(frame_count) +
                    " does not fit the image, drawing nothing");
    return nullptr;
  }
  // The texture joins the list only once its layout is valid, so a refused layout leaves nothing
  // listed.
  AddToCache(loaded);
  loaded->no_frames = frame_count;
  loaded->no_mipmaps = 0;
  loaded->gltex.assign(frame_count, 0);
  // A sheet of many frames (a creature's 256) is drawn a few frames at a time: each frame is cut
  // and uploaded when first drawn, not all of them before the first picture.
  const int cells = (image.width() / frame_width) * (image.height() / frame_height);
  loaded->cut_width = frame_width;
  loaded->cut_height = frame_height;
  loaded->cut_first = WrapIndex(first_frame, cells);
  // Frames are uploaded at power-of-two sizes: 48x20 frames give width 64 and height 32.
  loaded->width = Pow2Size(frame_width);
  loaded->height = Pow2Size(frame_height);
  // Without a context at load time frames_pending stays false, and FrameName then answers 0 for
  // every frame.
  loaded->frames_pending = gl_release::ContextCurrent();
  loaded->gl_generation = gl_release::CurrentGeneration();
  return loaded;
}

TTexture::TexelRect TTexture::Texels(int x, int y, int w, int h) const {
  // The picture's own rows serve when nothing must change: no alpha from brightness, power-of-two
  // sides, and any mask already in the alpha. Otherwise the window is copied, given alpha, masked
  // and resized, and the result starts at 0,0.
  const bool mask = (flags & TEX_MASKED) != 0;
  if (!alpha_from_brightness && Pow2Size(w) == w && Pow2Size(h) == h &&
      (!mask || MaskedAlready(*pixmap, x, y, w, h)))
    return {pixmap, x, y, w, h};
  std::shared_ptr<TPixmap> texels = pixmap->Window(x, y, w, h);
  if (alpha_from_brightness) texels = ApplyAlpha(*texels);
  if (mask) MaskBlack(*texels);
  auto sized = AdjustPixmap(texels);
  return {sized, 0, 0, sized->width(), sized->height()};
}

TTexture::TexelRect TTexture::FrameRect(int frame) const {
  if (frame < 0 || frame >= static_cast<int>(gltex.size()) || !pixmap || cut_width < 1 ||
      cut_height < 1)
    return {};
  // Cells run left to right, then down, from cut_first and wrapping: with 4 per row, 8 cells and
  // cut_first 6, frame 3 is cell 1, at x 64, y 0 for 64x32 frames.
  const int per_row = pixmap->width() / cut_width;
  const int cell = (cut_first + frame) % (per_row * (pixmap->height() / cut_height));
  return Texels(cell % per_row * cut_width, cell / per_row * cut_height, cut_width, cut_height);
}

std::shared_ptr<const TPixmap> TTexture::FrameTexels(int frame) const {
  const TexelRect rect = FrameRect(frame);
  if (!rect.image) return nullptr;
  if (rect.width == rect.image->width() && rect.height == rect.image->height()) return rect.image;
  return rect.image->Window(rect.x, rect.y, rect.width, rect.height);
}

uint32_t TTexture::FrameName(int frame) {
  if (frame < 0 || frame >= static_cast<int>(gltex.size())) return 0;
  uint32_t& name = gltex[static_cast<size_t>(frame)];
  // An existing name, no pending frames, a pixmap dropped by FreeTexture, a different generation
  // or no context all answer the stored name, which may be 0; so each frame is uploaded at most
  // once.
  if (name != 0 || !frames_pending || !pixmap || gl_generation != gl_release::CurrentGeneration() ||
      !gl_release::ContextCurrent())
    return name;
  const TexelRect texels = FrameRect(frame);
  if (!texels.image) return 0;
  // The caller's 2D binding is saved and restored, so asking for a frame while drawing leaves the
  // bound texture as it was.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  name = NewTextureName(GL_TEXTURE_2D);
  UploadRect(GL_TEXTURE_2D, texels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return name;
}

std::shared_ptr<TTexture> TTexture::LoadCubeMapTexture(const std::string& file, int flags,
                                                       std::shared_ptr<TTexture> tex) {
  bool from_cache = false;
  auto loaded = PrepareLoad(file, flags, std::move(tex), from_cache);
  if (!loaded || from_cache) return loaded;
  // Columns left over by the division are ignored: 605 wide gives face_w 100.
  const int face_w = loaded->pixmap->width() / 6;
  if (face_w < 1 || loaded->pixmap->height() < 1) {
    platform::Print("TEXTURE: [" + loaded->file +
                    "] is too narrow for six cube faces, drawing nothing");
    return nullptr;
  }
  AddToCache(loaded);
  loaded->no_mipmaps = 0;
  UploadCubeFaces(*loaded, face_w);
  return loaded;
}

std::shared_ptr<TTexture> TTexture::CreateTexture(int width, int height, int flags, int frames,
                                                  std::shared_ptr<TTexture> tex) {
  if (flags & TEX_CUBE_MAP) return CreateCubeMapTexture(width, height, flags, std::move(tex));
  if (width < 1 || height < 1 || frames < 1) {
    platform::Print("TEXTURE: cannot create a texture of " + std::to_string(width) + "x" +
                    std::to_string(height) + " x " + std::to_string(frames) + " frames");
    return nullptr;
  }
  // Only a texture made here joins the list; one passed in is not added.
  if (!tex) {
    tex = std::make_shared<TTexture>();
    tex_list().push_back(tex);
  }
  // Frames lie side by side in one pixmap; each is resized to powers of two, so 100x50 frames give
  // width 128 and height 64.
  tex->pixmap = platform::CreatePixmap(width * frames, height);
  tex->alpha_from_brightness = false;
  tex->frames_pending = false;
  tex->flags = flags;
  tex->no_frames = frames;
  tex->gltex.assign(frames, 0);
  tex->no_mipmaps = 0;
  const bool upload = gl_release::ContextCurrent();
  tex->gl_generation = gl_release::CurrentGeneration();
  for (int i = 0; i < frames; ++i) {
    auto frame = AdjustPixmap(tex->pixmap->Window(width * i, 0, width, height));
    tex->width = frame->width();
    tex->height = frame->height();
    if (upload) {
      tex->gltex[i] = NewTextureName(GL_TEXTURE_2D);
      UploadLevel(GL_TEXTURE_2D, 0, *frame);
    }
    if (flags & TEX_MIPMAPPED) {
      int w = frame->width();
      int h = frame->height();
      int level = 0;
      // Both sides halve to 1, never below: a 64x16 frame gives levels down to 1x1 and no_mipmaps
      // 6. Each level uploads the top-left window of that size from the level-0 pixels.
      while (w > 1 || h > 1) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        ++level;
        if (upload) UploadLevel(GL_TEXTURE_2D, level, *frame->Window(0, 0, w, h));
      }
      tex->no_mipmaps = level;
    }
  }
  return tex;
}

std::shared_ptr<TTexture> TTexture::CreateCubeMapTexture(int width, int height, int flags,
                                                         std::shared_ptr<TTexture> tex) {
  if (width < 1 || height < 1) {
    platform::Print("TEXTURE: cannot create a cube map of " + std::to_string(width) + "x" +
                    std::to_string(height));
    return nullptr;
  }
  if (!tex) {
    tex = std::make_shared<TTexture>();
    tex_list().push_back(tex);
  }
  tex->pixmap = platform::CreatePixmap(width * 6, height);
  tex->alpha_from_brightness = false;
  tex->frames_pending = false;
  tex->flags = flags;
  tex->no_mipmaps = 0;
  UploadCubeFaces(*tex, width);
  return tex;
}

void TTexture::BackBufferToTex(int level, int frame) {
  if (!gl_release::ContextCurrent()) return;
  if (flags & TEX_CUBE_MAP) {
    if (cube_face < 0 || cube_face > 5 || gltex.empty() || gltex[0] == 0) return;
    glBindTexture(GL_TEXTURE_CUBE_MAP, gltex[0]);
    // OpenGL counts rows from the bottom, so with a 600-pixel window and a 256-high texture the
    // copy starts at row 344 and takes the window's top-left width x height.
    glCopyTexImage2D(kCubeCopyFaces[cube_face], level, GL_RGBA8, 0, DrawableHeight() - height,
                     width, height, 0);
    return;
  }
  // FrameName may cut and upload the frame first; an out-of-range frame gives 0 and nothing is
  // copied.
  const uint32_t name = FrameName(frame);
  if (name == 0) return;
  glBindTexture(GL_TEXTURE_2D, name);
  glCopyTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, 0, DrawableHeight() - height, width, height, 0);
}

int TTexture::MipmapWidth(int level) const {
  // Levels outside 0 to no_mipmaps answer 0; width 256 at level 3 gives 32, width 4 at level 3
  // gives 1.
  if (level < 0 || level > no_mipmaps) return 0;
  return std::max(1, width >> level);
}

int TTexture::MipmapHeight(int level) const {
  if (level < 0 || level > no_mipmaps) return 0;
  return std::max(1, height >> level);
}

std::shared_ptr<TTexture> TTexture::GetBrushTexture(const std::shared_ptr<TBrush>& brush,
                                                    int index) {
  if (!brush || index < 0 || index > 7) return nullptr;
  return brush->tex[index];
}

void TTexture::ClearTextureFilters() { TTextureFilter::filter_list().clear(); }

void TTexture::TextureFilter(const std::string& text, int flags) {
  TTextureFilter::filter_list().push_back(TTextureFilter{text, flags});
}

// The name is tried as given, then as the part after its last backslash or slash in the current
// directory: C:\art\wall.png falls back to wall.png, and file is rewritten to that.
bool TTexture::FileFind(std::string& file) {
  auto readable = [](const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return false;
    std::ifstream in(name, std::ios::binary);
    return in.good();
  };
  if (readable(file)) return true;
  std::string bare = file;
  if (auto p = bare.rfind('\\'); p != std::string::npos) bare = bare.substr(p + 1);
  if (auto p = bare.rfind('/'); p != std::string::npos) bare = bare.substr(p + 1);
  if (readable(bare)) {
    file = bare;
    return true;
  }
  return false;
}

std::string TTexture::FileAbs(const std::string& file) {
  std::string abs = file;
  // A name with a drive letter, or an absolute path, is already absolute.
  if (file.find(':') == std::string::npos && !(file.size() > 0 && file[0] == '/')) {
    std::error_code ec;
    abs = std::filesystem::current_path(ec).string() + "/" + file;
  }
  std::replace(abs.begin(), abs.end(), '\\', '/');
  return abs;
}

std::shared_ptr<TTexture> TTexture::TexInList() const {
  for (const auto& t : tex_list()) {
    // The texture skips itself, and the first other one with equal file, flags, blend, scales,
    // positions and angle is answered.
    if (t.get() == this) continue;
    if (t->file == file && t->flags == flags && t->blend == blend && t->u_scale == u_scale &&
        t->v_scale == v_scale && t->u_pos == u_pos && t->v_pos == v_pos && t->angle == angle) {
      return t;
    }
  }
  return nullptr;
}

void TTexture::FilterFlags() {
  for (const auto& f : TTextureFilter::filter_list()) {
    // Every filter whose text occurs anywhere in the name adds its flags, so several filters can
    // combine.
    if (file.find(f.text) != std::string::npos) flags |= f.flags;
  }
}

std::shared_ptr<const platform::TPixmap> TTexture::AdjustPixmap(
    const std::shared_ptr<const platform::TPixmap>& pixmap) {
  const int w = Pow2Size(pixmap->width());
  const int h = Pow2Size(pixmap->height());
  // A 100x64 picture becomes 128x64; a power-of-two one is answered as itself.
  if (w == pixmap->width() && h == pixmap->height()) return pixmap;
  return pixmap->Resize(w, h);
}

int TTexture::Pow2Size(int n) {
  // The smallest power of two not below n: 100 gives 128, 64 gives 64, and 0 or less gives 1.
  int size = 1;
  while (size < n) size *= 2;
  return size;
}

std::shared_ptr<platform::TPixmap> TTexture::ApplyAlpha(const platform::TPixmap& pixmap) {
  auto out = platform::CreatePixmap(pixmap.width(), pixmap.height());
  const size_t n = static_cast<size_t>(pixmap.width()) * pixmap.height();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* s = pixmap.data() + i * 4;
    uint8_t* d = out->data() + i * 4;
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    // Alpha is the plain average of the three channels: (255, 0, 0) gives 85.
    d[3] = static_cast<uint8_t>((s[0] + s[1] + s[2]) / 3);
  }
  return out;
}

void TTexture::MaskBlack(platform::TPixmap& pixmap) {
  const size_t n = static_cast<size_t>(pixmap.width()) * pixmap.height();
  for (size_t i = 0; i < n; ++i) {
    uint8_t* p = pixmap.data() + i * 4;
    // Pure black gets alpha 0 and every other pixel 255, whatever its alpha was.
    p[3] = (p[0] == 0 && p[1] == 0 && p[2] == 0) ? 0 : 255;
  }
}
