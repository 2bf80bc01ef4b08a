#include "play/rider.h"

#include "platform/pc/numbers/rounding.h"

namespace play {

namespace {
constexpr int jumpStartSpeed = 1200;  // hundredths of a pixel per frame
constexpr int gravity = 98;
constexpr int fastestBurst = 10;
constexpr int slowestBurst = 1;
constexpr int rightmostX = 260;
constexpr int leftmostX = 10;
}  // namespace

void startJump(Rider& rider) {
  if (rider.jumpSpeed == 0) rider.jumpSpeed = jumpStartSpeed;
}

void speedUp(Rider& rider) {
  rider.riderSpeed = pc::to16(rider.riderSpeed + 1);
  if (rider.riderSpeed > fastestBurst) rider.riderSpeed = fastestBurst;
}

void slowDown(Rider& rider) {
  rider.riderSpeed = pc::to16(rider.riderSpeed - 1);
  if (rider.riderSpeed < slowestBurst) rider.riderSpeed = slowestBurst;
}

void burstForward(Rider& rider) {
  rider.riderX = pc::to16(rider.riderX + rider.riderSpeed);
  if (rider.riderX > rightmostX) rider.riderX = rightmostX;
}

void burstBack(Rider& rider) {
  rider.riderX = pc::to16(rider.riderX - rider.riderSpeed);
  if (rider.riderX < leftmostX) rider.riderX = leftmostX;
}

void stepJump(Rider& rider) {
  rider.jumpSpeed = pc::to16(rider.jumpSpeed - gravity);
  // The height moves by the speed in whole pixels, rounded half to even: this rounding is what
  // makes every jump peak at 66 for two frames and land in its 23rd frame.
  const pc::Real height = static_cast<pc::Real>(rider.riderHeight) +
                          static_cast<pc::Real>(rider.jumpSpeed) / pc::single(100.0f);
  rider.riderHeight = pc::to16(pc::roundHalfEven(height));
  if (rider.riderHeight <= 0) {
    rider.riderHeight = 0;
    rider.jumpSpeed = 0;
  }
}

}  // namespace play
