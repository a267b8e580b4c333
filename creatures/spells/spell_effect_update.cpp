// SpellEffect: flight, fading, homing, the beam's and ball's strike, the arrow's strike and fall,
// and the ball's split.
#include <cmath>

#include "creatures/creature/creature.h"
#include "creatures/spells/spell.h"
#include "creatures/spells/spell_effect.h"
#include "engine/commands.h"
#include "engine/handles.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "world/objects/particle.h"
#include "world/objects/spark.h"
#include "world/shared_assets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

float degSin(double degrees) { return float(std::sin(std::fmod(degrees, 360.0) * kPi / 180)); }
float degCos(double degrees) { return float(std::cos(std::fmod(degrees, 360.0) * kPi / 180)); }

// Whole levels of a height, as particles take it.
int levelOf(float vertical) { return int(vertical + 0.5f); }

}  // namespace

void SpellEffect::update() {
  CollidableObject::update();
  if (!isInView() || dead == 1) {
    die();
    return;
  }

  x += xv;
  y += yv;
  timer -= TIMER_STEP;
  if (timer < FADE) {
    if (timer <= 0) {
      timer = 0;
      die();
      return;  // a spent effect leaves no more particles
    }
    const float k = timer / FADE;
    if (ent) EntityAlpha(ent, k * alpha);
    negDamage = k * oNegDamage;
  } else if (ent) {
    EntityAlpha(ent, alpha);
  }

  if (homing == 1) homeOnTarget();
  switch (spellType) {
    case Spell::NEGATIVE_BEAM:
      updateBeam();
      break;
    case Spell::NEGATIVE_BALL:
      updateBall();
      break;
    default:
      updateArrow();
      break;
  }
}

void SpellEffect::updateBeam() {
  // Sixteen frames clockwise in steps of 22.5 degrees: 0 points right, 4 down, 8 left, 12 up.
  double turn = std::fmod(double(a) + 270 + 12.5, 360.0);
  if (turn < 0) turn += 360;
  f = int(turn / 360 * 16) % 16;
  if (const auto p = Particle::make("NegativeSparkle", 1, x, y, levelOf(vertical), 0, 3, nullptr))
    p->timer *= 0.75f;
  if (collideL || collideR || collideU || collideD) {
    Particle::make("NegativeSparkle", 30, x, y, levelOf(vertical), 0, 3, nullptr);
    platform::PlaySound(sndCutTree);
    die();
  }
}

void SpellEffect::updateBall() {
  const int ms = platform::MilliSecs();
  alpha = 0.7f + 0.25f * (1 + degSin(double(ms / 3)));  // 0.7 to 1.2, a period of 1080 ms
  f = ms / 100 % 4;
  if (timer > FADE) {
    const std::shared_ptr<Sprite> self = shared_from_this();
    for (int n = 0; n < 2; ++n) {
      xv = degSin(a) * speed;
      yv = -degCos(a) * speed;
      const auto p = Particle::make("NegativeCross", 1, x, y, levelOf(vertical), 0, 3, self);
      if (!p) continue;
      p->timer *= 0.55f;
      p->xv += xv;
      p->yv += yv;
    }
  }
  if (collideL || collideR || collideU || collideD) {
    Particle::make("NegativeSparkle", 30, x, y, levelOf(vertical), 0, 3, nullptr);
    if (timer > FADE && negDamage > 80) split();
    platform::PlaySound(sndCutTree);
    die();
  }
}

void SpellEffect::updateArrow() {
  if (speed <= 0) {
    // Struck: it quivers in place, then drops, knocked back against its flight, and fades.
    if (speed > -1 && timer > 0) {
      speed -= 0.01f;
      xv = yv = 0;
      PhysicsComponent& p = *physics;
      if (speed > -0.2f) {
        vertical = collideZ + platform::Rnd(-0.04f, 0.04f) * (1 + speed);
        timer = 1000;
        p.heavy = 0;
      } else {
        p.heavy = 0.017f;
        if (speed > -0.22f) {
          switch (facing) {
            case 0:
              p.yv = 0.5f * platform::Rnd(0.75f, 1.5f);
              y += 1;
              break;
            case 1:
              p.xv = -0.5f * platform::Rnd(0.75f, 1.5f);
              x -= 1;
              break;
            case 2:
              p.yv = -0.5f * platform::Rnd(0.75f, 1.5f);
              y -= 1;
              break;
            default:
              p.xv = 0.5f * platform::Rnd(0.75f, 1.5f);
              x += 1;
              break;
          }
          p.zv = 0.1f * platform::Rnd(0.5f, 1.5f);
        }
      }
    } else {
      die();
    }
  }
  if (speed > 0 && (collideL || collideR || collideU || collideD)) {
    collideZ = vertical;
    // Drawn back out of what it hit.
    x -= 2.3f * xv;
    y -= 2.3f * yv;
    platform::PlaySound(sndCutTree);
    speed = 0;
    collidable = 0;
    // A wall throws a spark from the archer where the arrow stuck; an object it struck shows its
    // own hit instead. A spark never runs a motion of its own, so it stays where it is put.
    if (!collideSprite) {
      if (const auto& archer = ownedBy) {
        const std::shared_ptr<Spark> spark = archer->makeSpark();
        spark->x = x;
        spark->y = y;
      }
    }
  }
}

void SpellEffect::homeOnTarget() {
  const auto t = target.lock();
  if (!t) return;
  const float r = relativeAngle(*this, *t);
  if (std::fabs(r) < 120) a += r > 0 ? 1 : -1;
  xv = degSin(a) * speed;
  yv = -degCos(a) * speed;
}

void SpellEffect::split() {
  const std::shared_ptr<Creature> caster = ownedBy;  // a child's cast may reuse nothing of this
  const auto spell = Spell::get(spellType);
  if (!caster || !spell) return;
  // The facing whose quarter of the turn holds the ball's heading (quarters centred on 0, 90, 180
  // and 270 degrees): the children search for their targets ahead of the ball's flight.
  double turn = std::fmod(double(a) + 45, 360.0);
  if (turn < 0) turn += 360;
  const int quarter = int(turn / 90) % 4;
  // The creature the ball struck: its children pass through it.
  CollidableObject* struck =
      collideSprite && collideSprite->isCreature() ? collideSprite->asCollidable() : nullptr;
  const float bxv = degSin(a) * speed, byv = -degCos(a) * speed;
  for (int n = 0; n < 2; ++n) {
    const auto child = spell->cast(*caster, 0, quarter);
    if (!child) continue;
    child->x = x;
    child->y = y;
    child->vertical = vertical;
    child->xs *= 0.7f;
    child->ys *= 0.7f;
    const float weaker = n == 0 ? 0.7f : 0.6f;
    child->negDamage *= weaker;
    child->stnDamage *= weaker;
    child->oNegDamage = child->negDamage;
    child->a += n == 0 ? -25 : 25;
    child->xv = bxv;
    child->yv = byv;
    child->x += 8 * bxv;
    child->y += 8 * byv;
    child->cantHurt = struck;
  }
}
