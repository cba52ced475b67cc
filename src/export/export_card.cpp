#include "export/export_card.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_name_field.h"
#include "core/left_undone.h"
#include "core/locations.h"
#include "core/message_window.h"
#include "export/card_outlet.h"
#include "export/export_target.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/paper_size.h"
#include "timecard/empty_card.h"

namespace card_export {

namespace {

constexpr int kNameField = 1;
constexpr int kExtensionsField = 10;

// The files of the formats Export writes.
std::vector<std::string> ExportFiles() {
  std::vector<std::string_view> extensions;
  for (const ExportFormat& format : ExportFormats()) extensions.push_back(format.extension);
  return host::dos_files::FilesNewestFirst(extensions);
}

// The name typed into the panel, made an export name, or the file picked
// from the list; "" when left empty.
std::string AskForName(host::Host& host, const core::PanelWindow& panel) {
  const std::vector<std::string> listed = core::ShowFileList(host, panel.window, ExportFiles());
  // The table of formats names them: the panel holds no list of its own.
  host.WriteField(panel.window, kExtensionsField,
                  "ending in " + ListFormats(FormatText::kExtension, ListStyle::kSentence));
  host.ClearField(panel.window, kNameField);
  host.SetCurrentField(panel.window, kNameField);
  host.RedrawWindow(panel.window);
  const core::FileReply reply = core::ReadFileReply(host, panel, kNameField, listed);
  return reply.picked ? reply.text : ExportFileName(reply.text);
}

// `fileName` is the typed name as a file has it; one that differs from the
// typed name in case only is named in the question.
bool MayReplace(core::Context& context, const std::string& typed, const std::string& fileName) {
  if (!host::dos_files::Exists(fileName)) return true;
  return core::AskMessageLines(
      context, {fileName == typed ? " The file already exists:"
                                  : " A file of that name in other letters exists:",
                " " + fileName, "", " Press <ENTER> to replace it, <ESC> for another name."});
}

}  // namespace

void ExportCard(core::Context& context, const core::PanelWindow& panel,
                const config::Settings& settings, const timecard::Sheet& sheet) {
  context.run.errorContext = "Export";
  if (timecard::RefuseEmptyCard(context, sheet)) return;
  for (;;) {
    const std::string typed = AskForName(context.host, panel);
    if (typed.empty()) return;
    const ExportFormat* format = FormatOf(typed);
    if (!format) {
      core::ShowMessageLines(
          context, {" Export writes " + ListFormats(FormatText::kExtension, ListStyle::kSentence) +
                        " files, not",
                    " " + typed, "", " Press <ESC> or click to continue."});
      continue;
    }
    // A name that cannot take the export is refused before the user is asked.
    if (core::Guarded(context.trap, core::location::kExportWrite, [&] {
          host::dos_files::CheckReplaceable(typed);
        }) != core::StepOutcome::kDone) {
      return;
    }
    const std::string fileName = host::dos_files::ExistingSpelling(typed);
    if (const ExportTarget target = ExportTargetOf(host::dos_files::ToUnixPath(fileName));
        target != ExportTarget::kFree) {
      core::ShowMessageLines(
          context, {" Export never replaces " + std::string(RefusedTargetText(target)) + ":",
                    " " + fileName, "", " Press <ESC> or click to continue."});
      continue;
    }
    if (!MayReplace(context, typed, fileName)) continue;
    // Only a page looks for its paper; what the look passed over is said
    // with the confirmation.
    const host::PaperChoice paper =
        OnPaper(*format) ? host::PreferredPaper(context.environment) : host::PaperChoice{};
    // Made whole first and written whole or not at all: a failure leaves no
    // half-written file, and the card stays in memory.
    host::dos_files::Replaced replaced;
    if (core::Guarded(context.trap, core::location::kExportWrite, [&] {
          replaced = host::dos_files::ReplaceFile(
              fileName, ExportBytes(*format, settings.employeeName, settings.department, sheet,
                                    context.clock.Now(), paper.size));
        }) == core::StepOutcome::kDone) {
      std::vector<std::string> told = {" Written: " + fileName + ", " +
                                       WrittenAs(*format, paper.size) + "."};
      for (const std::string& unknown : paper.unknownNames) {
        told.push_back(" " + host::cp437::WithUtf8Shown(unknown) + ".");
      }
      if (!core::TellLeftUndone(context, told, replaced)) {
        told.insert(told.end(), {"", " Press <ESC> or click to continue."});
        core::ShowMessageLines(context, told);
      }
    }
    return;
  }
}

}  // namespace card_export
