#!/usr/bin/env bash
# End-to-end check of the real window: runs the game under a virtual X server, presses Down with
# real key events, checks on screenshots that the tire cursor moved from item 1 to item 2, then
# (on X) makes the window enormous from outside and checks it is brought back, presses Escape and
# one more key and checks that the program ends with status 0; then replays, a recorded game and,
# on X, full screen with no window manager and the ends when the display or the window is taken
# away from outside.
#
# Usage: tools/window-test.sh ZOOMRATH_BINARY [RUNNER...]
# RUNNER is what starts the binary when the system cannot by itself (wine for a Windows build).
# ZOOMRATH_PICTURE_LAYOUT names the program that says where the window lays the picture out
# (tests/support/picture_layout_print.cpp, built with the tests beside the binary, where it is
# looked for by default; a Windows one runs through RUNNER). ZOOMRATH_DESTROY_X_WINDOW names a helper that destroys an X window of another client
# (built with the tests); without it that case is left out.
# Needs Xvfb and xdotool (skipped without them) and xwd plus ImageMagick's convert.
set -euo pipefail
check_name="window test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

binary=${1:?usage: window-test.sh ZOOMRATH_BINARY}
binary=$(realpath "$binary")
runner=("${@:2}")
run=("${runner[@]}" "$binary")
# In a sanitizer build, the X, D-Bus and GL libraries keep memory to the end of the process that
# the leak checker reports without a usable stack; the game's own code is leak-checked by the
# headless tests, which run all of it but the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

need_programs skip Xvfb xdotool
on_x=yes
case $binary in *.exe) on_x="" ;; esac
need_programs fail xwd convert ${on_x:+xkill}
suffix=""
[[ -z $on_x ]] && suffix=.exe
layout=("${ZOOMRATH_PICTURE_LAYOUT:-$(dirname "$binary")/tests/picture_layout$suffix}")
[[ -x ${layout[0]} ]] ||
  fail "no picture layout program ${layout[0]} (it is built with the tests; ZOOMRATH_PICTURE_LAYOUT names another)"
case ${layout[0]} in *.exe) layout=("${runner[@]}" "${layout[@]}") ;; esac

make_work_folder
failure_log="$work/game.log"
start_virtual_display

mkdir "$work/run"
cp "$top/data/bike.ini" "$work/run/bike.ini"

# The game's window, once it shows (empty when none does within the wait limit).
game_window() {
  timeout "$wait_limit" xdotool search --sync --onlyvisible --name 'Zoomrath Quarn II' |
    head -n 1 || true
}

start_background "$work/run" "${run[@]}"
window=$(game_window)
[[ -n $window ]] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
if [[ ${WIDTH:-0} -le 0 || ${HEIGHT:-0} -le 0 ]]; then fail "the window has no size"; fi
windowed_place="${X},${Y} ${WIDTH}x${HEIGHT}"

# Where the 320 x 200 picture lies in the window, by the window's own layout.
read -r left top_edge shown_w shown_h _ < <("${layout[@]}" "$WIDTH" "$HEIGHT" | tr -d '\r') ||
  fail "the picture layout program gave nothing"

shot() {
  xwd -silent -id "$window" | convert xwd:- "$work/shot.png" 2>/dev/null
}

# The colour, as RRGGBB, at the middle of game pixel (x, y) of PICTURE (the last screenshot by
# default, whose pixels lie where the layout put them; a saved 320 x 200 picture is read as is).
colour_at() {
  local px=$((left + (2 * $1 + 1) * shown_w / 640))
  local py=$((top_edge + (2 * $2 + 1) * shown_h / 400))
  local picture=${3:-$work/shot.png}
  if [[ -n ${3:-} ]]; then px=$1 py=$2; fi
  convert "$picture" -crop "1x1+$px+$py" +repage -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr '[:lower:]' '[:upper:]' || true
}

# The tire cursor's hub is dark grey (55 55 55); an item without the cursor is black there.
# Centres: item 1 at (92, 75), item 2 at (92, 83).
cursor_state() {
  shot || return 0
  echo "$(colour_at 92 75)/$(colour_at 92 83)"
}

state=""
shows_state() {
  background_running || fail "the program ended early"
  state=$(cursor_state)
  [[ $state == "$1" ]]
}
wait_for_state() {
  wait_until "$wait_limit" shows_state "$1" ||
    fail "expected item 1 / item 2 colours $1, the window shows $state"
}

