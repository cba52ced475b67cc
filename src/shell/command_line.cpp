#include "shell/command_line.h"

#include <optional>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/version.h"
#include "export/card_outlet.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace shell {

namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

constexpr const char* kUsage =
    "Usage: hrslat DIRECTORY\n"
    "       hrslat --export CARD OUT.pdf|OUT.csv|OUT.json\n"
    "       hrslat --punch in|lunch-out|lunch-in|out CARD [--settings DIR]\n"
    "       hrslat --report [--format text|csv|json] [--year YYYY] [--settings DIR]\n"
    "                       DIR|CARD...\n"
    "       hrslat --help | --version\n"
    "\n"
    "Keeps one employee's two-week time card in a terminal. DIRECTORY holds the\n"
    "settings file HrSlat.Cfg and, if you want screens of your own, hrslat.pdt.\n"
    "\n"
    "  --export CARD OUT  writes the card file CARD as the printed page (.pdf) or\n"
    "                     as data (.csv, .json); no terminal or settings needed\n"
    "  --punch KIND CARD  stamps the time now into today's field of the card file\n"
    "                     and saves it calculated\n"
    "  --report PATH...   the periods of card files and directories, with each\n"
    "                     year's sums\n"
    "  --help             shows this text\n"
    "  --version          shows the version\n"
    "\n"
    "See hrslat(1) for the keys of each screen and the files.\n";

int Complain(const std::string& line, int status) {
  host::dos_files::WriteStandardError("hrslat: " + line + "\n");
  return status;
}

// The failure in words; file failures carry the name, others (the PDF
// library missing) a detail worth showing.
std::string Reason(const host::Failure& failure, const std::string& name) {
  const std::string text = host::StandardText(failure.code());
  const std::string detail = failure.what();
  if (detail == name || detail == text) return text;
  return text.empty() ? detail : text + " (" + detail + ")";
}

int Export(const std::string& cardName, const std::string& typedOut) {
  const std::string outName = card_export::ExportFileName(typedOut);
  const std::optional<card_export::Format> format = card_export::FormatOf(outName);
  if (!format) {
    return Complain(outName + ": the name must end in .pdf, .csv or .json", kMisused);
  }
  std::string bytes;
  try {
    bytes = host::dos_files::ReadFileNamedExactly(cardName, cardfile::kCardFileLimit);
  } catch (const host::Failure& failure) {
    return Complain(cardName + ": cannot be read: " + Reason(failure, cardName), kFailed);
  }
  std::optional<cardfile::Card> card = cardfile::DecodeCard(bytes);
  if (!card) return Complain(cardName + ": not a valid card file", kFailed);
  config::Settings settings;
  timecard::Sheet sheet;
  cardfile::TakeCard(*card, sheet, settings);
  try {
    host::dos_files::ReplaceFile(outName, card_export::ExportBytes(*format, settings.employeeName,
                                                                   settings.department, sheet));
  } catch (const host::Failure& failure) {
    return Complain(outName + ": cannot be written: " + Reason(failure, outName), kFailed);
  }
  return 0;
}

}  // namespace

std::optional<int> RunCommandLineOption(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].rfind("--", 0) != 0) return std::nullopt;
  const std::string& option = arguments[0];
  if (option == "--help" && arguments.size() == 1) {
    host::dos_files::WriteConsole(kUsage);
    return 0;
  }
  if (option == "--version" && arguments.size() == 1) {
    host::dos_files::WriteConsole(std::string("HourSlate ") + core::kVersionText + "\n");
    return 0;
  }
  if (option == "--export" && arguments.size() == 3) return Export(arguments[1], arguments[2]);
  if (option == "--export" || option == "--help" || option == "--version") {
    return Complain("wrong arguments for " + option + " (try hrslat --help)", kMisused);
  }
  return Complain("unknown option " + option + " (try hrslat --help)", kMisused);
}

}  // namespace shell
