#pragma once
// What the program takes from its environment, read once at start and handed
// down: an operation's result depends only on what it is given, and a test
// sets the value directly. A variable that is not set, or set empty, is "".

#include <string>

namespace host {

struct Environment {
  // The paper, found as libpaper finds it (host/paper_size.h).
  std::string paperSize;        // $PAPERSIZE
  std::string paperConf;        // $PAPERCONF: a file that names the paper
  std::string systemPaperFile;  // /etc/papersize for the program; none in a test
  std::string localeAll;        // $LC_ALL
  std::string localePaper;      // $LC_PAPER
  std::string language;         // $LANG
  // The settings directory when none is named: $HRSLAT_DIR.
  std::string settingsDir;
  // Where the running copies' locks live: $XDG_RUNTIME_DIR.
  std::string runtimeDir;
  // Where a changed card is kept: $XDG_STATE_HOME, else under $HOME.
  std::string stateHome;
  std::string home;
  // The terminal's type: $TERM.
  std::string terminal;
  // Where the print queue's lp is looked for: $PATH.
  std::string path;
};

// The program's own environment, as it started.
Environment ReadEnvironment();

}  // namespace host
