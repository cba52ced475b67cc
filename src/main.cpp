#include <string>

#include "host/terminal/terminal_host.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  host::TerminalHost host;
  return shell::RunProgram(host, tail);
}
