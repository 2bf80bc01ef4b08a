#!/usr/bin/env python3
"""Makes recordings for the replay corpus with a build's own --record, and each one's trace.

    make_replays.py BINARY FOLDER [NAME...]

Each case is an input script played headless from a bike.ini (FOLDER/bike.ini, or the case's
own); what the corpus keeps is the recording that run wrote (NAME.txt) and its trace
(NAME.csv.xz). Without NAMEs, every case not yet in the corpus is made.

A recording, once in the corpus, is never made again: it stands for what players of the version
that made it saved, and every later version must play it to the same trace. The tool skips a
name that is in FOLDER and refuses a case of the old format (recordings without the version
comment and the settings line; the current program would write both). A new case gets a new
name.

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


# Cases in today's format. Each starts from a bike.ini of its own (lines end in CR LF, as the game
# writes them: a line feed alone does not end a line), so that its recording's settings line
# differs from the corpus's bike.ini, which the replays are played beside: a replay that read the
# file, or ran on anything but the line, would play another game.

def bike_ini(*values):
    return ''.join('%s\r\n' % value for value in values)


# Z shoots, X jumps, A and S make bursts bigger and smaller, M and N burst forward and back, Q
# pauses.
REBOUND_KEYS = (90, 88, 65, 83, 77, 78, 81)
REBOUND_NAMES = ['Z', 'Z', 'X', 'X', 'M', 'N', 'A', 'S']
# The default keys, which do nothing in a game on the rebound ones.
DEFAULT_NAMES = ['Space', 'Up', 'Right', 'Left', '+', '-', 'P']


def case_sealed_rebound(binary, folder, settings, rng):
    """Rebound keys, speed 5 (Turtle) and sound off from the start; the default keys pressed
    among the bound ones; a pause with Q; the speed set to 4 on the settings screen (in memory
    only) and a game at that speed."""
    s = Script(24000)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=250, tries=4,
         keys=REBOUND_NAMES + DEFAULT_NAMES)
    s.keys('Q').wait(40).keys('x').wait(2)
    play(binary, folder, settings, s, rng, until_frame=400, tries=4, keys=REBOUND_NAMES)
    give_up(s)
    s.keys('Down', 'Enter').wait(5).keys(*(['Down'] * 7)).wait(2)
    s.keys('Right').wait(3).keys('Enter').wait(5)         # speed 4 (Sleepy)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=300, tries=4, keys=REBOUND_NAMES)
    give_up(s)
    return quit_game(s)


def case_sealed_out_of_range(binary, folder, settings, rng):
    """A hand-edited file with values no settings screen gives: shoot 300 (no key has that code),
    speed 9, sound 7 and a reset request of 2. A level outside 0-5 keeps the step in force, which
    at start-up is none: the first object stands at the right edge. The settings screen shows
    the values as blanks, a cancel keeps them, and one press each brings them into range (shoot
    to Backspace, speed to 5, sound to 1); Enter with a request of 2 does not reset."""
    s = Script(25000)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=200, tries=2)
    give_up(s)
    s.keys('Down', 'Enter').wait(10).keys('Right').wait(5).keys('Escape').wait(5)
    s.keys('Down', 'Enter').wait(10)
    s.keys('Right').wait(3)                               # shoot: Backspace
    s.keys(*(['Down'] * 7)).wait(2).keys('Right').wait(3)  # speed 5
    s.keys('Down', 'Right').wait(3)                       # sound
    s.keys('Enter').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=400, tries=4,
         keys=['Backspace', 'Backspace', 'Space', 'Up', 'Up', 'Right', 'Left', '+', '-'])
    give_up(s)
    return quit_game(s)


def case_sealed_reset(binary, folder, settings, rng):
    """Rebound keys at speed 0 with the reset requested (a tenth line of 1). The first Enter on
    the settings screen resets the keys and the level to the defaults, but the game keeps the
    speed that was shown (0); the next Enter applies level 3."""
    s = Script(26000)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=250, tries=4, keys=REBOUND_NAMES)
    give_up(s)
    s.keys('Down', 'Enter').wait(10).keys('Enter').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=250, tries=4,
         keys=GAME_KEYS + REBOUND_NAMES[:3])
    give_up(s)
    s.keys('Down', 'Enter').wait(10).keys('Enter').wait(10)
    enter_game(s)
    play(binary, folder, settings, s, rng, until_frame=250, tries=4)
    give_up(s)
    return quit_game(s)


# The corpus's first recordings, made by 1.0.0 before recordings carried the version comment and
# the settings line; kept to show how they were made.
OLD_FORMAT = {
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

# name: (case, the bike.ini it is made from; None for the corpus's own).
CASES = {
    'sealed-rebound': (case_sealed_rebound, bike_ini(*REBOUND_KEYS, 5, 0)),
    'sealed-out-of-range': (case_sealed_out_of_range,
                            bike_ini(300, 200, 43, 45, 205, 203, 80, 9, 7, 2)),
    'sealed-reset': (case_sealed_reset, bike_ini(*REBOUND_KEYS, 0, 1, 1)),
}


def main():
    binary, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    names = sys.argv[3:]
    for name in names:
        if name in OLD_FORMAT:
            sys.exit('%s is of the old format: it cannot be made again' % name)
        if name not in CASES:
            sys.exit('no case %s' % name)
    corpus_settings = os.path.join(folder, 'bike.ini')
    for name in names or list(CASES):
        if os.path.exists(os.path.join(folder, name + '.txt')):
            print('%s: in the corpus, kept as it is' % name)
            continue
        case, bike = CASES[name]
        with tempfile.NamedTemporaryFile('w', dir=folder, suffix='.ini', newline='',
                                         delete=False) as f:
            f.write(bike if bike is not None else open(corpus_settings, newline='').read())
            settings = f.name
        try:
            rng = random.Random(name)
            script = case(binary, folder, settings, rng).text()
            trace, recording = run(binary, folder, settings, script, record=True)
        finally:
            os.remove(settings)
        # Replayed beside the corpus's bike.ini, as the replay test plays it.
        again, _ = run(binary, folder, corpus_settings, recording)
        if again != trace:
            raise RuntimeError(name + ': the recording does not replay its own run')
        with open(os.path.join(folder, name + '.txt'), 'w') as f:
            f.write(recording)
        with lzma.open(os.path.join(folder, name + '.csv.xz'), 'wb',
                       preset=9 | lzma.PRESET_EXTREME) as f:
            f.write(trace.encode())
        state = last_state(trace)
        print('%s: %d frames, last %r' % (name, trace.count('\n') - 1, state))


if __name__ == '__main__':
    main()
