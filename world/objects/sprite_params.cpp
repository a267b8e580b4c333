// Sprite: the parameter pairs and the object file "map/objects.obj".
#include <memory>
#include <string>
#include <vector>

#include "engine/handles.h"
#include "platform/console.h"
#include "platform/text.h"
#include "world/objects/object_file.h"
#include "world/objects/sprite.h"

namespace {

int entityCount() { return CountEntities(); }

}  // namespace

// ---- Parameter pairs ----

void Sprite::addParam(std::string_view key, std::string_view value) {
  parameters.addParam(key, value);
}

std::string Sprite::getValue(std::string_view key) const { return parameters.getValue(key); }

void Sprite::setValue(std::string_view key, std::string_view value) {
  if (key == "TEXTURE" && value != getValue("TEXTURE") && ent)
    setGraphic(value, texWidth, texHeight, 0, 5, 1);
  parameters.storeValue(key, value);
}

void Sprite::readParams() {
  const std::string texture = getValue("TEXTURE");
  if (!ent) {
    setGraphic(texture, texWidth, texHeight, 0, 5, 1);
  } else if (texture != ParameterSlots::NONE && texture != graphic) {
    // A stored graphic other than the kind's default is shown (and so saved back by writeParams),
    // not replaced by the default that Sprite::Create set up first.
    setGraphic(texture, texWidth, texHeight, 0, 5, 1);
  }
  // The name is read back as well as written (writeParams): otherwise a name set in the editor
  // would be replaced by the empty name at the next save.
  if (const std::string n = getValue("NAME"); n != ParameterSlots::NONE) name = n;
  const std::string facingName = getValue("FACING");
  if (facingName == "Up")
    facing = 0;
  else if (facingName == "Right")
    facing = 1;
  else if (facingName == "Down")
    facing = 2;
  else if (facingName == "Left")
    facing = 3;
}

void Sprite::writeParams() {
  setValue("NAME", name);
  setValue("TEXTURE", graphic);
}

void Sprite::readParameterString(std::string_view text) {
  parameters.readParameterString(text);
  readParams();
}

std::string Sprite::writeParameterString() const { return parameters.writeParameterString(); }

// ---- Object file ----

bool Sprite::saveAll(std::string* reason) {
  std::vector<ObjectRecord> records;
  sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
    if (s->store == 0) return;
    s->writeParams();
    records.push_back(ObjectRecord{s->kind, s->startX, s->startY, s->writeParameterString()});
  });
  return saveObjectFile(OBJECT_FILE_PATH, records, reason);
}

namespace {

// An object for every record, each given its parameters and put at its start; the console lines
// of the object file's reading.
void makeObjects(const std::vector<ObjectRecord>& records) {
  for (const ObjectRecord& record : records) {
    platform::Print(record.kind);
    const std::shared_ptr<Sprite> s = Sprite::Create(record.kind);
    if (!s) {
      // The decoder has already read past the record's other fields.
      platform::Print("kind of sprite not found!");
      continue;
    }
    s->startX = record.startX;
    s->startY = record.startY;
    platform::Print(record.parameters);
    s->readParameterString(record.parameters);
    s->reset();
  }
}

}  // namespace

void Sprite::loadAll() {
  platform::Print("Loading Objects");
  platform::Print("Current Entity Count: " + platform::Str(entityCount()));
  // A missing or unreadable file is one console line (from the loader) and a world without objects.
  if (const auto records = loadObjectFile(OBJECT_FILE_PATH)) makeObjects(*records);
  platform::Print("Current Entity Count: " + platform::Str(entityCount()));
}

bool Sprite::reloadAll(std::string* reason) {
  platform::Print("Loading Objects");
  platform::Print("Current Entity Count: " + platform::Str(entityCount()));
  // Read first: a file that cannot be read leaves the world's objects as they are.
  const auto records = loadObjectFile(OBJECT_FILE_PATH, reason);
  if (!records) return false;
  std::vector<std::shared_ptr<Sprite>> stored;
  sprites.forEach([&](const std::shared_ptr<Sprite>& s) {
    if (s->store != 0) stored.push_back(s);
  });
  for (const auto& s : stored) s->leaveWorld();
  platform::Print("Removed " + platform::Str(static_cast<int>(stored.size())) +
                  " objects to read them again");
  makeObjects(*records);
  platform::Print("Current Entity Count: " + platform::Str(entityCount()));
  return true;
}
