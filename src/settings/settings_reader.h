#pragma once
// The rules by which "bike.ini" is read, apart from the file itself: how bytes split into lines
// and what number a line holds. Any bytes at all are accepted.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// The number a line holds, rounded half to even and held to the 16-bit range.
std::int16_t numberOfLine(std::string_view line);

// What the lines of a settings file gave: lineCount values for slots 1..lineCount (at most 10).
// A lineCount of 0 means the first line met the end of the file.
struct SettingsText {
  int lineCount = 0;
  std::array<std::int16_t, 11> values{};
};

// Splits bytes into lines as they arrive, so that a file need not be held whole. Feed chunks in
// order, then call finish; once done() is true the rest of the file cannot change the result.
class SettingsReader {
 public:
  void feed(std::string_view bytes);
  bool done() const { return done_; }
  SettingsText finish();

  // Slots of the table; lines after the tenth are not read.
  static constexpr int maxLines = 10;
  // Characters kept of one line, blanks not counted: far beyond any number, it bounds the memory
  // a file that is not a settings file can take.
  static constexpr std::size_t keptPerLine = 1 << 20;
  // Bytes read of a file at most; whatever follows counts as the end of the file. A settings
  // file has tens of bytes, so this only ends the reading of an endless or enormous one (a link
  // to /dev/zero, a sparse file) quickly.
  static constexpr std::size_t maxFileBytes = 1 << 24;

 private:
  void feedBytes(std::string_view bytes);
  void endLine();

  SettingsText result_;
  std::string line_;
  bool lineOpen_ = false;     // a line has begun and not yet ended
  bool afterCr_ = false;      // the last byte ended a line with a carriage return
  bool afterTextLf_ = false;  // the last byte was a line feed kept in the line's text
  bool done_ = false;
  std::size_t bytesSeen_ = 0;
};

// The whole of a file's bytes at once.
SettingsText parseSettingsText(std::string_view bytes);

}  // namespace settings
