#pragma once
// The command-line actions that write card files, run as a user runs them:
// in a fresh directory, with settings of a name, a department and New's
// default times named, on a fixed clock, apart from any real copy's locks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "core/card_date.h"
#include "host/environment.h"
#include "shell/command_line.h"
#include "support/refusal_line.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

namespace shell_test {

namespace fs = std::filesystem;

inline const std::string kName = "Ann Smith" + std::string(14, ' ');
inline const std::string kDepartment = "Accounts" + std::string(13, ' ');

// The period of Friday 18 December 2026: Sunday the 6th to Saturday the 19th.
inline constexpr core::CalendarDate kFriday{2026, 12, 18};

class CardWritingActions : public testing::Test {
 protected:
  CardWritingActions() : previous_(fs::current_path()) {
    fs::current_path(dir.path());
    // The locks of running copies live here, apart from any real copy's.
    environment.runtimeDir = runtimeDir.Text();
    // Settings of a name, a department and the default times of New.
    config::WriteDefaultSettings(settingsDir.Text() + "/");
    config::Settings settings = config::ReadStoredSettings(settingsDir.Text() + "/");
    settings.employeeName = kName;
    settings.department = kDepartment;
    settingsDir.Write(config::kSettingsFileName, config::EncodeSettings(settings));
  }
  ~CardWritingActions() override { fs::current_path(previous_); }

  // Run with the settings named, so that standard error holds only what the
  // action says.
  std::optional<int> Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--settings", settingsDir.Text()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments, clock, environment);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  void Save(const std::string& name, const timecard::Sheet& card) const {
    dir.Write(name, cardfile::EncodeCard(kName, kDepartment, card));
  }
  std::optional<cardfile::Card> Saved(const std::string& name) const {
    return cardfile::DecodeCard(dir.Read(name));
  }
  void ExpectOneLineOfRefusal(const std::string& part) const {
    testing_support::ExpectOneLineOfRefusal(out, err, part);
  }

  testing_support::TempDir dir;
  testing_support::TempDir runtimeDir;
  testing_support::TempDir settingsDir;
  testing_support::TestClock clock;
  host::Environment environment;
  std::string out;
  std::string err;

 private:
  fs::path previous_;
};

}  // namespace shell_test
