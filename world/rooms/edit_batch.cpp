/*
 * Creates undo steps, each pushed onto the static stack as soon as it exists; endBatch ties a step
 * to the current room and rebuilds it, and restore writes a snapshot back.
 */
#include "world/rooms/edit_batch.h"

#include "world/rooms/map.h"
#include "world/program_state.h"

std::vector<std::shared_ptr<EditBatch>> EditBatch::undo;

std::shared_ptr<EditBatch> EditBatch::New() {
  auto batch = std::make_shared<EditBatch>();
  undo.push_back(batch);
  return batch;
}

void EditBatch::endBatch() {
  mp = currentRoom;
  // With no current room, mp stays nullptr and nothing is rebuilt.
  if (currentRoom) currentRoom->regen(1, 0);
}

std::shared_ptr<PlaneEdit> PlaneEdit::New() {
  auto snapshot = std::make_shared<PlaneEdit>();
  undo.push_back(snapshot);
  return snapshot;
}

void PlaneEdit::restore() {
  if (!p) return;
  p->t = t;
  p->th = th;
  p->tf = tf;
  p->ts = ts;
  p->w = w;
  p->h = h;
}
