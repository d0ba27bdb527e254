// The reference of the side-by-side benchmark: about the least a curses program does to show
// a full screen. It starts, fills all 80 x 25 cells (a frame, a title, a line of text on each
// row, in colour), and waits for a key.
#include <clocale>
#include <curses.h>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_BLACK, COLOR_WHITE);
    bkgd(COLOR_PAIR(1));
    erase();
    box(stdscr, 0, 0);
    attron(COLOR_PAIR(2));
    mvaddstr(0, 30, " A trivial frame ");
    attroff(COLOR_PAIR(2));
    for (int row = 2; row < 23; ++row)
        mvprintw(row, 4, "Line %2d of a screen that a program drew in one go, READY", row);
    refresh();
    getch();
    endwin();
}
