#include "settings/settings_reader.h"

#include <limits>

#include "platform/pc/numbers/parse_real.h"
#include "platform/pc/numbers/rounding.h"

namespace settings {

namespace {

constexpr char carriageReturn = 13;
constexpr char lineFeed = 10;
constexpr char endOfFileByte = 26;

bool skipped(char c) {
  return c == ' ' || c == '\t' || c == carriageReturn || c == lineFeed;
}

// Walks a line's characters with blanks, tabs, carriage returns and line feeds left out,
// wherever they stand (so "1 2" reads as 12).
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { skip(); }
  bool atEnd() const { return at_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[at_]; }
  void next() {
    ++at_;
    skip();
  }

 private:
  void skip() {
    while (at_ < text_.size() && skipped(text_[at_])) ++at_;
  }
  std::string_view text_;
  std::size_t at_ = 0;
};

std::int16_t clamped16(long value) {
  if (value > std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  if (value < std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(value);
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// The digits after "&H" or "&O"; the value saturates early, since anything above 32767 is held
// to 32767 anyway.
std::int16_t radixInteger(Cursor& cursor, int radix) {
  long value = 0;
  while (!cursor.atEnd() && digitValue(cursor.peek()) < radix) {
    value = value * radix + digitValue(cursor.peek());
    if (value > 1'000'000) value = 1'000'000;
    cursor.next();
  }
  return clamped16(value);
}

// A decimal number: sign, digits with a decimal point, exponent with E or D.
std::int16_t decimalNumber(Cursor& cursor) {
  bool negative = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    cursor.next();
  }
  // Significant digits without leading zeros, and how many of them stand before the point.
  std::string digits;
  long pointPosition = 0;
  bool sawDigit = false;
  bool droppedNonZero = false;
  constexpr std::size_t keptDigits = 40;
  auto takeDigit = [&](char c, bool beforePoint) {
    sawDigit = true;
    if (digits.empty() && c == '0') {
      if (!beforePoint) --pointPosition;
      return;
    }
    if (digits.size() < keptDigits) {
      digits += c;
    } else if (c != '0') {
      droppedNonZero = true;
    }
    if (beforePoint && pointPosition < 1'000'000) ++pointPosition;
  };
  while (cursor.peek() >= '0' && cursor.peek() <= '9') {
    takeDigit(cursor.peek(), true);
    cursor.next();
  }
  if (cursor.peek() == '.') {
    cursor.next();
    while (cursor.peek() >= '0' && cursor.peek() <= '9') {
      takeDigit(cursor.peek(), false);
      cursor.next();
    }
  }
  if (!sawDigit) return 0;
  long exponent = 0;
  const char e = cursor.peek();
  if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    cursor.next();
    bool exponentNegative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
      exponentNegative = cursor.peek() == '-';
      cursor.next();
    }
    while (cursor.peek() >= '0' && cursor.peek() <= '9') {
      if (exponent < 1'000'000) exponent = exponent * 10 + (cursor.peek() - '0');
      cursor.next();
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (digits.empty()) return 0;
  // The value is 0.<digits> x 10^magnitude, at least 10^(magnitude - 1).
  const long magnitude = pointPosition + exponent;
  if (magnitude > 6)
    return negative ? std::numeric_limits<std::int16_t>::min()
                    : std::numeric_limits<std::int16_t>::max();
  if (magnitude < -2) return 0;
  // A dropped non-zero digit stands as one trailing 1, enough to tell a value just above a half
  // from the half itself.
  std::string text = "0." + digits + (droppedNonZero ? "1" : "") + "e" + std::to_string(magnitude);
  pc::Real value = pc::parseReal(text);
  if (negative) value = -value;
  return clamped16(pc::roundHalfEven(value));
}

}  // namespace

std::int16_t numberOfLine(std::string_view line) {
  Cursor cursor(line);
  if (cursor.peek() == '&') {
    cursor.next();
    const char radix = cursor.peek();
    if (radix == 'H' || radix == 'h') {
      cursor.next();
      return radixInteger(cursor, 16);
    }
    if (radix == 'O' || radix == 'o') {
      cursor.next();
      return radixInteger(cursor, 8);
    }
    return 0;
  }
  return decimalNumber(cursor);
}

void SettingsReader::feed(std::string_view bytes) {
  if (done_) return;
  if (bytes.size() >= maxFileBytes - bytesSeen_) {
    // The bytes past the bound are not there; the line they would have continued ends with the
    // file.
    bytes = bytes.substr(0, maxFileBytes - bytesSeen_);
    done_ = true;
  }
  bytesSeen_ += bytes.size();
  const bool lastFeed = done_;
  done_ = false;
  feedBytes(bytes);
  if (lastFeed) done_ = true;
}

void SettingsReader::feedBytes(std::string_view bytes) {
  for (const char c : bytes) {
    if (done_) return;
    if (c == '\0') continue;  // dropped as if never there, also between a line end's two bytes
    if (afterCr_) {
      afterCr_ = false;
      if (c == lineFeed) continue;
    }
    if (c == endOfFileByte) {
      if (lineOpen_) endLine();
      done_ = true;
      return;
    }
    if (!lineOpen_) {
      // Reaching here means the end test found another line; the table has room for ten.
      if (result_.lineCount == maxLines) {
        done_ = true;
        return;
      }
      lineOpen_ = true;
    }
    if (c == carriageReturn && !afterTextLf_) {
      endLine();
      afterCr_ = true;
      continue;
    }
    // A line feed not ending a line stays in the text, and so does a carriage return right
    // after one. Blanks are dropped at once: the number rules skip them wherever they stand.
    afterTextLf_ = c == lineFeed;
    if (!skipped(c) && line_.size() < keptPerLine) line_ += c;
  }
}

void SettingsReader::endLine() {
  ++result_.lineCount;
  result_.values[static_cast<std::size_t>(result_.lineCount)] = numberOfLine(line_);
  line_.clear();
  lineOpen_ = false;
  afterTextLf_ = false;
  if (result_.lineCount == maxLines) done_ = true;
}

SettingsText SettingsReader::finish() {
  // The last line may end at the end of the file without a line end. (A line still open when
  // done() became true can only be one cut by maxFileBytes.)
  if (lineOpen_) endLine();
  done_ = true;
  return result_;
}

SettingsText parseSettingsText(std::string_view bytes) {
  SettingsReader reader;
  reader.feed(bytes);
  return reader.finish();
}

}  // namespace settings
