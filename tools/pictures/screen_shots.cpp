#include "screen_shots.h"

#include "app/screens.h"
#include "demo/demo_menu.h"
#include "dos/testing/test_dos.h"
#include "store/program_state.h"
#include "ui/headless/headless_backend.h"
#include "ui/toolkit.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace pictures {
namespace {

using namespace std::string_view_literals;

// The demo drive with every program of its entries taken as installed, so that the pictures
// do not depend on the machine that makes them.
void layOutDemoDrive(dos::testing::TestDos& dos) {
    dos.setCurrentDirectory("C:\\MENU");
    dos.setDate("06-15-2026");
    dos.writeFile("C:\\AUTOEXEC.BAT", demo::kAutoexec);
    dos.writeFile("C:\\CONFIG.SYS", demo::kConfig);
    app::writeMenuFile(dos,
                       app::menuFileBytes(demo::entries([](const std::string&) { return true; })));
}

// One run of the program on the drive: keys queued, and pictures taken where the script says.
class Run {
  public:
    Run(dos::testing::TestDos& dos, std::vector<Picture>& pictures)
        : state_(dos), screens_(toolkit_, dos, state_), pictures_(pictures) {}

    void keys(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            backend_.key(name);
    }
    void picture(std::string name) {
        backend_.check([this, name = std::move(name)] {
            pictures_.push_back({name, backend_.screen()});
        });
    }
    void run() {
        toolkit_.run("Menuwin");
        if (!backend_.scriptEmpty())
            throw std::logic_error("the pictures' script was not used up");
    }

  private:
    ui::HeadlessBackend backend_;
    ui::Toolkit toolkit_{backend_};
    store::ProgramState state_;
    app::Screens screens_;
    std::vector<Picture>& pictures_;
};

// A text file as a terminal shows it, line by line from the top.
ui::ScreenBuffer textScreen(std::string_view text) {
    ui::ScreenBuffer screen;
    screen.clear();
    int y = 0;
    for (std::size_t start = 0; start < text.size() && y < ui::kScreenHeight; ++y) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        for (std::size_t x = 0; x < line.size() && x < ui::kScreenWidth; ++x)
            screen.at(static_cast<int>(x), y).ch = static_cast<std::uint8_t>(line[x]);
        start = end + 2;
    }
    return screen;
}

} // namespace

std::vector<Picture> takePictures() {
    dos::testing::TestDos dos;
    layOutDemoDrive(dos);
    std::vector<Picture> pictures;

    Run first(dos, pictures);
    first.picture("main");
    first.keys({"Alt+H"});
    first.picture("help");
    first.keys({"Esc", "Down", "e"}); // the maintenance window on the second entry
    first.picture("maintenance");
    first.keys({"Esc", "F10", "Down", "Down", "Down", "Right", "Enter"}); // Menu, Edit, Autoexec
    first.picture("editor");
    first.keys({"Esc", "F10", "Right", "Down", "Enter"}); // Help, About
    first.picture("about");
    first.keys({"Enter", "Down"});
    first.picture("launch-1");
    first.keys({"Enter"});
    first.run();

    pictures.push_back({"launch-2", textScreen(dos.readFile("C:\\MENU\\BATCHRUN.BAT"))});

    // The menu the batch file starts again is the main list as it was: the README shows the
    // one picture in both places.
    std::vector<Picture> afterLaunch;
    Run again(dos, afterLaunch);
    again.picture("launch-3");
    again.run();
    if (afterLaunch.front().screen != pictures.front().screen)
        throw std::logic_error("the menu did not come back after the launch as it was");
    return pictures;
}

} // namespace pictures
