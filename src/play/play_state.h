#pragma once
// The state of play: what a game resets at its start, and the tables that live for the run.

#include <array>
#include <cstdint>
#include <string>

namespace play {

constexpr int kindCount = 5;
constexpr int weaponCount = 2;

struct Kind {
  std::string name;
  std::int16_t startX = 0;
  std::int16_t startHeight = 0;
  std::int16_t contactOffset = 0;
  std::int16_t bodyHeight = 0;
  std::int16_t passPoint = 0;
  std::int16_t harmless = 0;
  std::int16_t shotProof = 0;
  std::int16_t wreckKind = 0;
  std::int16_t weapon = 0;
  std::int16_t ammo = 0;  // the one column that changes in play
  std::int16_t ammoMax = 0;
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
  int frameNumber = 0;         // frames of this game so far, counted from 1; for the trace
};

// Values a game sets at its start; objectKind keeps its last value.
struct PlayState {
  Rider rider;
  Shot shot;
  CurrentObject object;
  std::int16_t score = 0;
  std::int16_t health = 15;
  std::int16_t screenWidth = 320;
  std::int16_t screenHeight = 200;
  GameSession session;
};

}  // namespace play