# Waits for FILE to be a whole picture that ImageMagick reads.
is_picture() { [[ -s $1 ]] && identify "$1" >/dev/null 2>&1; }
wait_for_picture() { wait_until "$wait_limit" is_picture "$1"; }

# Waits until the background program's window has shown its first picture (ZOOMRATH_FIRST_PICTURE_LOG
# names the file it writes then): keys sent before may reach no screen, and a Print Screen before
# it saves nothing.
wait_for_first_picture() { wait_until "$wait_limit" test -s "$1" || fail "no first picture in $1"; }

# Lines in the retrace log FILE (ZOOMRATH_TICK_LOG): one per refresh shown.
ticks_in() { if [[ -f $1 ]]; then wc -l <"$1"; else echo 0; fi; }
has_ticks() { [[ $(ticks_in "$1") -ge $2 ]]; }
# Waits until the retrace log FILE holds COUNT lines.
wait_for_ticks() {
  wait_until "$wait_limit" has_ticks "$1" "$2" || fail "$1 holds $(ticks_in "$1") ticks, not $2"
}

# Escape quits from the menu and the next key leaves the farewell; keys that land in a game's
# closing lines are dropped, so the pair is sent again until the program has ended.
quit_game_window() {
  local deadline=$((SECONDS + wait_limit))
  while background_running && ((SECONDS < deadline)); do
    xdotool key Escape
    background_ends_within 1 && break
    xdotool key x
    background_ends_within 2 && break
  done
}

xdotool mousemove --window "$window" 10 10
xdotool windowfocus "$window"

wait_for_state "555555/000000"
cp "$work/shot.png" "$work/before.png"
xdotool key Down
wait_for_state "000000/555555"

# Print Screen saves the picture shown, 1600 x 1200 in the 4:3 shape with every game pixel a sharp
# 5 x 6 block, as a small palette PNG, and never reaches the game: the cursor stays on item 2.
# The pictures land in the current folder, or where ZOOMRATH_TEST_PICTURES says (the zip's
# program saves into the player's Pictures folder).
pictures=${ZOOMRATH_TEST_PICTURES:-$work/run}
xdotool key Print
wait_for_picture "$pictures/zoomrath-001.png" || fail "Print Screen saved no zoomrath-001.png in $pictures"
size=$(convert "$pictures/zoomrath-001.png" -format '%wx%h' info: 2>/dev/null || true)
[[ $size == 1600x1200 ]] || fail "the saved picture is $size, not 1600x1200"
# The hub of the cursor on item 2 is game pixel (92, 83): the block from (460, 498) to (464, 503).
for corner in "460 498" "464 498" "460 503" "464 503"; do
  # shellcheck disable=SC2086  # the corner is two numbers
  [[ $(colour_at $corner "$pictures/zoomrath-001.png") == 555555 ]] ||
    fail "the saved picture does not show the cursor on item 2 as a sharp block (at $corner)"
done
[[ $(identify -format '%[png:IHDR.color-type-orig]' "$pictures/zoomrath-001.png" 2>/dev/null) == 3 ]] ||
  fail "the saved picture is not a palette PNG"
bytes=$(stat -c %s "$pictures/zoomrath-001.png")
[[ $bytes -lt 65536 ]] || fail "the saved picture takes $bytes bytes"
xdotool key Print
wait_for_picture "$pictures/zoomrath-002.png" || fail "a second Print Screen did not save zoomrath-002.png"
# A name taken by a link that leads out of the folder, to nowhere, is passed over: the picture
# is never written through it.
mkdir "$work/outside"
ln -s "$work/outside/x.png" "$pictures/zoomrath-003.png"
xdotool key Print
wait_for_picture "$pictures/zoomrath-004.png" || fail "Print Screen did not pass over a dangling link to zoomrath-004.png"
[[ -z $(ls -A "$work/outside") ]] || fail "Print Screen wrote through a link out of the pictures folder"
wait_for_state "000000/555555"

# Whether the window shows expected.png, within rounding; `error` is the largest difference.
shows_expected_picture() {
  shot || return 1
  error=$(compare -metric PAE "$work/shot.png" "$work/expected.png" null: 2>&1 | awk '{ print $1 }' || true)
  [[ $error =~ ^[0-9]+$ ]] && [[ $error -le 2056 ]]
}

