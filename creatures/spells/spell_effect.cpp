// SpellEffect: construction, the pool, reset, destroy and the glow.
#include "creatures/spells/spell_effect.h"

#include <algorithm>
#include <string_view>

#include "creatures/creature/creature.h"
#include "creatures/spells/spell.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "world/program_state.h"

namespace {

// What make gives each type of effect.
struct EffectLook {
  std::string_view graphic;
  float negDamage, phyDamage, stnDamage;
  int size;  // width and height of the collision box
  float speed, timer;
  int onlyLiving, tileHeightOffset, homing;
};

constexpr EffectLook kLooks[] = {
    // The beam flies low along the ground and stops at walls.
    {"NegativeBeam", 100, 0, 0.5f, 1, 2.5f, 1150, 0, 0, 1},
    // The ball passes over walls (they would need to stand 100 levels above the walking level)
    // and strikes creatures only.
    {"NegativeBall", 90, 0, 0.9f, 3, 1, 1050, 1, 100, 1},
    {"Arrow", 0, 38, 0.15f, 1, 4.5f, 850, 0, 0, 0},
};

// The arrow's frame for each facing: up, right, down, left.
constexpr int kArrowFrames[4] = {2, 0, 1, 3};

}  // namespace

SpellEffect::SpellEffect() {
  store = 0;
  collidable = 1;
  hurtOnCollide = 1;
  solid = 0;
  fixed = 0;
  width = height = 4;
  texWidth = texHeight = 16;
  yshift = 0.2f;
  addPhysics();
}

Sprite* SpellEffect::owner() const { return ownedBy.get(); }

std::shared_ptr<SpellEffect> SpellEffect::make(Creature& caster, int type, int facing) {
  type = std::clamp(type, 0, 2);
  // The pool: the first spent effect still in the list.
  std::shared_ptr<SpellEffect> e;
  sprites.forEachUnpinned([&](const std::shared_ptr<Sprite>& s) {
    if (e || s->dead != 1 || s->kill != 0 || !s->isSpellEffect()) return;
    e = std::dynamic_pointer_cast<SpellEffect>(s);
  });
  if (e) {
    e->dead = 0;
    neighbours.loosen(*e);  // placed anew by the caster, then moved by its own update
    e->xs = float(e->texWidth) / 32;
    e->ys = float(e->texHeight) / 32;
    if (e->ent) EntityAlpha(e->ent, 1);
    e->yshift = e->zshift = 0;
    e->xv = e->yv = e->vv = 0;
    e->a = 0;
    e->homing = 0;
    e->target.reset();
    PhysicsComponent& p = *e->physics;
    p.heavy = 0;
    p.weight = 0.5f;
    p.xv = p.yv = p.zv = 0;
    e->collideZ = 0;
  } else {
    e = Sprite::New<SpellEffect>();
  }

  const int heading = facing >= 0 && facing <= 3 ? facing : caster.facing;
  e->a = float(std::clamp(heading, 0, 3) * 90);
  e->collidable = 1;
  e->hurtOnCollide = 1;
  e->solid = 0;
  e->fixed = 0;
  e->onlyLiving = 0;
  e->cantHurt = nullptr;
  e->ownedBy.reset();
  e->vertical = 0;
  e->alpha = 1;
  e->phyDamage = e->stnDamage = e->posDamage = e->negDamage = 0;

  const EffectLook& look = kLooks[type];
  if (e->graphic != look.graphic) e->setGraphic(look.graphic, 16, 16, 0, 3, 1);
  // Full bright and alpha blended, whether the effect is new or taken from the pool.
  if (e->ent) {
    EntityFX(e->ent, 1);
    EntityBlend(e->ent, 1);
  }
  e->negDamage = look.negDamage;
  e->phyDamage = look.phyDamage;
  e->stnDamage = look.stnDamage;
  e->width = e->height = look.size;
  e->speed = look.speed;
  e->timer = look.timer;
  e->onlyLiving = look.onlyLiving;
  e->tileHeightOffset = look.tileHeightOffset;
  e->maxTileHeight = 4;
  e->homing = look.homing;
  switch (type) {
    case Spell::NEGATIVE_BEAM:
      if (e->ent) EntityFX(e->ent, 9);  // full bright, no fog
      break;
    case Spell::NEGATIVE_BALL:
      if (e->ent) {
        EntityFX(e->ent, 9);
        EntityBlend(e->ent, 3);  // additive
      }
      e->xs *= 1.333f;
      e->ys *= 1.333f;
      break;
    default:  // the arrow flies in a low arc
      e->yshift = -0.2f;
      e->vertical = 0.3f;
      e->physics->zv = 0.1f;
      e->zshift = -0.4f;
      e->physics->heavy = 0.007f;
      e->f = kArrowFrames[std::clamp(heading, 0, 3)];
      e->facing = heading;
      break;
  }

  e->oNegDamage = e->negDamage;
  e->spellType = type;
  e->ownedBy = std::static_pointer_cast<Creature>(caster.weak_from_this().lock());
  return e;
}

void SpellEffect::die() {
  if (dead == 0 && ent) HideEntity(ent);
  dead = 1;
}

void SpellEffect::draw2D() {
  Sprite::draw2D();
  if (!isInView()) return;
  if (spellType != Spell::ARROW && dead == 0 && ent && cam && EntityInView(ent, cam))
    drawAura(0, 50, 255, std::min(timer, FADE) / FADE, 2.4f * xs, 1, 0, 0);
}

void SpellEffect::reset() {
  dead = 1;
  if (ent) HideEntity(ent);
  kill = 1;
}

void SpellEffect::destroy() {
  ownedBy.reset();
  target.reset();
  Sprite::destroy();
}
