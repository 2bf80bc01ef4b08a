// Every picture of a long run of games, folded into one number: any change to what a frame draws,
// however small or rare, changes it. The run is fixed (seed, presses chosen by a fixed generator),
// so the number only changes when the pictures do; a change that is meant must update it and say
// why in its commit.
//
// On a difference the test names the first frame that differs and writes its pictures into a
// folder it names. To find the frame it keeps a 16-bit hash of every frame's picture
// (whole_game_frames.bin, two bytes a frame, low byte first): a hash that differs proves the
// picture differs, and an earlier frame that differs goes unseen only when its hashes collide
// (odds of 1 in 65,536). The expected picture itself is kept nowhere, since 30,000 pictures do
// not fit in a source tree: the test program of a build that passes draws it when
// ZOOMRATH_WHOLE_GAME_REFERENCE names that program (tools/whole-game-pictures.sh builds one). The
// folder also gets the frame before (the last one as expected) and the run's own hash list, which
// replaces the stored one when the change is meant.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/png.h"
#include "play_fixture.h"

namespace {

constexpr std::uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t fnvPrime = 0x100000001b3ull;
constexpr int frameCount = 30000;
const char* const storedHashes = ZOOMRATH_SOURCE_DIR "/tests/play/whole_game_frames.bin";
// Set in the reference program's environment: "FRAME PATH" asks it for that frame's picture.
const char* const pictureRequest = "ZOOMRATH_WHOLE_GAME_PICTURE";
const char* const referenceProgram = "ZOOMRATH_WHOLE_GAME_REFERENCE";

// FNV-1a taken a word of eight pixels at a time, which is enough to tell pictures apart and
// keeps the run short.
std::uint64_t fold(std::uint64_t hash, std::uint64_t word) {
  return (hash ^ word) * fnvPrime;
}

// One frame's picture (the shown page and the sky's colour), folded both into the run's hash and
// into a hash of its own.
struct Hashes {
  std::uint64_t run = fnvOffset;
  std::uint64_t frame = fnvOffset;

  void add(std::uint64_t word) {
    run = fold(run, word);
    frame = fold(frame, word);
  }
};

std::uint16_t frameHash(const pc::Page& page, pc::Rgb sky, Hashes& hashes) {
  hashes.frame = fnvOffset;
  for (std::size_t i = 0; i < page.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, page.data() + i, sizeof word);
    hashes.add(word);
  }
  hashes.add(std::uint64_t{sky.r} << 16 | std::uint64_t{sky.g} << 8 | sky.b);
  const std::uint64_t h = hashes.frame;
  return static_cast<std::uint16_t>(h ^ h >> 16 ^ h >> 32 ^ h >> 48);
}

struct Where {
  int game;
  int frameOfGame;
};

// 30,000 frames over several games: shots, jumps, bursts both ways and changes of speed, and now
// and then Escape so that fresh games start with the generators where the last game left them.
// The pause key is never pressed: it would wait for a press that never comes. `eachFrame` sees
// every frame's number (from 1), its place in its game and the fixture after it.
int playLongRun(
    const std::function<void(int, Where, const play_testing::PlayFixture&)>& eachFrame) {
  play_testing::PlayFixture f;
  f.pc.random.reseed(43200.0f);
  play::startGame(f.game, f.run.hillGenerator, f.pc);
  std::mt19937 presses(1987);
  const int keys[] = {32, 200, 205, 203, 43, 45};
  Where where{1, 0};
  for (int frame = 1; frame <= frameCount; ++frame) {
    const std::uint32_t roll = presses();
    if (roll % 4000 == 0) {
      f.press(27);
    } else if (roll % 7 == 0) {
      f.press(keys[(roll / 7) % 6]);
    }
    const bool ended = f.runFrame();
    ++where.frameOfGame;
    eachFrame(frame, where, f);
    if (ended) {
      f.pc.keyboard.buffer().clear();
      ++f.run.gamesStarted;
      play::startGame(f.game, f.run.hillGenerator, f.pc);
      ++where.game;
      where.frameOfGame = 0;
    }
  }
  return where.game;
}

bool writePicture(const play_testing::PlayFixture& f, const std::filesystem::path& path) {
  return host::writePng(path.string(), pc::pageWidth, pc::pageHeight,
                        host::shownPicture(f.pc.screen.page(1), f.pc.screen.palette()));
}

std::vector<std::uint16_t> readHashes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::uint16_t> hashes;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    hashes.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  return hashes;
}

void writeHashes(const std::filesystem::path& path, const std::vector<std::uint16_t>& hashes) {
  std::ofstream out(path, std::ios::binary);
  for (const std::uint16_t h : hashes) {
    out.put(static_cast<char>(h & 0xff));
    out.put(static_cast<char>(h >> 8));
  }
}

void setEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Asks the reference program for frame `frame`'s picture at `path`; what went wrong, if anything.
std::string pictureFromReference(const std::string& program, int frame,
                                 const std::filesystem::path& path) {
  setEnvironment(pictureRequest, std::to_string(frame) + " " + path.string());
  const std::string command = "\"" + program +
                              "\" --gtest_filter=WholeGame.PicturesOfALongRunAreUnchanged"
                              " >" +
                              (path.string() + ".log") + " 2>&1";
  const int status = std::system(command.c_str());
  setEnvironment(pictureRequest, "");
  if (status != 0 || !std::filesystem::exists(path)) {
    std::filesystem::remove(path);
    return "the reference program did not pass, so it gives no expected picture; see " +
           path.string() + ".log";
  }
  return {};
}

// The folder of a failure's pictures: made afresh in the test's working folder.
std::filesystem::path failureFolder() {
  const std::filesystem::path folder = std::filesystem::absolute("whole_game_pictures");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string pictureName(int frame, const char* role) {
  return "frame-" + std::to_string(frame) + "-" + role + ".png";
}

// What the failure report says of the pictures: the first differing frame and the files.
std::string explainDifference(const std::vector<std::uint16_t>& hashes,
                              const std::vector<std::uint16_t>& stored) {
  const std::filesystem::path folder = failureFolder();
  writeHashes(folder / "whole_game_frames.bin", hashes);
  std::ostringstream report;
  if (stored.size() != hashes.size()) {
    report << storedHashes << " holds " << stored.size() << " frame hashes, not " << hashes.size()
           << "; the run's own are in " << (folder / "whole_game_frames.bin").string();
    return report.str();
  }
  int first = 0;
  for (std::size_t i = 0; i < hashes.size() && first == 0; ++i) {
    if (hashes[i] != stored[i]) first = static_cast<int>(i) + 1;
  }
  if (first == 0) {
    report << "every frame's 16-bit hash is as stored: a frame differs whose hashes collide";
    return report.str();
  }
  Where at{};
  bool written = true;
  playLongRun([&](int frame, Where where, const play_testing::PlayFixture& f) {
    if (frame == first - 1)
      written = writePicture(f, folder / pictureName(frame, "as-expected")) && written;
    if (frame == first) {
      at = where;
      written = writePicture(f, folder / pictureName(frame, "actual")) && written;
    }
  });
  report << "frame " << first << " of " << frameCount << " (game " << at.game << ", its frame "
         << at.frameOfGame << ") is the first whose picture differs; in " << folder.string() << ": "
         << pictureName(first, "actual");
  if (first > 1) report << ", " << pictureName(first - 1, "as-expected") << " (the frame before)";
  if (!written) report << " (some could not be written)";
  const char* reference = std::getenv(referenceProgram);
  if (reference != nullptr && *reference != '\0') {
    const std::filesystem::path expected = folder / pictureName(first, "expected");
    const std::string trouble = pictureFromReference(reference, first, expected);
    report << (trouble.empty() ? ", " + pictureName(first, "expected") + " (from " + reference + ")"
                               : "; " + trouble);
  } else {
    report << "; for the expected picture, run tools/whole-game-pictures.sh (or set "
           << referenceProgram << " to the test program of a build that passes)";
  }
  report << "; whole_game_frames.bin, the run's frame hashes, replaces " << storedHashes
         << " when the change is meant";
  return report.str();
}

struct PictureRequest {
  int frame = 0;
  std::string path;
};

// What a run as a reference is asked for ("FRAME PATH"), if it is one.
std::optional<PictureRequest> pictureRequested() {
  const char* text = std::getenv(pictureRequest);
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::istringstream words(text);
  PictureRequest request;
  words >> request.frame;
  std::getline(words >> std::ws, request.path);
  return request;
}

constexpr std::uint64_t expectedRunHash = 0x70b77bb292a6fd19ull;

TEST(WholeGame, PicturesOfALongRunAreUnchanged) {
  const std::optional<PictureRequest> request = pictureRequested();
  Hashes hashes;
  std::vector<std::uint16_t> frameHashes;
  const int games = playLongRun([&](int frame, Where, const play_testing::PlayFixture& f) {
    frameHashes.push_back(frameHash(f.pc.screen.page(1), f.pc.screen.palette()[0], hashes));
    if (request && frame == request->frame) {
      EXPECT_TRUE(writePicture(f, request->path)) << request->path;
    }
  });
  EXPECT_GE(games, 4);
  if (request) {
    // The picture it gave is the expected one only if every picture of its run is.
    EXPECT_EQ(hashes.run, expectedRunHash) << "this program's pictures are not its stored ones";
    return;
  }
  const std::vector<std::uint16_t> stored = readHashes(storedHashes);
  if (hashes.run != expectedRunHash) {
    ADD_FAILURE() << std::hex << "0x" << hashes.run << std::dec << " over " << games
                  << " games: " << explainDifference(frameHashes, stored);
  } else if (frameHashes != stored) {
    // Else the next difference would be looked for in the wrong list.
    const std::filesystem::path list = failureFolder() / "whole_game_frames.bin";
    writeHashes(list, frameHashes);
    ADD_FAILURE() << "the pictures are unchanged but " << storedHashes
                  << " does not hold their hashes; the run's own are in " << list.string();
  }
}

}  // namespace
