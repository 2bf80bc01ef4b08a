#!/usr/bin/env python3
"""Makes recordings for the replay corpus with a build's own --record, and each one's trace.

    make_replays.py BINARY FOLDER [NAME...]

Each case is an input script played headless from FOLDER/bike.ini; what the corpus keeps is the
recording that run wrote (NAME.txt) and its trace (NAME.csv.xz). A recording, once in the corpus,
is never made again: it stands for what players of that version saved, and every later version
must play it to the same trace. New cases get new names.

The win and the long games come from a player that looks ahead: it tries random presses for the
next few dozen refreshes, keeps the first try that costs no health, and otherwise the try that
costs the least (the game is played again from the start for every try, which headless takes
milliseconds).

The controller run (controller.txt) is not made here: the page recorded it, played with a
controller, and saved it with "Save replay" (record_controller.js); its trace is the page's,
which the native replay equals.
"""

import lzma
import os
import random
import shutil
import subprocess
import sys
import tempfile

GAME_KEYS = ['Space', 'Space', 'Up', 'Up', 'Right', 'Left', '+', '-']


def run(binary, folder, settings, script, record=False):
    """Plays `script` in a fresh folder; returns (trace lines without the header, recording)."""
    work = tempfile.mkdtemp(dir=folder)
    try:
        shutil.copy(settings, os.path.join(work, 'bike.ini'))
        with open(os.path.join(work, 'script.txt'), 'w') as f:
            f.write(script)
        command = [binary, '--headless', '--script', 'script.txt', '--trace', 'trace.csv']
        if record:
            command += ['--record', 'recording.txt']
        status = subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL).returncode
        if status != 0:
            raise RuntimeError('the run ended with status %d:\n%s' % (status, script))
        with open(os.path.join(work, 'trace.csv')) as f:
            trace = f.read()
        recording = None
        if record:
            with open(os.path.join(work, 'recording.txt')) as f:
                recording = f.read()
        return trace, recording
    finally:
        shutil.rmtree(work)


class Script:
    def __init__(self, seed):
        self.lines = ['seed %d' % seed]

    def keys(self, *names):
        self.lines += ['key ' + name for name in names]
        return self

    def wait(self, refreshes):
        self.lines.append('wait %d' % refreshes)
        return self

    def text(self):
        return '\n'.join(self.lines) + '\n'


def last_state(trace):
    """(game, frame, score, health) of the trace's last line; None before any game frame."""
    lines = trace.rstrip('\n').split('\n')
    if len(lines) < 2:
        return None
    cells = lines[-1].split(',')
    return int(cells[0]), int(cells[1]), int(cells[10]), int(cells[11])


def state_after(binary, folder, settings, lines):
    """The game's (game, frame, score, health) where the script `lines` ends. A game goes on
    after its script is used up, so a trial gives up with Escape after its last line, alone in
    its refresh, and its last trace line is where it stood (or where it ended before)."""
    trace = run(binary, folder, settings, '\n'.join(lines + ['wait 1', 'key Escape']) + '\n')[0]
    return last_state(trace)


def play(binary, folder, settings, script, rng, until_frame=None, tries=12, keys=GAME_KEYS,
         chunk=30):
    """Adds to `script` (standing in a game) the presses of a player who looks ahead `tries`
    times at each step (1: plays at random), until the game is won or lost or its frame counter
    reaches `until_frame`. Returns the last (game, frame, score, health)."""
    before = state_after(binary, folder, settings, script.lines)
    game = before[0]
    while True:
        best = None
        for _ in range(tries):
            lines = list(script.lines)
            spent = 0
            while spent < chunk:
                gap = rng.randrange(1, 12)
                lines.append('wait %d' % gap)
                spent += gap
                if rng.random() < 0.7:
                    lines.append('key ' + rng.choice(keys))
            # Looks a little past the chunk, so that a press that only defers a hit is not kept.
            state = state_after(binary, folder, settings, lines + ['wait 15'])
            score = (state[3] - before[3], state[2])
            if best is None or score > best[0]:
                best = (score, lines)
            if state[3] >= before[3]:
                break
        base = len(script.lines)
        script.lines = best[1]
        before = state_after(binary, folder, settings, script.lines)
        ended = before[0] != game or before[2] >= 50 or before[3] < 0
        if ended:
            # The presses after the end would go to the closing lines and the menu: they go.
            while len(script.lines) > base and \
                    state_after(binary, folder, settings, script.lines[:-1]) == before:
                script.lines.pop()
        if ended or (until_frame is not None and before[1] >= until_frame):
            return before


