// Recordings for seeking, shared by the browser test and the seek's measure: games of about
// 1,000 refreshes with the slowest objects, a jump every 20 frames, each given up at its end; and
// a recording with a snap put in at a refresh, for the native picture there.
'use strict';

// `games` games, about 1,005 refreshes each, on their own settings (a sealed replay).
function games(count) {
  let text = 'seed 43200\nsettings 32 200 43 45 205 203 80 5 1\n';
  for (let g = 0; g < count; ++g) {
    text += 'key Down\nkey Down\nkey Enter\n' + 'wait 20\nkey Up\n'.repeat(48) +
            'wait 20\nkey Escape\nwait 20\nkey x\nwait 5\n';
  }
  return text + 'key Escape\nkey x\n';
}

// `text` cut at refresh `refresh`, ending with a snap of the picture shown there (before the
// presses of that refresh, which the next refresh's picture shows first).
function snapAt(text, refresh, file) {
  let counted = 0;
  const out = [];
  for (const line of text.split('\n')) {
    const wait = /^wait (\d+)$/.exec(line);
    if (wait && counted + Number(wait[1]) >= refresh) {
      out.push('wait ' + (refresh - counted));
      break;
    }
    if (wait) counted += Number(wait[1]);
    out.push(line);
  }
  return out.join('\n') + '\nsnap ' + file + '\n';
}

module.exports = { games, snapAt };
