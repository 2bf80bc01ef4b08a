#pragma once
// The state of play: what a game resets at its start, and what play keeps for the run.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/keyboard/keys.h"
#include "scenery/scenery_state.h"

namespace play {

// The road: heights of play count upward from this screen row.
constexpr int roadRow = 195;

constexpr int kindCount = 5;

// A game is won at this score and lost at this health (the object step's end tests).
constexpr int winningScore = 50;
constexpr int losingHealth = -1;
constexpr int weaponCount = 2;

// What an object of a kind is; the kinds never change (see kinds.h).
struct Kind {
  std::string_view name;
  std::int16_t startX = 0;
  std::int16_t startHeight = 0;
  std::int16_t contactOffset = 0;
  std::int16_t bodyHeight = 0;
  std::int16_t passPoint = 0;
  std::int16_t shotProof = 0;
  std::int16_t wreckKind = 0;
  std::int16_t weapon = 0;
  std::int16_t ammoMax = 0;  // the ammo each object of the kind starts with
};

struct Weapon {
  std::int16_t damage = 0;
  std::int16_t fireDistance = 0;
  std::int16_t outerColour = 0;  // the laser beam's edges
  std::int16_t innerColour = 0;  // the laser beam's core
};

// Kinds 1..kindCount (index 0 unused) and weapons 0..weaponCount (0: none).
using KindTable = std::array<Kind, kindCount + 1>;
using WeaponTable = std::array<Weapon, weaponCount + 1>;
// Each kind's ammo, by kind (index 0 unused): filled from ammoMax when an object of the kind
// spawns, spent when its weapon hurts the rider; kept for the run, zero at its start.
using KindAmmo = std::array<std::int16_t, kindCount + 1>;

// The key slots in the order the key step compares a press with them.
enum KeySlot : int {
  slotShoot = 1,
  slotJump,
  slotAccelerate,
  slotDecelerate,
  slotForwardBurst,
  slotBackwardBurst,
  slotPause,
};
constexpr int keySlotCount = slotPause;

// What a game reads of the player's settings; the settings cannot change while a game runs, so
// the shell hands them over at its start.
struct GameSettings {
  std::array<pc::KeyCode, keySlotCount + 1> boundKey{};  // by KeySlot; 0 is unused
  std::int16_t stepPerFrame = 0;  // pixels the object in play moves left per frame
};

struct Rider {
  std::int16_t riderX = 0;
  std::int16_t riderHeight = 0;
  std::int16_t jumpSpeed = 0;  // hundredths of a pixel per frame, upward
  std::int16_t riderSpeed = 5;
};

struct Shot {
  std::int16_t shotX = 0;
  std::int16_t shotHeight = 0;
  std::int16_t shotActive = 0;
};

struct CurrentObject {
  std::int16_t objectX = 0;
  std::int16_t objectHeight = 0;
  std::int16_t objectKind = 0;  // carries over from the previous game until the next spawn
  std::int16_t objectActive = 0;
};

struct GameSession {
  std::int16_t fiveFrameTick = 0;
  std::int16_t warmUpCount = 0;
  std::int16_t cloudStepTick = 0;
  std::int16_t endState = 0;  // 0 playing, 1 won, 2 lost
  int frameNumber = 0;        // frames of this game so far, counted from 1; for the trace
};

// Values a game sets at its start; objectKind keeps its last value.
struct PlayState {
  Rider rider;
  Shot shot;
  CurrentObject object;
  std::int16_t score = 0;
  std::int16_t health = 15;
  GameSession session;
};

// Everything one game works on.
struct Game {
  PlayState play;
  scenery::SceneryState scenery;
  GameSettings settings;
};

// What play keeps from one game to the next for the whole run.
struct PlayRun {
  KindAmmo ammo{};
  scenery::HillGenerator hillGenerator;
  int gamesStarted = 0;  // numbers the games of the run from 1, for the trace
};

}  // namespace play