# The picture at three sizes of the window (as it opened; whole multiples across with smoothed
# rows; smoothed both ways, with bars beside it) against the saved picture brought back to the
# page, enlarged by the whole multiples, smoothed to the picture's place and set in black: equal
# within rounding, at most 8 of 255 on a channel (ImageMagick's 16-bit error, 257 a step).
if [[ -n $on_x ]]; then
  xdotool windowmove "$window" 0 0
  for size in "${WIDTH}x${HEIGHT}" 1280x960 1111x777; do
    want_w=${size%x*}
    want_h=${size#*x}
    xdotool windowsize "$window" "$want_w" "$want_h"
    read -r _ _ place_w place_h multiple_x multiple_y < <("${layout[@]}" "$want_w" "$want_h" | tr -d '\r') ||
      fail "the picture layout program gave nothing for $size"
    convert "$pictures/zoomrath-001.png" -filter point -resize 320x200! \
      -resize "$((320 * multiple_x))x$((200 * multiple_y))!" \
      -filter triangle -resize "${place_w}x${place_h}!" -background black -gravity center \
      -extent "${want_w}x${want_h}" "$work/expected.png"
    error=none
    if ! wait_until "$wait_limit" shows_expected_picture; then
      fail "the picture in a window of $size is not the smoothed page (largest error: $error)"
    fi
  done
fi

# A window made enormous from outside (no window manager here to refuse) is brought back to
# the largest window, 7680 x 4320, and the program goes on.
if [[ -n $on_x ]]; then
  xdotool windowsize "$window" 32767 32767
  brought_back() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ $WIDTH -le 7680 && $HEIGHT -le 4320 ]]
  }
  wait_until "$wait_limit" brought_back || true
  background_running || fail "the program ended when its window was made enormous"
  [[ $WIDTH -le 7680 && $HEIGHT -le 4320 ]] || fail "the window stayed at ${WIDTH}x${HEIGHT}"
fi

# Escape shows the farewell (the menu and its cursor gone), which waits for one more key.
xdotool key Escape
wait_for_state "000000/000000"
background_running || fail "Escape ended the program before the farewell key"
xdotool key space
background_ends_within "$wait_limit" || fail "the program did not end after the farewell key"
background_ended_with 0 "the program"

# A script played back in the window: its presses, not live keys, drive the program, and it ends
# once the script is used up.
printf 'key Down\nkey Down\nkey Enter\nwait 140\nkey Escape\nwait 10\nkey x\nwait 5\nkey Escape\nwait 5\nkey x\n' >"$work/run/replay.txt"
status=0
(cd "$work/run" && exec timeout "$wait_limit" "${run[@]}" --script replay.txt --trace replay.csv --seed 4000) \
  >"$failure_log" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the replay ended with status $status"
frames=$(($(wc -l <"$work/run/replay.csv") - 1))
[[ $frames -eq 140 ]] || fail "the replayed game ran $frames frames, not 140"
(cd "$work/run" && exec "${run[@]}" --headless --script replay.txt --trace headless.csv --seed 4000) \
  >"$failure_log" 2>&1 || fail "the headless run of the replay failed"
difference=$(trace_difference "$work/run/headless.csv" "$work/run/replay.csv") ||
  fail "the window replay against the headless run: $difference"

# A snap the window's replay cannot write makes the run end with status 2.
printf 'wait 5\nsnap no/such/folder.png\nwait 5\n' >"$work/run/bad-snap.txt"
status=0
(cd "$work/run" && exec timeout "$wait_limit" "${run[@]}" --script bad-snap.txt --seed 4000) >"$failure_log" 2>&1 ||
  status=$?
[[ $status -eq 2 ]] || fail "a replay whose snap failed ended with status $status, not 2"
grep -q "cannot write the snap no/such/folder.png" "$failure_log" || fail "the failed snap was not reported"

# A run killed outright keeps the retrace times logged up to the kill: 30 of them, far fewer
# than one buffer of the C library's would hold, are in the file while it runs and after the kill.
if [[ -n $on_x ]]; then
  start_background "$work/run" env ZOOMRATH_TICK_LOG=ticks.txt "${run[@]}" --script replay.txt
  wait_for_ticks "$work/run/ticks.txt" 30
  kill -KILL "$background_pid"
  background_ended_with 137 "the killed run"
  ticks=$(grep -c '^[0-9][0-9]*$' "$work/run/ticks.txt" 2>/dev/null || true)
  [[ ${ticks:-0} -ge 30 ]] || fail "the killed run's tick log holds ${ticks:-no} ticks, not at least 30"
fi

# A game played with real key presses and recorded; its headless replay gives the same trace.
# The presses are spread over the game's refreshes as the retrace log counts them: the game runs
# some 120 of them (with ten between presses) before Escape gives up.
rm -f "$work/run/live-ticks.txt" "$work/run/live-first.txt"
start_background "$work/run" env ZOOMRATH_TICK_LOG=live-ticks.txt \
  ZOOMRATH_FIRST_PICTURE_LOG=live-first.txt "${run[@]}" --record live.txt --trace live.csv
