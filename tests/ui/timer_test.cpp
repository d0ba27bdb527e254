#include "toolkit_fixture.h"
#include "ui/timer.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::window;

class TimerTest : public testing::ToolkitTest {
  protected:
    TimerTest() {
        toolkit.defineForm(window("Main", {0, 0, 80, 25}));
        toolkit.defineForm(window("Clock", {10, 5, 20, 5},
                                  {{.kind = &Timer::kind, .name = "Timer1", .interval = 7500}}));
        toolkit.addBinder("Clock", [this](Form& clock) {
            clock.onTimer("Timer1", [this](int) { ticks.push_back(toolkit.now().count()); });
        });
    }
    std::vector<long> ticks;
};

TEST_F(TimerTest, TicksAtItsIntervalOnTheInjectedClockAndStopsWithItsForm) {
    toolkit.run("Main");
    toolkit.form("Clock").show();
    screen.wait(Millis{20000});
    toolkit.runPending();
    EXPECT_EQ(ticks, (std::vector<long>{7500, 15000}));
    EXPECT_EQ(toolkit.now(), Millis{20000});

    toolkit.form("Clock").unload();
    screen.wait(Millis{30000});
    toolkit.runPending();
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(TimerTest, TicksBetweenKeysAndWhileAModalBoxWaits) {
    toolkit.form("Clock");
    screen.wait(Millis{7000});
    screen.key("a");
    screen.wait(Millis{1000});
    screen.check([&] { EXPECT_EQ(ticks, (std::vector<long>{7500})); });
    toolkit.run("Main");
    screen.wait(Millis{7000});
    screen.key("Enter");
    EXPECT_EQ(toolkit.messageBox("Waiting"), 1);
    EXPECT_EQ(ticks, (std::vector<long>{7500, 15000}));
}

TEST_F(TimerTest, ADisabledTimerIsSilentAndEnablingItCountsFromThen) {
    toolkit.run("Main");
    Timer& timer = toolkit.form("Clock").control<Timer>("Timer1");
    timer.setEnabled(false);
    screen.wait(Millis{10000});
    toolkit.runPending();
    EXPECT_TRUE(ticks.empty());
    timer.setEnabled(true);
    timer.setInterval(1000);
    screen.wait(Millis{2500});
    toolkit.runPending();
    EXPECT_EQ(ticks, (std::vector<long>{11000, 12000}));
}

} // namespace
} // namespace ui
