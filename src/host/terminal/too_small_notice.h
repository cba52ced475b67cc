#pragma once
// The notice a screen smaller than 80x25 shows in place of the windows.

#include <string>
#include <vector>

namespace host::terminal {

// Whether a terminal of that size cannot show the panels' 80x25 screen.
bool TooSmallForThePanels(int rows, int cols);

// The notice in lines of at most `cols` characters, whole words kept together.
std::vector<std::string> TooSmallNotice(int rows, int cols);

}  // namespace host::terminal
