#pragma once
// The panel library shipped with the program, used when the configuration
// directory holds none of its own. The build checks hrslat.pdt and writes it
// as code that builds the same panels without parsing.

#include "host/panels/panel_library.h"

namespace host {

panels::PanelLibrary BuiltinPanelLibrary();

}  // namespace host