window=$(game_window)
[[ -n $window ]] || fail "no window appeared for the recorded game"
xdotool windowfocus "$window"
wait_for_first_picture "$work/run/live-first.txt"
xdotool key Down Down Return
ticks=$(ticks_in "$work/run/live-ticks.txt")
for key in Up space Right Right Up plus Left space Up; do
  ticks=$((ticks + 10))
  wait_for_ticks "$work/run/live-ticks.txt" "$ticks"
  xdotool key "$key"
done
wait_for_ticks "$work/run/live-ticks.txt" $((ticks + 30))
xdotool key Escape
# The closing lines are held for three seconds and drop the keys pressed meanwhile; whatever of
# the quitting keys lands where, the recording holds it, and the replay below must match.
quit_game_window
background_running && fail "the recorded game did not end"
background_ended_with 0 "the recorded game"
(cd "$work/run" && exec "${run[@]}" --headless --script live.txt --trace again.csv) >"$failure_log" 2>&1 ||
  fail "the headless replay of the recorded game failed"
[[ $(wc -l <"$work/run/live.csv") -gt 50 ]] || fail "the recorded game has too few frames"
difference=$(trace_difference "$work/run/live.csv" "$work/run/again.csv") ||
  fail "the replay of the recorded game: $difference"

# Square pixels: Print Screen saves the 320 x 200 page into the folder --pictures names (made
# when missing). A --scale larger than the screen opens the largest window that fits, and says so.
screen_size=$(xdpyinfo | awk '/dimensions:/ && !seen { print $2; seen = 1 }')
start_background "$work/run" env ZOOMRATH_FIRST_PICTURE_LOG=flat-first.txt "${run[@]}" \
  --no-aspect --scale 16 --pictures flat/shots
window=$(game_window)
[[ -n $window ]] || fail "no window appeared with --scale 16"
eval "$(xdotool getwindowgeometry --shell "$window")"
if [[ $WIDTH -gt ${screen_size%x*} || $HEIGHT -gt ${screen_size#*x} ]]; then
  fail "the --scale 16 window is ${WIDTH}x${HEIGHT}, larger than the screen's $screen_size"
fi
grep -q "does not fit the screen's" "$failure_log" || fail "no line said that --scale 16 does not fit"
xdotool windowfocus "$window"
wait_for_first_picture "$work/run/flat-first.txt"
xdotool key Print
wait_for_picture "$work/run/flat/shots/zoomrath-001.png" || fail "--pictures flat/shots got no picture"
size=$(convert "$work/run/flat/shots/zoomrath-001.png" -format '%wx%h' info: 2>/dev/null || true)
[[ $size == 320x200 ]] || fail "with --no-aspect the saved picture is $size, not 320x200"
quit_game_window
background_ended_with 0 "the window with square pixels"

if [[ -n $on_x ]]; then
  # Full screen with no window manager to make it: the window itself covers the whole screen.
  start_background "$work/run" "${run[@]}" --fullscreen
  window=$(game_window)
  [[ -n $window ]] || fail "no window appeared in full screen"
  covers_screen() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ ${WIDTH}x${HEIGHT} == "$screen_size" ]]
  }
  wait_until "$wait_limit" covers_screen ||
    fail "the full screen window is ${WIDTH}x${HEIGHT}, the screen $screen_size"

  # Toggles in quick succession: once they are all carried out, the window is back at its own
  # place and size (SDL waits 100 ms for a window manager at each one). The window takes its keys
  # in order, so a Down pressed after the toggles moves the menu's cursor only once they are all
  # done. A change of the screen's size (xrandr, where it is installed) is followed in full
  # screen.
  at_place() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ "${X},${Y} ${WIDTH}x${HEIGHT}" == "$1" ]]
  }
  place_is() { wait_until "$wait_limit" at_place "$1"; } # PLACE: true once the window is there
  for _ in $(seq 21); do xdotool key alt+Return; done
  xdotool key Down
  place_is "$windowed_place" && wait_for_state "000000/555555"
  if ! at_place "$windowed_place"; then
    fail "after 21 quick toggles the window is at ${X},${Y} ${WIDTH}x${HEIGHT}, not $windowed_place"
  fi
  xdotool key alt+Return
  place_is "0,0 $screen_size" || fail "full screen again is ${X},${Y} ${WIDTH}x${HEIGHT}"
  if command -v xrandr >/dev/null; then
    xrandr --fb 800x600 2>/dev/null || true
    place_is "0,0 800x600" || fail "the full screen did not follow the screen to 800x600"
    xrandr --fb "$screen_size" 2>/dev/null || true
    place_is "0,0 $screen_size" || fail "the full screen did not follow the screen back to $screen_size"
  fi

  # The display taken away from the program (its connection killed) ends it as a closed window.
  xkill -id "$window" >/dev/null 2>&1 || fail "xkill could not reach the window"
  background_ends_within "$wait_limit" || fail "the program went on without its display"
  background_ended_with 0 "the program without its display"

  # The window destroyed by another client: the program ends as when the window is closed.
  if [[ -n ${ZOOMRATH_DESTROY_X_WINDOW:-} ]]; then
    start_background "$work/run" "${run[@]}"
    window=$(game_window)
    [[ -n $window ]] || fail "no window appeared to destroy"
    "$ZOOMRATH_DESTROY_X_WINDOW" "$window" || fail "the window could not be destroyed"
    background_ends_within "$wait_limit" || fail "the program went on without its window"
    background_ended_with 0 "the program whose window was destroyed"
  fi
