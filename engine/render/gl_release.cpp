#include "engine/render/gl_release.h"

#include <GL/glew.h>

#include <atomic>
#include <mutex>

#include "platform/display.h"

namespace gl_release {

namespace {

struct Queued {
  uint32_t name;
  int generation;
};

// The queues are made on first use and never destroyed: entities still held when the program's
// statics are destroyed (the entity list, objects kept by type globals) free their names after
// every ordinary static of this file could be gone.
struct Queues {
  std::mutex mutex;
  std::vector<Queued> textures;
  std::vector<Queued> buffers;
};
Queues& queues() {
  static Queues* const q = new Queues;
  return *q;
}
std::atomic<int> pending{0};

void Append(std::vector<Queued>& queue, const std::vector<uint32_t>& names, int generation) {
  std::lock_guard lock(queues().mutex);
  for (uint32_t n : names) {
    if (n == 0) continue;
    queue.push_back({n, generation});
    ++pending;
  }
}

// The names of `queue` made under `generation`; the whole queue is emptied.
std::vector<GLuint> Take(std::vector<Queued>& queue, int generation) {
  std::vector<GLuint> names;
  for (const Queued& q : queue) {
    if (q.generation == generation) names.push_back(q.name);
  }
  pending -= static_cast<int>(queue.size());
  queue.clear();
  return names;
}

}  // namespace

int CurrentGeneration() { return ContextCurrent() ? platform::DisplayGeneration() : 0; }

void QueueTextures(const std::vector<uint32_t>& names, int generation) {
  Append(queues().textures, names, generation);
}

void QueueBuffers(const std::vector<uint32_t>& names, int generation) {
  Append(queues().buffers, names, generation);
}

bool ContextCurrent() { return platform::GLContextCurrent(); }

void DrainGLReleases() {
  if (pending.load() == 0 || !ContextCurrent()) return;
  const int generation = platform::DisplayGeneration();
  std::vector<GLuint> textures;
  std::vector<GLuint> buffers;
  {
    std::lock_guard lock(queues().mutex);
    textures = Take(queues().textures, generation);
    buffers = Take(queues().buffers, generation);
  }
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  // Buffers exist only where the extension was loaded; without it nothing was ever queued.
  if (!buffers.empty() && glDeleteBuffersARB != nullptr) {
    glDeleteBuffersARB(static_cast<GLsizei>(buffers.size()), buffers.data());
  }
}

int PendingGLReleases() { return pending.load(); }

}  // namespace gl_release
