// The least a curses program does to show something: the yardstick for how
// quickly HourSlate's first frame appears.

#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  mvaddstr(0, 0, "bare curses");
  refresh();
  getch();
  endwin();
  return 0;
}
