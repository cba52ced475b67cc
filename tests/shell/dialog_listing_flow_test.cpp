// A directory listing that fails in the Save or Export dialog (EIO here;
// EMFILE and ENOMEM alike) once ended the program through the report of an
// unexpected error. It is a failed Save or Export: the message, back to the
// menu, the card and the old file as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cardfile/card_file.h"
#include "cardfile/card_layout.h"
#include "core/locations.h"
#include "export/export_card.h"
#include "print/sample_cards.h"
#include "support/injected_fault.h"
#include "support/program_context.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

struct Door {
  const char* what;
  int location;  // the menu entry's
  const char* file;
  const char* notDone;
  std::function<void(core::Context&, const core::PanelWindow&, config::Settings&, timecard::Sheet&)>
      run;
};

TEST(DialogListingFlow, AListingThatFailsAnywhereInTheDialogIsAFailedSaveOrExport) {
  const std::vector<Door> doors{
      {"Save", core::location::kSave, "week.SAV", " The card was not saved to",
       [](core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
          timecard::Sheet& sheet) { cardfile::SaveSheet(context, panel, settings, sheet); }},
      {"Export", core::location::kExport, "week.csv", " The card was not exported to",
       [](core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
          timecard::Sheet& sheet) { card_export::ExportCard(context, panel, settings, sheet); }},
  };
  const std::string old = "the old file";
  for (const Door& door : doors) {
    int struck = 0;
    for (int passing = 0;; ++passing) {
      SCOPED_TRACE(std::string(door.what) + ", listing call " + std::to_string(passing + 1));
      testing_support::TempDir dir;
      dir.Write(door.file, old);
      const std::string name = dir.Text() + "/" + door.file;
      testing_support::ProgramContext program;
      host::TestHost& host = program.host;
      core::PanelWindow panel;
      host.ApplyPanel(host.NewPanel(), host.NewWindow(door.what, 1, 7), "Filename", panel.window,
                      panel.keyboard);
      config::Settings settings;
      settings.currentFile = name;
      timecard::Sheet sheet = testing_support::CalculatedCard();
      sheet.MarkChanged();
      host.Script(host::ScriptedReply(name));
      host.ScriptPopup(13);  // Export's question: replace the file
      testing_support::InjectedFault fault(testing_support::Fault::kReadDirectory, passing);
      try {
        core::Guarded(program.trap, door.location,
                      [&] { door.run(program.context, panel, settings, sheet); });
      } catch (const host::ProgramEnd& end) {
        ADD_FAILURE() << "ended: " << end.report;
      }
      if (!fault.Struck()) break;
      const Lines notDone{door.notDone, " " + name, " Device I/O error", "",
                          " Press <ESC> or click to continue."};
      const bool failed = !host.popups.empty() && host.popups.back() == notDone;
      struck += failed ? 1 : 0;
      if (failed) {
        EXPECT_EQ(dir.Read(door.file), old);
        EXPECT_TRUE(sheet.Is(timecard::kSheetChanged));
      }
    }
    EXPECT_GT(struck, 0) << door.what;
  }
}

}  // namespace
