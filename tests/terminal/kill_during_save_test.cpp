// SIGKILL at random points of a save in the real program: the card file and
// the settings are always the whole old or the whole new file, "Old.Cfg" is
// whole or absent, and the next save removes what a killed one left behind.
//
// strace kills the program on entering one exact system call of the save, so
// every kill lands inside it however fast the disk syncs (a save takes a few
// milliseconds, less than tmux takes to pass a key). The points are drawn
// from a recording of one whole save, with a fixed seed that the test prints.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/default_settings.h"
#include "terminal/fixed_date.h"
#include "terminal/system_call_tracer.h"
#include "terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::ReadRecording;
using terminal_testing::RecordedCall;
using terminal_testing::SystemCall;
using terminal_testing::SystemCallTracer;
using terminal_testing::TmuxSession;

constexpr unsigned kSeed = 20240611;
constexpr int kKills = 100;
constexpr int kKilledStatus = 128 + 9;

std::optional<std::string> ReadIfThere(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The program's temporary files: ".NAME.hrslat-" and six letters.
std::set<std::string> Temporaries(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // The card's punch lock stays beside it; a temporary never does.
    if (name.starts_with(".") && name.find(".hrslat-") != std::string::npos &&
        !name.ends_with(".hrslat-lock")) {
      names.insert(name);
    }
  }
  return names;
}

std::set<std::string> Added(const std::set<std::string>& before,
                            const std::set<std::string>& after) {
  std::set<std::string> added;
  for (const std::string& name : after) {
    if (!before.contains(name)) added.insert(name);
  }
  return added;
}

// A card of two weeks with times on every day, its lines ended by `lineEnd`.
// Load takes LF ends and Save writes CR LF, so a card loaded from its LF form
// and saved again changes every line of the file.
std::string CardText(const std::string& employee, const std::string& lineEnd) {
  std::vector<std::string> lines = {employee, "Shop", "19-Jan-90", ""};
  for (int day = 7; day <= 20; ++day)
    lines.back() += (day < 10 ? "0" : "") + std::to_string(day) + "-Jan-90";
  for (int slot = 5; slot <= 136; ++slot) lines.push_back(slot % 9 == 5 ? "08:00" : "");
  for (int day = 1; day <= 14; ++day) lines.push_back(" 0 ");
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// The settings with the daily-overtime option switched, as Configure writes
// them after a press of Space on it: the option's bit is in the flag word
// after the marker (2 bytes), the name (23) and the department (21).
std::string WithOvertimeSwitched(std::string settings) {
  constexpr std::size_t kFlagWord = 46;
  settings.at(kFlagWord) = static_cast<char>(settings.at(kFlagWord) ^ 2);
  return settings;
}

// Polls until the screen differs from `before`.
bool WaitForChange(TmuxSession& session, int window, const std::string& before) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (session.Screen(window) != before) return true;
    ::usleep(10000);
  }
  return false;
}

// The system calls by which a save reads and writes files and directories.
bool IsFileCall(const std::string& name) {
  static const std::set<std::string> kFileCalls = {
      "openat",     "open",      "creat",     "close",      "read",      "write",    "pwrite64",
      "fsync",      "fdatasync", "rename",    "renameat",   "renameat2", "unlink",   "unlinkat",
      "getdents64", "fchmod",    "fstat",     "newfstatat", "stat",      "lstat",    "statx",
      "lseek",      "access",    "faccessat", "faccessat2", "umask",     "readlink", "readlinkat"};
  return kFileCalls.contains(name);
}

bool HasStrace() { return ::access("/usr/bin/strace", X_OK) == 0; }

// How one kind of save is reached: the keys that open it ready to save, and
// the key that saves.
struct SaveFlow {
  std::function<void(TmuxSession&, int)> open;
  std::string saveKey;
  std::string dialogText;  // shown until the save is over
};

