#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cardfile/card_layout.h"
#include "core/version.h"
#include "print/sample_cards.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The option run in a fresh directory, with what it wrote on each stream.
class CommandLine : public testing::Test {
 protected:
  CommandLine() : previous_(fs::current_path()) { fs::current_path(dir.path()); }
  ~CommandLine() override { fs::current_path(previous_); }

  std::optional<int> Run(const std::vector<std::string>& arguments) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::optional<int> status = shell::RunCommandLineOption(arguments);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  void SaveCard(const std::string& name) {
    dir.Write(name, cardfile::EncodeCard("No Name?" + std::string(15, ' '),
                                         "No Department!" + std::string(7, ' '),
                                         testing_support::CalculatedCard()));
  }

  testing_support::TempDir dir;
  std::string out;
  std::string err;

 private:
  fs::path previous_;
};

TEST_F(CommandLine, AnArgumentThatIsNoOptionStartsTheProgram) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"/home/me/my cards"}, {"-x"}, {"a", "b"}}) {
    EXPECT_FALSE(Run(arguments)) << (arguments.empty() ? "" : arguments[0]);
  }
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out, std::string("HourSlate ") + core::kVersionText + "\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.find("Usage: hrslat DIRECTORY"), std::string::npos) << out;
  EXPECT_NE(out.find("--export CARD OUT"), std::string::npos) << out;
  EXPECT_EQ(err, "");
}

TEST_F(CommandLine, AnUnknownOrMisusedOptionIsAnErrorOnStandardError) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--frobnicate"}, {"--export", "week12.SAV"}, {"--help", "me"}}) {
    EXPECT_EQ(Run(arguments), 2) << arguments[0];
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("hrslat: ", 0), 0u) << err;
  }
}

TEST_F(CommandLine, ExportWritesCsvAndJsonOfACardFile) {
  SaveCard("week12.SAV");
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.csv"}), 0) << err;
  EXPECT_EQ(dir.Read("week12.csv"),
            ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/export/golden/calculated_card.csv"));
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.json"}), 0) << err;
  EXPECT_EQ(dir.Read("week12.json"),
            ReadFile(fs::path(HRSLAT_SOURCE_DIR) / "tests/export/golden/calculated_card.json"));
  EXPECT_EQ(std::system("python3 -m json.tool week12.json > /dev/null"), 0);
}

TEST_F(CommandLine, ExportWritesThePrintedPageAsAPdf) {
  if (std::system("command -v pdftotext > /dev/null") != 0) {
    GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
  }
  SaveCard("week12.SAV");
  // A name without a dot becomes a PDF.
  ASSERT_EQ(Run({"--export", "week12.SAV", "week12"}), 0) << err;
  ASSERT_TRUE(dir.Has("week12.pdf"));
  ASSERT_EQ(std::system("pdftotext -layout week12.pdf week12.txt"), 0);
  const std::string text = dir.Read("week12.txt");
  for (const std::string& expected :
       {std::string("HOURSLATE FOR NO NAME?"), std::string("Name: No Name?"),
        std::string("Date: 19-Jan-90"), std::string("Employee"), std::string("Signature:"),
        std::string("DESQview Hourslate (ver ") + core::kVersionText + ")"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(CommandLine, ADamagedOrMissingCardIsOneLineAndStatusOne) {
  dir.Write("broken.SAV", "not a card\r\n");
  for (const char* card : {"broken.SAV", "missing.SAV"}) {
    EXPECT_EQ(Run({"--export", card, "out.csv"}), 1) << card;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(card), std::string::npos) << err;
    EXPECT_FALSE(dir.Has("out.csv"));
  }
}

TEST_F(CommandLine, AnOutputOfAnotherKindIsRefusedBeforeAnythingIsRead) {
  SaveCard("week12.SAV");
  EXPECT_EQ(Run({"--export", "week12.SAV", "week12.txt"}), 2);
  EXPECT_NE(err.find(".pdf, .csv or .json"), std::string::npos) << err;
  EXPECT_FALSE(dir.Has("week12.txt"));
}

}  // namespace