def enter_game(script):
    return script.keys('Down', 'Down', 'Enter').wait(1)


def give_up(script):
    # Escape gives up; a key cuts the closing lines short and gives the menu back.
    # The press alone in its refresh: the key step drops a second press.
    return script.wait(1).keys('Escape').wait(20).keys('x').wait(10)


def quit_game(script):
    # Escape in the menu chooses Quit; any key leaves the farewell.
    return script.wait(1).keys('Escape').wait(40).keys('x')


def set_speed(script, level):
    """The settings screen: the speed line (the eighth) from the default level 3 to `level`
    (Right lowers it, Left raises it), then Enter saves."""
    script.keys('Down', 'Enter').wait(5)
    script.keys(*(['Down'] * 7)).wait(2)
    steps = level - 3
    script.keys(*(['Left'] * steps if steps > 0 else ['Right'] * -steps)).wait(3)
    return script.keys('Enter').wait(5)


def case_screens(binary, folder, settings, rng):
    s = Script(1234)
    s.wait(30).keys('Down').wait(8).keys('Down').wait(8).keys('Up').wait(6).keys('Up').wait(20)
    s.keys('Down', 'Down', 'Down', 'Down').wait(12)     # round the wrapping menu, back on the top
    s.keys('Enter').wait(150).keys('Space').wait(25)     # the information screen
    s.keys('Down', 'Enter').wait(30)                     # the settings screen, left unchanged
    s.keys('Down', 'Down', 'Right', 'Left', 'Up').wait(15).keys('Escape').wait(20)
    enter_game(s).wait(200)
    s.keys('Escape').wait(250)                           # the closing lines, held to their end
    enter_game(s).wait(120)
    give_up(s)
    s.keys('Escape').wait(50).keys('Enter')              # Escape chooses Quit; the farewell
    return s


def case_closing_lines(binary, folder, settings, rng):
    """Keys at the edges of the closing lines' three seconds (210 refreshes): a key inside them
    only ends them, one after them reaches the menu, so the games that follow show where the
    edge lies."""
    s = Script(2100)
    for gap in (205, 210):
        enter_game(s)
        play(binary, folder, settings, s, rng, until_frame=150, tries=3)
        s.wait(1).keys('Escape').wait(gap).keys('Down').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=150, tries=3)
    # After the closing lines the menu takes Down: the cursor stands on Play after one more.
    s.wait(1).keys('Escape').wait(211).keys('Down').wait(10).keys('Down', 'Enter').wait(1)
    play(binary, folder, settings, s, rng, until_frame=100, tries=3)
    give_up(s)
    return quit_game(s)


