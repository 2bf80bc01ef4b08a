#!/usr/bin/env bash
# Prints a random headless script made from a number, the same script for the same number: a seed,
# "Play the Game" chosen from the menu, then PRESSES presses of the game's keys (now and then
# the pause key, an unbound key, and one time in a hundred Escape, which gives up and leaves the
# later presses to the menu and whatever they choose there) with random waits between them.
#   tools/random-script.sh NUMBER [PRESSES]
# Used to check that two builds of the game (a package, another system) play the same game.
set -euo pipefail
number=${1:?usage: random-script.sh NUMBER [PRESSES]}
presses=${2:-300}
# A generator of its own (Park and Miller's), not awk's rand(), so that every awk gives the same
# script: the products stay below 2^53, exact in awk's doubles.
awk -v number="$number" -v presses="$presses" '
function draw() { state = (state * 16807) % 2147483647; return state / 2147483647 }
BEGIN {
  state = 1 + number % 2147483646
  for (i = 0; i < 3; i++) draw()
  n = split("Space Space Space Up Up Up Right Right Left Left + - P x Down Enter", keys, " ")
  printf "seed %d\nkey Down\nkey Down\nkey Enter\n", int(draw() * 86400)
  for (i = 0; i < presses; i++) {
    key = draw() < 0.01 ? "Escape" : keys[1 + int(draw() * n)]
    printf "wait %d\nkey %s\n", 1 + int(draw() * 30), key
  }
  printf "wait 70\n"
}'
