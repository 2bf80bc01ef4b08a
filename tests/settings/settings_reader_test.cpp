#include "settings/settings_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "settings/key_names.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

using namespace std::string_literals;

struct NumberCase {
  std::string line;
  int expected;
};

TEST(SettingsReader, NumberOfLineFollowsTheNumberRules) {
  const std::vector<NumberCase> cases = {
      {" 7 ", 7},
      {"7X", 7},
      {"XYZ", 0},
      {"", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"-0.5", 0},
      {".5", 0},
      {"1.5", 2},
      {"4.5000001", 5},
      {"2.5D0", 2},
      {"1E2", 100},
      {"1e2", 100},
      {"1D2", 100},
      {"1d+2", 100},
      {"25E-1", 2},
      {"1E2X", 100},
      {"1.5E", 2},
      {"0.0000000001E10", 1},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&o17", 15},
      {"&O8", 0},
      {"&", 0},
      {"&X1", 0},
      {"-&H1", 0},
      {"&HFFFFFF", 32767},
      {"+8", 8},
      {"-3", -3},
      {"\t-\t4", -4},
      {"1 2 3", 123},
      {"7\n", 7},
      {"00012", 12},
      {"1.2.3", 1},
      {"\x80\xff", 0},
      {"99999", 32767},
      {"-99999", -32768},
      {"32767.5", 32767},
      {"-32768.5", -32768},
      {"1E99999", 32767},
      {"-1E99999", -32768},
      {"1E-99999", 0},
      {std::string(300, '9'), 32767},
      {std::string(299, ' ') + "5", 5},
      {"0." + std::string(300, '0') + "1E301", 1},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(settings::numberOfLine(c.line), c.expected) << "line \"" << c.line << "\"";
  }
}

struct FileCase {
  const char* name;
  std::string bytes;
  std::vector<int> values;  // slots 1.. as read; empty when the first line meets the end
};