def case_settings(binary, folder, settings, rng):
    """Every line of the settings screen changed and saved, a game with the rebound keys (and
    the old ones), a cancelled change, and the reset to the default keys."""
    s = Script(20000)
    s.keys('Down', 'Enter').wait(10)
    s.keys('Right', 'Right', 'Right').wait(3)             # shoot: #
    s.keys('Down', 'Left', 'Left').wait(3)                # jump: F10
    s.keys('Down', 'Right').wait(2)                       # bigger bursts: ,
    s.keys('Down', 'Left', 'Left').wait(2)                # smaller bursts: +
    s.keys('Down', 'Right', 'Right').wait(2)              # forward burst: Down
    s.keys('Down', 'Left').wait(2)                        # backward burst: PageUp
    s.keys('Down', 'Right').wait(2)                       # pause: Q
    s.keys('Down', 'Right').wait(2)                       # speed 2
    s.keys('Down', 'Right').wait(2)                       # sound off
    s.keys('Enter').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=600, tries=6,
         keys=['#', '#', 'F10', 'F10', ',', '+', 'Down', 'PageUp', 'Space', 'Up', 'Right', '-'])
    s.keys('Q').wait(30).keys('x').wait(3)                # the new pause key
    play(binary, folder, settings, s, rng, until_frame=700, tries=6, keys=['#', 'F10'])
    give_up(s)
    # A change thrown away with Escape.
    s.keys('Down', 'Enter').wait(5).keys('Right', 'Down', 'Right').wait(5).keys('Escape').wait(5)
    # The reset: the tenth line to Yes, then Enter; the file gets the default keys.
    s.keys('Down', 'Enter').wait(5).keys('Up', 'Right').wait(5).keys('Enter').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=300, tries=4)
    give_up(s)
    return quit_game(s)


def speed_case(level):
    def case(binary, folder, settings, rng):
        s = Script(3000 + 7 * level)
        set_speed(s, level)
        enter_game(s)
        play(binary, folder, settings, s, rng, until_frame=500, tries=3)
        give_up(s)
        return quit_game(s)
    return case


def case_win(binary, folder, settings, rng):
    s = Script(43210)
    enter_game(s)
    state = play(binary, folder, settings, s, rng)
    if state[2] < 50:
        raise RuntimeError('no win: %r' % (state,))
    s.wait(250)
    return quit_game(s)


def case_loss(binary, folder, settings, rng):
    s = Script(777)
    enter_game(s)
    state = play(binary, folder, settings, s, rng, tries=1)
    if state[3] >= 0:
        raise RuntimeError('no loss: %r' % (state,))
    s.wait(250)
    return quit_game(s)


def case_give_up(binary, folder, settings, rng):
    s = Script(55555)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=400, tries=3)
    s.keys('Escape').wait(250)
    return quit_game(s)


def case_pauses(binary, folder, settings, rng):
    s = Script(8080)
    enter_game(s)
    for number, hold in enumerate((1, 40, 200, 0, 15)):
        play(binary, folder, settings, s, rng, until_frame=80 * (number + 1), tries=3)
        s.keys('P').wait(hold).keys(rng.choice(['x', 'Space', 'P', 'Escape', 'Up']))
    play(binary, folder, settings, s, rng, until_frame=500, tries=3)
    give_up(s)
    return quit_game(s)


def case_long(binary, folder, settings, rng):
    s = Script(86399)
    set_speed(s, 5)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=8000)
    s.wait(300)
    return quit_game(s)
CASES = {
    'screens': case_screens,
    'closing-lines': case_closing_lines,
    'settings': case_settings,
    **{'speed-%d' % level: speed_case(level) for level in range(6)},
    'win': case_win,
    'loss': case_loss,
    'give-up': case_give_up,
    'pauses': case_pauses,
    'long-game': case_long,
}


def main():
    binary, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    names = sys.argv[3:] or list(CASES)
    settings = os.path.join(folder, 'bike.ini')
    for name in names:
        rng = random.Random(name)
        script = CASES[name](binary, folder, settings, rng).text()
        trace, recording = run(binary, folder, settings, script, record=True)
        again, _ = run(binary, folder, settings, recording)
        if again != trace:
            raise RuntimeError(name + ': the recording does not replay its own run')
        with open(os.path.join(folder, name + '.txt'), 'w') as f:
            f.write(recording)
        with lzma.open(os.path.join(folder, name + ".csv.xz"), "wb", preset=9 | lzma.PRESET_EXTREME) as f:
            f.write(trace.encode())
        state = last_state(trace)
        print('%s: %d frames, last %r' % (name, trace.count('\n') - 1, state))


if __name__ == '__main__':
    main()
