/*
 * Checks which names core::IsProgramFile claims as the program's own. The first test lists names
 * it must accept and the second near misses it must refuse, many of them one character away from
 * an accepted name.
 */
#include "core/program_files.h"

#include <gtest/gtest.h>

namespace {

// Case does not matter, and only the last part of a path counts. Numbered endings run from 02 to
// 99. A dotted name may end in "hrslat-" followed by "lock" or by six letters or digits.
TEST(ProgramFiles, TheProgramsOwnFilesInAnySpelling) {
  for (const char* name :
       {"HrSlat.Cfg", "HRSLAT.CFG", "hrslat.cfg", "Old.Cfg", "OLD.CFG", "old.cfg", "hrslat.pdt",
        "HRSLAT.PDT", "HrSlat.Lck", "hrslat.lck", "HrSlat.Rec", "HRSLAT.REC", "HrSlat.R02",
        "hrslat.r02", "HrSlat.R10", "HrSlat.R99", "HrSlat.Nam", "HRSLAT.NAM", "HrSlat.N02",
        "hrslat.n57", "HrSlat.N99", ".W01.SAV.hrslat-lock", ".w01.sav.HRSLAT-LOCK",
        ".W01.SAV.hrslat-aB3xY9", ".a.hrslat-000000", "./HrSlat.Cfg", "/home/ann/card/HRSLAT.R05",
        "dir/.C00.SAV.hrslat-lock",
        // Kept where the card's directory cannot hold them:
        // after the name made from that directory's path.
        "%2Fhome%2Fann%2Ftimecard.HrSlat.Rec", "%2Fhome%2Fann%2Ftimecard.HrSlat.Nam",
        "%2Fhome%2Fann%2Fmy.cards.HRSLAT.R02", "/root/.local/state/hourslate/%2Ftmp.hrslat.n03"}) {
    EXPECT_TRUE(core::IsProgramFile(name)) << name;
  }
}

// The numbers 00 and 01, and those of one or three digits, fall outside the range. The dotted form
// needs its leading dot and a name in between, and suffixes of five or seven characters or with an
// underscore fail. In "HrSlat.Cfg/W01.SAV" the settings name is only a directory.
TEST(ProgramFiles, OtherNamesAreNot) {
  for (const char* name : {"",
                           "W01.SAV",
                           "HrSlat.Cfg.bak",
                           "xHrSlat.Cfg",
                           "HrSlat",
                           "HrSlat.R00",
                           "HrSlat.R01",
                           "HrSlat.R1",
                           "HrSlat.R100",
                           "HrSlat.Rxx",
                           "HrSlat.N01",
                           "HrSlat.N0",
                           "HrSlat.Nam2",
                           "Old.Cfg2",
                           "hrslat.pdt.txt",
                           ".hrslat-lock",
                           "..hrslat-lock",
                           "W01.SAV.hrslat-lock",
                           ".W01.SAV.hrslat-locks",
                           ".W01.SAV.hrslat-abc12",
                           ".W01.SAV.hrslat-abc1234",
                           ".W01.SAV.hrslat-ab_123",
                           "HrSlat.Cfg/",
                           "HrSlat.Cfg/W01.SAV"}) {
    EXPECT_FALSE(core::IsProgramFile(name)) << name;
  }
}

}  // namespace
