#!/usr/bin/env python3
"""Random headless scripts, the same script for the same number: a seed, then one to four of
the information screen, the settings screen (lines changed, then kept or thrown away) and games
(random presses of the game's keys, now and then a pause, a snap, a give-up), and mostly Quit.
Used to check that two builds of the game (a package, another system, the Node build) play the
same game.

    random_script.py NUMBER     prints script NUMBER
"""

import random
import sys

GAME_KEYS = ['Space', 'Up', '+', '-', 'Left', 'Right', 'Space', 'Up', 'Right']
ANY_KEYS = GAME_KEYS + ['Down', 'Enter', 'Escape', 'p', 'x', 'Tab', 'F1', 'KP5', 'a', 'Z']
MENU_ITEMS = 4


class ScriptWriter:
    def __init__(self, rng):
        self.rng = rng
        self.lines = ['seed %d' % rng.randrange(0, 86400)]
        self.snaps = 0

    def key(self, name):
        self.lines.append('key ' + name)

    def wait(self, refreshes):
        self.lines.append('wait %d' % refreshes)

    def snap(self):
        self.snaps += 1
        self.lines.append('snap snap-%02d.png' % self.snaps)

    def maybe_snap(self, chance):
        if self.rng.random() < chance:
            self.wait(1)
            self.snap()

    def menu_walk(self):
        """Moves the menu's cursor about and back to the top item (the menu wraps)."""
        item = 0
        for _ in range(self.rng.randrange(0, 6)):
            step = self.rng.choice(['Up', 'Down'])
            self.key(step)
            item = (item + (1 if step == 'Down' else -1)) % MENU_ITEMS
            self.wait(self.rng.randrange(0, 4))
        for _ in range(item):
            self.key('Up')
        self.wait(2)

    def info_screen(self):
        self.key('Enter')
        self.wait(self.rng.randrange(5, 60))
        self.maybe_snap(0.7)
        for _ in range(self.rng.randrange(1, 4)):
            self.key(self.rng.choice(ANY_KEYS))
            self.wait(self.rng.randrange(1, 30))

    def settings_screen(self):
        self.key('Down')
        self.key('Enter')
        self.wait(5)
        for _ in range(self.rng.randrange(3, 25)):
            self.key(self.rng.choice(['Up', 'Down', 'Left', 'Right', 'Right', 'Left']))
            self.wait(self.rng.randrange(0, 3))
        self.maybe_snap(0.8)
        self.key(self.rng.choice(['Enter', 'Enter', 'Escape']))
        self.wait(5)
        self.menu_walk()

    def game(self):
        self.key('Down')
        self.key('Down')
        self.key('Enter')
        frames = self.rng.choice([200, 800, 2500, 6000])
        spent = 0
        while spent < frames:
            gap = self.rng.randrange(1, 40)
            self.wait(gap)
            spent += gap
            self.key(self.rng.choice(GAME_KEYS))
            self.maybe_snap(0.05)
        if self.rng.random() < 0.2:
            self.key('p')
            self.wait(30)
            self.key('x')
        self.key('Escape')
        self.wait(30)
        self.maybe_snap(0.5)
        # Whatever screen the game ended on takes a key and gives the menu back.
        self.key('x')
        self.wait(10)
        self.menu_walk()

    def quit(self):
        for _ in range(3):
            self.key('Down')
        self.key('Enter')
        self.wait(5)
        self.maybe_snap(0.5)
        self.key('x')

    def text(self):
        return '\n'.join(self.lines) + '\n'


def random_script(number):
    rng = random.Random(number)
    writer = ScriptWriter(rng)
    for _ in range(rng.randrange(1, 5)):
        rng.choice([writer.info_screen, writer.settings_screen, writer.game, writer.game])()
    if rng.random() < 0.8:
        writer.quit()
    return writer.text()


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: random_script.py NUMBER')
    sys.stdout.write(random_script(int(sys.argv[1])))