class KillDuringSave : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasStrace()) GTEST_SKIP() << "strace is not installed";
    ASSERT_FALSE(terminal_testing::FastClockEnvironment().empty())
        << "libfaketime is not installed";
    std::cout << "kill points drawn with seed " << kSeed << std::endl;
    Write(dir / "HrSlat.Cfg", testing_support::DefaultSettingsBytes());
  }

  int StartAtMenu() {
    // The card's lock file is made by the first save: each run starts
    // without it, so that each makes the same calls as the recorded one.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().ends_with(".hrslat-lock")) fs::remove(entry.path());
    }
    int window =
        session.Start({HRSLAT_BINARY, dir.string()}, terminal_testing::FastClockEnvironment());
    EXPECT_TRUE(session.WaitFor("Current card file", window)) << session.Screen(window);
    return window;
  }

  // A run whose save goes to its end, recorded by strace when `recording` is
  // given.
  void WholeSave(const SaveFlow& flow, const std::optional<fs::path>& recording = std::nullopt) {
    int window = StartAtMenu();
    ASSERT_NO_FATAL_FAILURE(flow.open(session, window));
    {
      std::optional<SystemCallTracer> tracer;
      if (recording) {
        tracer.emplace(session.ProgramPid(window), *recording);
        ASSERT_EQ(tracer->error(), "");
      }
      session.Keys({flow.saveKey}, window);
      ASSERT_TRUE(session.WaitUntilGone(flow.dialogText, window)) << session.Screen(window);
      ASSERT_TRUE(session.WaitFor("Current card file", window)) << session.Screen(window);
      session.Keys({"q"}, window);
      ASSERT_EQ(session.WaitForExit(window), 0) << session.Screen(window);
    }
  }

  // The points of a save to kill at: each of its calls on files from the one
  // after the key's read to the one after the directory's sync, taken from a
  // recording of a whole save. Calls for memory and clocks are left out: how
  // often they come varies from run to run (a sanitizer build maps memory as
  // it goes), so a count of them names no fixed moment of the save.
  std::vector<SystemCall> PointsOfASave(const SaveFlow& flow) {
    const fs::path recording = dir.parent_path() / "save.strace";
    WholeSave(flow, recording);
    std::vector<RecordedCall> calls = ReadRecording(recording);
    std::size_t firstDataSync = 0;
    while (firstDataSync < calls.size() && calls[firstDataSync].call.name != "fdatasync")
      ++firstDataSync;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (i < firstDataSync && calls[i].line.starts_with("read(0,")) begin = i + 1;
      if (calls[i].call.name == "fsync") end = i + 1;
    }
    EXPECT_TRUE(begin > 0 && firstDataSync < calls.size() && end > firstDataSync &&
                end < calls.size())
        << "no whole save in the recording " << recording;
    std::vector<SystemCall> points;
    for (std::size_t i = begin; i <= end && i < calls.size(); ++i) {
      if (IsFileCall(calls[i].call.name)) points.push_back(calls[i].call);
    }
    return points;
  }

  // A run killed at a point drawn from `points`; says where.
  std::string KilledRun(const SaveFlow& flow, const std::vector<SystemCall>& points) {
    const SystemCall& point =
        points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(random)];
    const std::string where =
        "killed on entering " + point.name + " #" + std::to_string(point.invocation);
    int window = StartAtMenu();
    flow.open(session, window);
    {
      SystemCallTracer tracer(session.ProgramPid(window), point);
      EXPECT_EQ(tracer.error(), "") << where;
      session.Keys({flow.saveKey}, window);
      EXPECT_EQ(session.WaitForExit(window), kKilledStatus) << where << "\n"
                                                            << session.Screen(window);
    }
    return where;
  }

  TmuxSession session;
  const fs::path dir = session.dir();
  std::mt19937 random{kSeed};
};

// A card loaded from "week.SAV" and saved to it again under the name Save
// offers. (A name typed in capitals is another file's name now, asked about
// before it replaces this one.)
const SaveFlow kSaveCard{
    [](TmuxSession& session, int window) {
      session.Keys({"l"}, window);
      ASSERT_TRUE(session.WaitFor("Card file name", window)) << session.Screen(window);
      session.Type("week", window);
      session.Keys({"Enter"}, window);
      ASSERT_TRUE(session.WaitFor("week.SAV", window)) << session.Screen(window);
      session.Keys({"s"}, window);
      ASSERT_TRUE(session.WaitFor("Card file name", window)) << session.Screen(window);
    },
    "Enter", "Card file name"};

// Configure with the daily-overtime option switched.
const SaveFlow kSaveSettings{[](TmuxSession& session, int window) {
                               session.Keys({"c"}, window);
                               ASSERT_TRUE(session.WaitFor("Default times for a new card", window))
                                   << session.Screen(window);
                               const std::string before = session.Screen(window);
                               session.Keys({"Tab", "Tab", "Space"}, window);
                               ASSERT_TRUE(WaitForChange(session, window, before)) << before;
                             },
                             "F2", "Default times for a new card"};

