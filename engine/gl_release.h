#pragma once
// Deferred deletion of OpenGL objects.
//
// Textures and vertex buffers may lose their last owner anywhere (a shared_ptr dropped by game
// code, a list cleared while another thread holds a copy). OpenGL names may only be deleted on
// the main thread with the display's context current, so destructors hand their names to this
// queue and the main thread deletes them in DrainGLReleases (called by the renderer each frame
// and by the explicit free operations).

#include <cstdint>
#include <vector>

namespace gl_release {

// Queues texture names for deletion. Any thread; cost: one lock and a vector append.
void QueueTextures(const std::vector<uint32_t>& names);
// Queues buffer object names for deletion. Any thread.
void QueueBuffers(const std::vector<uint32_t>& names);
// True when an OpenGL context is current on the calling thread.
bool ContextCurrent();
// Deletes every queued name. Main thread only; does nothing when no context is current
// (the names stay queued until one is).
void DrainGLReleases();
// Number of names waiting (textures + buffers); for tests.
int PendingGLReleases();

}  // namespace gl_release
