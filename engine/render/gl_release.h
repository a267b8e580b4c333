#pragma once
// Deferred deletion of OpenGL objects.
//
// Textures and vertex buffers may lose their last owner anywhere (a shared_ptr dropped by game
// code, a list cleared while another thread holds a copy). OpenGL names may only be deleted on
// the main thread with the display's context current, so owners hand their names to this queue
// and the main thread deletes them in DrainGLReleases (called by the renderer each frame and by
// the explicit free operations).
//
// Names are tagged with the display generation they were made under (platform::
// DisplayGeneration): names of a display that has since been closed died with its context and
// are dropped, never deleted in a later context that may have reused the numbers.

#include <cstdint>
#include <vector>

namespace gl_release {

// The generation of the display whose context is current (0 when none was opened).
int CurrentGeneration();
// Queues texture names made under display `generation`. Any thread; one lock and an append.
void QueueTextures(const std::vector<uint32_t>& names, int generation);
// Queues buffer object names made under display `generation`. Any thread.
void QueueBuffers(const std::vector<uint32_t>& names, int generation);
// True when an OpenGL context is current on the calling thread.
bool ContextCurrent();
// Deletes every queued name of the current display and drops those of closed displays. Main
// thread only; does nothing when no context is current (the names wait for one).
void DrainGLReleases();
// Number of names waiting (textures + buffers); for tests.
int PendingGLReleases();

}  // namespace gl_release