TEST_F(KillDuringSave, TheCardFileIsTheWholeOldOrTheWholeNewCard) {
  const fs::path card = dir / "week.SAV";
  Write(card, CardText("Ann Smith", "\n"));
  const std::vector<SystemCall> points = PointsOfASave(kSaveCard);
  ASSERT_EQ(ReadIfThere(card), CardText("Ann Smith", "\r\n"));
  ASSERT_FALSE(points.empty());

  int oldCards = 0;
  int newCards = 0;
  int leavingTemporaries = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    // Each run saves another card than the one before, so that no file left
    // by an earlier run can pass for this one's.
    const std::string employee = kill % 2 == 0 ? "Bob Jones" : "Ann Smith";
    const std::string oldCard = CardText(employee, "\n");
    const std::string newCard = CardText(employee, "\r\n");
    Write(card, oldCard);
    const std::set<std::string> leftBefore = Temporaries(dir);
    const std::string where = KilledRun(kSaveCard, points);

    const std::optional<std::string> saved = ReadIfThere(card);
    ASSERT_TRUE(saved == oldCard || saved == newCard)
        << where << ": neither the old nor the new card";
    const std::set<std::string> left = Temporaries(dir);
    if (saved == newCard) {
      ++newCards;
      EXPECT_TRUE(left.empty()) << where << ": a save that replaced the card left "
                                << *left.begin();
    } else {
      ++oldCards;
      const std::size_t added = Added(leftBefore, left).size();
      EXPECT_LE(added, 1u) << where;
      leavingTemporaries += static_cast<int>(added);
    }
  }
  std::cout << kKills << " kills: " << oldCards << " old cards, " << newCards << " new cards; "
            << leavingTemporaries << " runs left a temporary" << std::endl;
  // The kills fell on both sides of the rename.
  EXPECT_GT(oldCards, 0);
  EXPECT_GT(newCards, 0);

  Write(card, CardText("Ann Smith", "\n"));
  WholeSave(kSaveCard);
  EXPECT_EQ(ReadIfThere(card), CardText("Ann Smith", "\r\n"));
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
}

TEST_F(KillDuringSave, TheSettingsAreTheWholeOldOrTheWholeNewFileAndTheBackupWholeOrAbsent) {
  const fs::path settings = dir / "HrSlat.Cfg";
  const fs::path backup = dir / "Old.Cfg";
  // The recorded save must make the calls of every later one: the backup is
  // already there, as it is for them.
  Write(backup, testing_support::DefaultSettingsBytes());
  const std::vector<SystemCall> points = PointsOfASave(kSaveSettings);
  ASSERT_EQ(ReadIfThere(backup), testing_support::DefaultSettingsBytes());
  ASSERT_FALSE(points.empty());

  int oldFiles = 0;
  int newFiles = 0;
  int leavingTemporaries = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    // Each run switches the option from what the file holds, so the old
    // and new files alternate.
    const std::optional<std::string> oldSettings = ReadIfThere(settings);
    ASSERT_TRUE(oldSettings);
    const std::string newSettings = WithOvertimeSwitched(*oldSettings);
    const std::optional<std::string> backupBefore = ReadIfThere(backup);
    const std::set<std::string> leftBefore = Temporaries(dir);
    const std::string where = KilledRun(kSaveSettings, points);

    const std::optional<std::string> saved = ReadIfThere(settings);
    ASSERT_TRUE(saved == oldSettings || saved == newSettings)
        << where << ": neither old nor new settings";
    const std::optional<std::string> backedUp = ReadIfThere(backup);
    EXPECT_TRUE(!backedUp || backedUp == backupBefore || backedUp == oldSettings)
        << where << ": \"Old.Cfg\" is not a whole file";
    const std::set<std::string> left = Temporaries(dir);
    if (saved == newSettings) {
      ++newFiles;
      EXPECT_EQ(backedUp, oldSettings) << where;
      EXPECT_TRUE(left.empty()) << where << ": a save that replaced the settings left "
                                << *left.begin();
    } else {
      ++oldFiles;
      const std::size_t added = Added(leftBefore, left).size();
      EXPECT_LE(added, 1u) << where;
      leavingTemporaries += static_cast<int>(added);
    }
  }
  std::cout << kKills << " kills: " << oldFiles << " old settings, " << newFiles
            << " new settings; " << leavingTemporaries << " runs left a temporary" << std::endl;
  EXPECT_GT(oldFiles, 0);
  EXPECT_GT(newFiles, 0);

  const std::optional<std::string> last = ReadIfThere(settings);
  ASSERT_TRUE(last);
  WholeSave(kSaveSettings);
  EXPECT_EQ(ReadIfThere(settings), WithOvertimeSwitched(*last));
  EXPECT_EQ(ReadIfThere(backup), last);
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
}

}  // namespace
