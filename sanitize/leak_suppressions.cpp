// Linked into the sanitizer build of the program only. The panel library
// allocates its stdscr panel once and keeps it for the life of the process;
// that is ncurses' own, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpanelw.so\n"; }