fi

# A fatal stop started from a desktop: nobody reads the console there, so a message box says what
# went wrong; Return closes it and the program ends with status 1. On X the game shows a window
# of its own where SDL has no box (SDL's needs zenity or the server's core fonts): here zenity
# is kept out of reach, and the window must show the report, white on blue, on a screen of
# 640 x 480 that it must fit whole (its lines wrapped to it).
mkdir "$work/empty" "$work/no-programs"
box_display=$DISPLAY
if [[ -n $on_x ]]; then
  read -r small_pid box_display < <("$top/tools/virtual-display.sh" 640x480x24) ||
    fail "no virtual X server of 640 x 480"
  at_exit "kill $small_pid 2>/dev/null"
  start_background "$work/empty" env DISPLAY="$box_display" PATH="$work/no-programs" "${run[@]}"
else
  start_background "$work/empty" "${run[@]}"
fi
box=$(DISPLAY=$box_display game_window)
[[ -n $box ]] || fail "no message box appeared for a missing bike.ini"
if [[ -n $on_x ]]; then
  eval "$(DISPLAY=$box_display xdotool getwindowgeometry --shell "$box")"
  if ((X < 0 || Y < 0 || X + WIDTH > 640 || Y + HEIGHT > 480)); then
    fail "the message window lies at ${X},${Y} ${WIDTH}x${HEIGHT}, not inside the 640 x 480 screen"
  fi
  colours=""
  shows_white_on_blue() {
    DISPLAY=$box_display xwd -silent -id "$box" | convert xwd:- "$work/box.png" 2>/dev/null || return 1
    colours=$(convert "$work/box.png" -format %c histogram:info: 2>/dev/null || true)
    grep -q '#0000AA' <<<"$colours" && grep -q '#FFFFFF' <<<"$colours"
  }
  wait_until "$wait_limit" shows_white_on_blue || fail "the message window shows no white text on blue"
  # The last line, how to close the window, is drawn inside it: white dots in its last rows but
  # one cell of margin.
  last_row=$(convert "$work/box.png" -crop "${WIDTH}x16+0+$((HEIGHT - 32))" +repage \
    -format %c histogram:info: 2>/dev/null || true)
  grep -q '#FFFFFF' <<<"$last_row" || fail "the message window's last line is not inside it"
fi
DISPLAY=$box_display xdotool windowfocus "$box" 2>/dev/null || true
press_return() {
  if [[ -n $on_x ]]; then
    DISPLAY=$box_display xdotool key Return 2>/dev/null || true
  else
    xdotool key --window "$box" Return 2>/dev/null || true
  fi
  background_ends_within 2
}
wait_until "$wait_limit" press_return || fail "the message box did not close on Return"
background_ended_with 1 "the fatal stop"
grep -q "File not found in module ZOOMRATH" "$failure_log" || fail "the report is not on standard output"

echo "window test passed: cursor moved, Print Screen saved three 1600 x 1200 pictures (one past" \
  "a dangling link) and a 320 x 200 one, an oversized window fitted to the screen, ${on_x:+the picture at three sizes, }replays match," \
  "${on_x:+enormous and full screen windows, lost display and window, }status 0; a fatal stop" \
  "shown in a message box${on_x:+ that fits a 640 x 480 screen}"