const std::vector<FileCase>& fileCases() {
  static const std::vector<FileCase> cases = {
      {"defaults",
       "32\r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n3\r\n1\r\n",
       {32, 200, 43, 45, 205, 203, 80, 3, 1}},
      {"ninth line without a line end",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9",
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"empty tenth line",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"tenth line",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n1\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
      {"lines after the tenth",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n1\r\n11\r\n12\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
      {"three lines", "32\r\n200\r\n43\r\n", {32, 200, 43}},
      {"lone line feed stays in the line", "7\n8\r\n9\r\n", {78, 9}},
      {"carriage return after a lone line feed", "7\n\r8\r\n", {78}},
      {"carriage returns alone", "7\r\r8", {7, 0, 8}},
      {"only a line end", "\r\n", {0}},
      {"zero bytes dropped",
       "1\0"s
       "2\r\0\n"s
       "3",
       {12, 3}},
      {"byte 26 after a line",
       "5\r\n\x1a"
       "6\r\n",
       {5}},
      {"byte 26 inside a line",
       "5\x1a"
       "6\r\n",
       {5}},
      {"empty", "", {}},
      {"byte 26 first",
       "\x1a"
       "1\r\n",
       {}},
      {"zero bytes only", "\0\0"s, {}},
  };
  return cases;
}

void expectRead(const settings::SettingsText& text, const FileCase& c, const char* how) {
  ASSERT_EQ(text.lineCount, static_cast<int>(c.values.size())) << c.name << " " << how;
  for (std::size_t k = 0; k < c.values.size(); ++k) {
    EXPECT_EQ(text.values[k + 1], c.values[k]) << c.name << " " << how << ", slot " << k + 1;
  }
}

// Whole, and byte by byte: a line end split across two reads must not change anything.
TEST(SettingsReader, SplitsLinesByTheLineRules) {
  for (const FileCase& c : fileCases()) {
    expectRead(settings::parseSettingsText(c.bytes), c, "whole");
    settings::SettingsReader reader;
    for (char b : c.bytes) reader.feed(std::string_view(&b, 1));
    expectRead(reader.finish(), c, "byte by byte");
  }
}

// The bytes after the bound are as if the file ended there: reading an endless file ends.
TEST(SettingsReader, StopsAtTheBoundAsAtTheEndOfTheFile) {
  constexpr std::size_t bound = settings::SettingsReader::maxFileBytes;
  const std::string zeros(1 << 16, '\0');
  struct Case {
    const char* name;
    std::string before;  // then NUL bytes up to the bound, then "7\r\n"
    int lineCount;
    std::int16_t first;
  };
  for (const Case& c : {Case{"only NUL bytes", "", 0, 0}, Case{"an open line", "12", 1, 12},
                        Case{"one whole line", "5\r\n", 1, 5}}) {
    settings::SettingsReader reader;
    reader.feed(c.before);
    std::size_t fed = c.before.size();
    while (!reader.done()) {
      ASSERT_LE(fed, bound) << c.name << ": the reader must stop at the bound";
      reader.feed(zeros);
      fed += zeros.size();
    }
    reader.feed("7\r\n");
    const settings::SettingsText text = reader.finish();
    EXPECT_EQ(text.lineCount, c.lineCount) << c.name;
    EXPECT_EQ(text.values[1], c.first) << c.name;
  }
}

struct Started {
  testing_support::TestProgram t;
  Started() { settings::initSettings(t.program.settings, t.program); }
};

TEST(SettingsFile, ShortFileLeavesTheRestAtZero) {
  testing_support::InFolder folder{"settings", false};
  testing_support::writeFile("bike.ini", "32\r\n200\r\n43\r\n");
  Started s;
  const auto& table = s.t.program.settings.settingsTable;
  EXPECT_EQ(table[3], 43);
  for (int k = 4; k <= 10; ++k) EXPECT_EQ(table[k], 0) << "slot " << k;
  EXPECT_EQ(s.t.program.settings.stepPerFrame, 22);  // level 0, "Speed Demon"
}

TEST(SettingsFile, SpeedLevelOutOfRangeLeavesStepAtZero) {
  for (const char* level : {"6", "-1", "300"}) {
    testing_support::InFolder folder{"settings", false};
    testing_support::writeFile("bike.ini",
                               "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"s + level + "\r\n1\r\n");
    Started s;
    EXPECT_EQ(s.t.program.settings.stepPerFrame, 0) << "level " << level;
  }
}

TEST(SettingsFile, RepositoryDefaultLoadsAsTheDefaults) {
  testing_support::InFolder folder{"settings", false};
  const std::string bytes = testing_support::readFile(ZOOMRATH_SOURCE_DIR "/data/bike.ini");
  ASSERT_EQ(bytes.size(), 37u);
  testing_support::writeFile("bike.ini", bytes);
  Started s;
  testing_support::TestProgram fresh;
  settings::loadDefaultSettings(fresh.program.settings.settingsTable);
  EXPECT_EQ(s.t.program.settings.settingsTable.slot, fresh.program.settings.settingsTable.slot);
  EXPECT_EQ(s.t.program.settings.stepPerFrame, 9);
}

// The report goes to standard output; the death test only sees standard error.
void initSettingsReportingOnStderr(shell::Program& program) {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  settings::initSettings(program.settings, program);
}

// The report stays the game's; beneath it the host names the file, whole, and what is wrong.
TEST(SettingsFileDeathTest, MissingOrEmptyFileEndsTheProgram) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    const char* message;
    const char* said;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "File not found", "is missing"},
      {"empty", "", "Input past end of file", "holds no settings"},
      {"byte 26 first",
       "\x1a"
       "32\r\n",
       "Input past end of file", "holds no settings"},
      {"a folder in its place", "folder", "Path/File access error", "is a folder, not a file"},
#ifndef _WIN32
      {"link to an endless file of NUL bytes", "/dev/zero", "Input past end of file",
       "holds no settings"},
#endif
  };
  for (const Case& c : cases) {
    testing_support::InFolder folder{"settings", false};
    if (c.bytes == "/dev/zero") {
      std::filesystem::create_symlink("/dev/zero", "bike.ini");
    } else if (c.bytes == "folder") {
      std::filesystem::create_directory("bike.ini");
    } else if (c.bytes) {
      testing_support::writeFile("bike.ini", *c.bytes);
    }
    const std::string file = sys::currentFolder() + sys::pathSeparator + "bike.ini";
    testing_support::TestProgram t;
    {
      EXPECT_EXIT(initSettingsReportingOnStderr(t.program), ::testing::ExitedWithCode(1),
                  testing_support::fatalReportOf(
                      c.message, "zoomrath: The settings file " + file + " " + c.said))
          << c.name;
    }
    EXPECT_FALSE(t.program.pc.screen.inGraphicsMode());
    if (!c.bytes) {
      EXPECT_FALSE(std::filesystem::exists("bike.ini")) << "no file is created";
    }
  }
}

}  // namespace
