/*
 * Holds OpenGL texture and buffer names for later deletion. The Queue functions append nonzero
 * names under queue_mutex from any thread. DrainGLReleases, once a context is current, swaps both
 * lists out under the lock and deletes them outside it, so names queued without a context wait for
 * a later drain.
 */
#include "engine/gl_release.h"

#include <GL/glew.h>
#include <SDL.h>

#include <mutex>

namespace gl_release {

namespace {
std::mutex queue_mutex;
std::vector<uint32_t> queued_textures;
std::vector<uint32_t> queued_buffers;
}  // namespace

void QueueTextures(const std::vector<uint32_t>& names) {
  std::lock_guard lock(queue_mutex);
  for (uint32_t n : names) {
    if (n != 0) queued_textures.push_back(n);
  }
}

void QueueBuffers(const std::vector<uint32_t>& names) {
  std::lock_guard lock(queue_mutex);
  for (uint32_t n : names) {
    if (n != 0) queued_buffers.push_back(n);
  }
}

bool ContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

void DrainGLReleases() {
  if (!ContextCurrent()) return;
  std::vector<uint32_t> textures;
  std::vector<uint32_t> buffers;
  {
    std::lock_guard lock(queue_mutex);
    // Swapping empties the shared lists and keeps the GL calls outside the lock, so queueing
    // threads never wait on them.
    textures.swap(queued_textures);
    buffers.swap(queued_buffers);
  }
  if (!textures.empty()) {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  }
  // Buffers exist only where the extension was loaded; without it nothing was ever queued.
  if (!buffers.empty() && glDeleteBuffersARB != nullptr) {
    glDeleteBuffersARB(static_cast<GLsizei>(buffers.size()), buffers.data());
  }
}

int PendingGLReleases() {
  std::lock_guard lock(queue_mutex);
  return static_cast<int>(queued_textures.size() + queued_buffers.size());
}

}  // namespace gl_release
