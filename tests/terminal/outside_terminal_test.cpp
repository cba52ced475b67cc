// The real binary started without a terminal: no screen is possible, so it
// says why on the console and ends.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
  int status;
  std::string output;
};

// The shell that popen starts applies the redirections from left to right, which decides what
// lands in output: "2>/dev/null" leaves only standard output in the pipe, while "2>&1 >/dev/null"
// first points standard error at the pipe and then drops standard output.
ProgramRun RunWithoutTerminal(const std::string& arguments, const std::string& redirections) {
  std::string command =
      std::string(HRSLAT_BINARY) + " " + arguments + " </dev/null " + redirections;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status, not an exit status, so it is unpacked here; -1 stands for an end
  // without a normal exit, and a test that only expects non-zero accepts it too.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(OutsideTerminal, PrintsExactlyTheEightConsoleLinesAndFails) {
  ProgramRun run = RunWithoutTerminal("/tmp", "2>/dev/null");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.output,
            "This program requires DESQview version 2.01 or greater\r\n \r\n"
            "Use of this program outside of DESQview constitutes a severe\r\n"
            " violation of the DESQview API.\r\n \r\n (It won't run, either)\r\n \r\n"
            "We now return you to your DOS session...\r\n");
}

TEST(OutsideTerminal, StandardErrorSaysInOneLineThatATerminalIsNeeded) {
  ProgramRun run = RunWithoutTerminal("/tmp", "2>&1 >/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "hrslat: standard input is not a terminal\n");
}

TEST(OutsideTerminal, TwoWordsGiveTheReportOnStandardErrorAndFail) {
  ProgramRun run = RunWithoutTerminal("/tmp other", "2>&1 >/dev/null");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("Error in:   Too many Parameters passed to program!!  Please edit PIF"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Error  #: 99  Line # 0"), std::string::npos) << run.output;
  // The leading newline in the search text holds the message to the start of a line, after earlier
  // output.
  EXPECT_NE(run.output.find("\nhrslat: 2 arguments given, one is expected"), std::string::npos)
      << run.output;
}

}  // namespace
