/*
 * Turns script text into a Script, or into an error naming the first bad line. parseScript splits
 * each line into command and argument, hands seed and settings to their own parsers, and appends
 * key, wait and snap lines in order. Two flags remember what has gone before, which is how the
 * order of commands is enforced. Parsing carries nothing out: a snap is only noted here.
 */
#include "platform/host/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/host/script_key_names.h"
#include "platform/pc/numbers/parse_real.h"

namespace host {
namespace {

// A carriage return counts as blank, so text with Windows line ends parses the same.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The values of a settings line: nine or ten whole numbers, each one a slot can hold (any
// 16-bit value: a hand-edited settings file may give a slot one outside its range, and a run
// started on it must still replay).
std::optional<ScriptSettings> settingsFromText(std::string_view text) {
  ScriptSettings slots{};
  std::size_t count = 0;
  for (;;) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) break;
    text.remove_prefix(first);
    const auto end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    int value = 0;
    const auto [rest, status] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A word must be used up whole, so 12x and +5 both fail, and an eleventh word is refused
    // before it could be stored.
    if (status != std::errc{} || rest != word.data() + word.size() || count == slots.size() ||
        value < INT16_MIN || value > INT16_MAX) {
      return std::nullopt;
    }
    slots[count++] = static_cast<std::int16_t>(value);
  }
  // With nine values, slot 10 keeps its initial 0.
  if (count < 9) return std::nullopt;
  return slots;
}

}  // namespace

// The range test is written as a negation because NaN fails both comparisons and must be refused;
// 0 and 86400 themselves pass.
std::optional<double> seedFromText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  const std::optional<double> parsed = pc::parseWholeDecimal(text);
  if (!parsed) return std::nullopt;
  const double value = *parsed;
  // Also refuses infinities, NaN and -0, which no clock gives.
  if (!(value >= 0 && value <= maxSeed) || std::signbit(value)) return std::nullopt;
  return value;
}

std::optional<Script> parseScript(std::string_view text, std::string& error) {
  Script script;
  int number = 0;
  bool anyCommand = false;
  bool anyPlay = false;  // a key, wait or snap line has been read
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view whole = text.substr(0, end);
    std::string_view line = trimmed(whole);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank lines and comments count too, so a message gives the line's true place in the text.
    ++number;
    // The line's end, a line feed or a carriage return and a line feed, is no part of the line.
    const std::size_t ending = !whole.empty() && whole.back() == '\r' ? 1 : 0;
    // Measured on the untrimmed line and before comments are skipped, so an overlong comment is
    // refused too.
    if (whole.size() - ending > maxScriptLineBytes) {
      error = "line " + std::to_string(number) + ": longer than " +
              std::to_string(maxScriptLineBytes) + " bytes";
      return std::nullopt;
    }
    if (line.empty() || line.front() == '#') continue;

    const auto space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space));
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    // This comes before the command is looked at, so a lone unknown word is also told that it
    // needs an argument.
    if (argument.empty()) return fail("'" + std::string(command) + "' needs an argument");

    if (command == "key") {
      const auto named = host::keyFromName(argument);
      if (!named) return fail("unknown key '" + std::string(argument) + "'");
      const pc::KeyText key = pc::pcKeyText(named->key, named->modifiers);
      // A name can be known and still give an empty key text, which would leave nothing to press.
      if (key.empty()) return fail("'" + std::string(argument) + "' gives no key press");
      script.lines.push_back({ScriptLine::Kind::Key, key, 0, {}});
    } else if (command == "wait") {
      long n = -1;
      const auto [rest, status] =
          std::from_chars(argument.data(), argument.data() + argument.size(), n);
      if (status != std::errc{} || rest != argument.data() + argument.size() || n < 0 ||
          n > maxWaitRefreshes) {
        return fail("'wait' needs a count of refreshes from 0 to " +
                    std::to_string(maxWaitRefreshes));
      }
      script.lines.push_back({ScriptLine::Kind::Wait, {}, n, {}});
    } else if (command == "snap") {
      // The path is the whole rest of the line, inner spaces included. The line number goes along
      // because the picture is written only after parsing.
      script.lines.push_back({ScriptLine::Kind::Snap, {}, 0, std::string(argument), number});
    } else if (command == "settings") {
      // A second settings line is refused here as well.
      if (anyPlay || script.settings) {
        return fail("'settings' may only come before every key, wait and snap");
      }
      script.settings = settingsFromText(argument);
      if (!script.settings) {
        return fail(
            "'settings' needs nine whole numbers from -32768 to 32767 (a tenth for the reset "
            "request)");
      }
    } else if (command == "seed") {
      // Comments and blank lines leave anyCommand unset, so a seed may follow them, but a second
      // seed or one after settings fails.
      if (anyCommand) return fail("'seed' may only be the first line");
      script.seed = seedFromText(argument);
      if (!script.seed) return fail("'seed' needs a number of seconds from 0 to 86400");
    } else {
      return fail("unknown command '" + std::string(command) + "'");
    }
    anyCommand = true;
    anyPlay = anyPlay || (command != "seed" && command != "settings");
  }
  // Text without any command gives a valid script with no lines.
  return script;
}

}  // namespace host
