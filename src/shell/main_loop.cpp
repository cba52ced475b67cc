#include "shell/main_loop.h"

namespace shell {

void RunMainLoop(host::Host&) {}

}  // namespace shell
