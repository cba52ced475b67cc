// The one grammar of the command-line actions, on a table of its own: what a
// command line gives an action, what it refuses, and the usage made from the
// table.

#include "shell/command_line_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// Fills the run field of the rows. The tests look only at what Parse and UsageText give back, and
// none of them calls it through the action.
int Ran(const CommandLine&, host::Clock&, const host::Environment&) { return 0; }

// The second field decides whether an option takes a value. --empty has none there, so it stands
// alone, --empty=yes is refused, and the usage prints it without a word after it.
const std::vector<Option> kOptions = {
    {"--colour", "NAME", "the colour"},
    {"--empty", "", "leaves it empty"},
};

// A row's options may name the value in their own words: the usage line of --paint says red|green,
// while the entry for --colour below it still says NAME. --nap and --wake have neither operands
// nor options, which is why they share one usage line.
const std::vector<Action> kActions = {
    {.name = "--paint",
     .operands = "WALL...",
     .fewest = 1,
     .most = 3,
     .options = {{"--colour", "red|green"}, {"--empty"}},
     .help = "paints each WALL in a colour of its own choosing, however long the help gets",
     .run = Ran},
    {.name = "--look", .operands = "WALL", .fewest = 1, .most = 1, .help = "looks", .run = Ran},
    {.name = "--nap", .help = "naps", .run = Ran},
    {.name = "--wake", .help = "wakes", .run = Ran},
};

// An empty action marks a command line that must be refused; the other fields are then not looked
// at. A flag that was given appears in values with an empty string.
struct Given {
  std::vector<std::string> arguments;
  std::string action;
  std::vector<std::string> operands;
  std::vector<std::pair<std::string_view, std::string>> values;
};

TEST(CommandLineGrammar, AnyOrderEitherSpellingAndTheEndOfOptions) {
  // An option that takes a value takes the next argument even if that begins with "--": in
  // "--colour --empty a" the colour is "--empty" and the flag is not set. After "--" the same word
  // is an operand, and a lone "-" is one anywhere.
  const std::vector<Given> cases = {
      {{"--paint", "north", "--colour", "red"}, "--paint", {"north"}, {{"--colour", "red"}}},
      {{"--colour=red", "north", "--paint"}, "--paint", {"north"}, {{"--colour", "red"}}},
      {{"--paint", "--colour", "--empty", "a"}, "--paint", {"a"}, {{"--colour", "--empty"}}},
      {{"--paint", "--colour=", "a"}, "--paint", {"a"}, {{"--colour", ""}}},
      {{"--paint", "--empty", "a", "b"}, "--paint", {"a", "b"}, {{"--empty", ""}}},
      {{"--paint", "--", "--empty", "-", "b"}, "--paint", {"--empty", "-", "b"}, {}},
      {{"--look", "--colour=a=b", "--", "--"}, "", {}, {}},  // not an option of --look
      {{"--nap"}, "--nap", {}, {}},
  };
  for (const Given& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    testing::internal::CaptureStderr();
    const std::optional<Parsed> parsed = Parse(kActions, kOptions, c.arguments);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.action.empty()) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(err, "hrslat: wrong arguments for --look (try hrslat --help)\n");
      continue;
    }
    // Stops the test here, as the checks below would otherwise reach into an empty optional.
    ASSERT_TRUE(parsed) << err;
    EXPECT_EQ(parsed->action->name, c.action);
    EXPECT_EQ(parsed->line.action, c.action);
    EXPECT_EQ(parsed->line.operands, c.operands);
    EXPECT_EQ(parsed->line.values, c.values);
  }
}

TEST(CommandLineGrammar, EachRefusalIsOneLineNamingTheActionWhenThereIsOne) {
  const struct {
    std::vector<std::string> arguments;
    // What stands between "hrslat: " and the hint at --help. The whole of standard error is
    // compared, so a second line would fail the case.
    std::string says;
  } cases[] = {
      {{"--paint"}, "wrong arguments for --paint"},                      // too few operands
      {{"--paint", "a", "b", "c", "d"}, "wrong arguments for --paint"},  // too many
      {{"a", "--colour"}, "wrong arguments"},                            // no action
      {{"--paint", "a", "--colour"}, "wrong arguments for --paint"},     // no value
      {{"--colour", "red", "--colour=red", "--paint", "a"}, "wrong arguments for --paint"},
      {{"--paint", "a", "--empty=yes"}, "wrong arguments for --paint"},  // a flag's value
      {{"--paint=a"}, "wrong arguments for --paint"},                    // an action's value
      {{"--nap", "--colour", "red"}, "wrong arguments for --nap"},       // not its option
      {{"--nap", "--wake"}, "wrong arguments"},                          // two actions
      {{"--nap", "--dream"}, "unknown option --dream"},
      {{"--nap", "--dream=deep"}, "unknown option --dream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse(kActions, kOptions, c.arguments));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hrslat: " + c.says + " (try hrslat --help)\n");
  }
}

// Only a leading "--" counts, at any place: "-x" is left to the program as a plain argument, and
// "--" alone is enough although it names no action.
TEST(CommandLineGrammar, OnlyArgumentsWithAnOptionAreACommandLine) {
  EXPECT_FALSE(IsCommandLine({}));
  EXPECT_FALSE(IsCommandLine({"/home/me/my cards"}));
  EXPECT_FALSE(IsCommandLine({"-x", "a"}));
  EXPECT_TRUE(IsCommandLine({"a", "--nap"}));
  EXPECT_TRUE(IsCommandLine({"--"}));
}

// Made from the table: a new row is a new usage line and a new entry.
TEST(CommandLineGrammar, TheUsageIsMadeFromTheTable) {
  // The help starts in one column, set by the longest entry: 2 spaces, the 15 characters of
  // "--paint WALL..." and 2 more make 19. The first line of its help ends at column 76, and "long"
  // would take it to 81, so it goes to the next line.
  EXPECT_EQ(UsageText(kActions, kOptions, "[DIRECTORY]", "Paints walls, and naps."),
            "Usage: hrslat [DIRECTORY]\n"
            "       hrslat --paint WALL... [--colour red|green] [--empty]\n"
            "       hrslat --look WALL\n"
            "       hrslat --nap | --wake\n"
            "\n"
            "Paints walls, and naps.\n"
            "\n"
            "  --paint WALL...  paints each WALL in a colour of its own choosing, however\n"
            "                   long the help gets\n"
            "  --look WALL      looks\n"
            "  --nap            naps\n"
            "  --wake           wakes\n"
            "  --colour NAME    the colour\n"
            "  --empty          leaves it empty\n"
            "\n"
            "Options go in any order, as --name VALUE or --name=VALUE; -- ends them.\n");
}

TEST(CommandLineGrammar, AUsageLineTooLongGoesOnUnderTheActionsWords) {
  // On one line the --colour option would end at column 80 and --empty at 90. Both are expected on
  // the second line, under WALL.
  const std::vector<Action> wide = {{.name = "--paint",
                                     .operands = "WALL... ROOM...",
                                     .fewest = 2,
                                     .most = 2,
                                     .options = {{"--colour", std::string(31, 'c')}, {"--empty"}},
                                     .help = "paints",
                                     .run = Ran}};
  const std::string usage = UsageText(wide, kOptions, "[DIRECTORY]", "");
  EXPECT_NE(usage.find("\n       hrslat --paint WALL... ROOM...\n"
                       "                      [--colour " +
                       std::string(31, 'c') + "] [--empty]\n"),
            std::string::npos)
      << usage;
}

}  // namespace
}  // namespace shell
