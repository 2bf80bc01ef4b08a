/*
 * Draws the rider with the shared bike shape; at height 66 its base row is 129.
 */
#include "play/rider_picture.h"

#include "play/bike_shape.h"

namespace play {

namespace {
constexpr BikeLook riderLook{4, 4, 4, 1, 28};
}  // namespace

void drawRider(const Rider& rider, pc::Screen& screen) {
  drawBike(screen, rider.riderX, roadRow - rider.riderHeight, riderLook);
}

}  // namespace play
