#include "support/error_of.h"
#include "toolkit_fixture.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_item.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::label;
using testing::listBox;
using testing::window;
using text::ErrorCode;
using text::testing::errorOf;

class FormTest : public testing::ToolkitTest {
  protected:
    FormTest() {
        FormLayout main = window("Main", {0, 0, 80, 25},
                                 {listBox("MenuList1", {1, 1, 30, 10}),
                                  label("Label1", 0, {40, 1, 10, 1}, "zero"),
                                  label("Label1", 1, {40, 2, 10, 1}, "one")});
        main.menuBar = {{.name = "FileMnu",
                         .caption = "File",
                         .items = {{.name = "OpenMnu", .index = 1, .caption = "&Open"},
                                   {.name = "LockedMnu", .caption = "&Locked", .enabled = false}}}};
        toolkit.defineForm(main);
        FormLayout other =
            window("Other", {10, 5, 30, 8}, {label("Name", 0, {1, 1, 10, 1}, "stored")});
        other.module = "OTHER";
        toolkit.defineForm(other);
    }
    std::vector<std::string> log;
};

TEST_F(FormTest, TheFirstReferenceLoadsRunningTheBindersInOrderThenLoad) {
    toolkit.addBinder("Other", [this](Form& form) {
        log.push_back("bind 1");
        form.onLoad([this] { log.push_back("load"); });
    });
    toolkit.addBinder("OTHER", [this](Form&) { log.push_back("bind 2"); });
    EXPECT_FALSE(toolkit.isLoaded("Other"));
    Form& form = toolkit.form("other");
    EXPECT_EQ(&toolkit.form("OTHER"), &form);
    EXPECT_TRUE(toolkit.isLoaded("Other"));
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(log, (std::vector<std::string>{"bind 1", "bind 2", "load"}));
}

TEST_F(FormTest, UnloadRunsItsEventAndACancelFlagKeepsTheForm) {
    int cancel = 1;
    toolkit.addBinder("Other",
                      [&](Form& form) { form.onUnload([&](int& flag) { flag = cancel; }); });
    Form& form = toolkit.form("Other");
    form.control<Label>("Name").setCaption("changed");
    form.show();
    form.unload();
    EXPECT_TRUE(toolkit.isLoaded("Other"));
    EXPECT_TRUE(form.visible());
    cancel = 0;
    form.unload();
    EXPECT_FALSE(toolkit.isLoaded("Other"));
    EXPECT_FALSE(form.visible());
    // The next reference loads it afresh from its stored layout.
    EXPECT_EQ(toolkit.form("Other").control<Label>("Name").caption(), "stored");
}

TEST_F(FormTest, TheProgramEndsWhenNoFormIsLoaded) {
    toolkit.addBinder("Main", [this](Form& main) {
        main.onKeyDown("MenuList1", [this, &main](int, KeyArgs& key) {
            if (key.code == 'q')
                main.unload();
            log.push_back("key");
        });
    });
    screen.type("aqz");
    toolkit.run("Main");
    EXPECT_FALSE(toolkit.isLoaded("Main"));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(screen.scriptEmpty()); // the "z" was never read
    EXPECT_EQ(screen.row(0), std::string(80, ' '));
}

TEST_F(FormTest, ABinderForAFormNeverDefinedStopsTheStartBeforeAnythingLoads) {
    toolkit.addBinder("Main", [this](Form&) { log.push_back("bind Main"); });
    toolkit.addBinder("Ohter", [this](Form&) { log.push_back("bind Ohter"); });
    try {
        toolkit.run("Main");
        ADD_FAILURE() << "run started with a binder for a form never defined";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"OHTER\""), std::string::npos) << error.what();
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(toolkit.isLoaded("Main"));
}

TEST_F(FormTest, ShowingAFormThatUnloadedItselfInItsLoadReturnsAtOnce) {
    toolkit.addBinder("Other", [](Form& form) { form.onLoad([&form] { form.unload(); }); });
    toolkit.run("Main");
    toolkit.form("Other").showModal();
    EXPECT_FALSE(toolkit.isLoaded("Other"));
    EXPECT_EQ(toolkit.activeForm()->name(), "Main");
}

TEST_F(FormTest, ControlsAreFoundByNameIgnoringCaseAndMissingOnesRaise) {
    Form& main = toolkit.form("Main");
    EXPECT_EQ(&main.control("MENULIST1"), &main.control<ListBox>("MenuList1"));
    EXPECT_EQ(main.control<Label>("label1", 1).caption(), "one");
    EXPECT_EQ(main.menuItem("openmnu", 1).caption(), "&Open");
    EXPECT_EQ(errorOf([&] { main.control("MenuList2"); }), ErrorCode::ControlNotFound);
    EXPECT_EQ(errorOf([&] { main.control<Label>("Label1", 2); }), ErrorCode::ControlNotFound);
    // There, but not a list.
    EXPECT_EQ(errorOf([&] { main.control<ListBox>("Label1"); }), ErrorCode::ControlNotFound);
    EXPECT_EQ(errorOf([&] { main.onClick("NoSuchButton", [](int) {}); }),
              ErrorCode::ControlNotFound);
    EXPECT_EQ(errorOf([&] { toolkit.form("NoSuchForm"); }), ErrorCode::ControlNotFound);
}

TEST_F(FormTest, ErrorsAreNamedAfterTheModuleWhoseHandlerRaisedThem) {
    toolkit.addBinder("Other", [](Form& form) {
        form.onLoad([&form] { form.control<ListBox>("Missing").addItem("x"); });
    });
    toolkit.addBinder("Main", [this](Form& main) {
        main.onClick("Label1", [this](int) { toolkit.form("Other"); });
        main.onClick("OpenMnu", [&main](int) { main.control<ListBox>("MenuList1").removeItem(0); });
    });
    Form& main = toolkit.form("Main");
    const auto click = [&] {
        windowOf(main).handlers().raise(main.control<Label>("Label1"), ControlEvent::Click);
    };
    EXPECT_EQ(errorOf(click).value().module(), "OTHER");
    EXPECT_EQ(errorOf([&] { main.menuItem("OpenMnu", 1).choose(); }).value().module(), "TESTMOD");
}

TEST_F(FormTest, MenuItemsRaiseClickWithTheirIndexOnlyWhenEnabled) {
    toolkit.addBinder("Main", [this](Form& main) {
        main.onClick("OpenMnu",
                     [this](int index) { log.push_back("open " + std::to_string(index)); });
        main.onClick("LockedMnu", [this](int) { log.push_back("locked"); });
    });
    Form& main = toolkit.form("Main");
    main.menuItem("OpenMnu", 1).choose();
    main.menuItem("LockedMnu").choose();
    main.menuItem("FileMnu").setEnabled(false);
    main.menuItem("OpenMnu", 1).choose();
    EXPECT_EQ(log, (std::vector<std::string>{"open 1"}));
    EXPECT_EQ(windowOf(main).clientRect(), (Rect{1, 2, 78, 22}));
}

TEST_F(FormTest, ControlArraysPassTheIndexOfTheElement) {
    toolkit.addBinder("Main", [this](Form& main) {
        main.onClick("Label1", [this](int index) { log.push_back(std::to_string(index)); });
    });
    toolkit.run("Main");
    screen.click(41, 3);
    screen.click(41, 4);
    toolkit.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1"}));
}

TEST_F(FormTest, RunningOutsideHandsTheTerminalOverAndRedrawsAllOnReturn) {
    toolkit.run("Main");
    const int presents = screen.presents();
    bool wasSuspended = false;
    toolkit.runOutside([&] { wasSuspended = screen.suspended(); });
    EXPECT_TRUE(wasSuspended);
    EXPECT_FALSE(screen.suspended());
    toolkit.runPending();
    EXPECT_EQ(screen.presents(), presents + 1);
    EXPECT_EQ(screen.lastChanges().size(), 25u);
}

// A kind of control the toolkit's core has never heard of. Each toolkit's factory numbers
// the gauges it makes, which shows that one factory serves all the gauges of a toolkit.
class Gauge : public Control {
  public:
    static const ControlKind kind;
    static inline int factoriesMade = 0;

    Gauge(FormWindow& form, const ControlLayout& layout, int serial)
        : Control(form, layout), serial_(serial) {}
    void draw(Canvas& container) const override {
        container.text(bounds().x, bounds().y, "gauge " + std::to_string(serial_), colours());
    }

  private:
    int serial_;
};

const ControlKind Gauge::kind{[]() -> ControlFactory {
    ++factoriesMade;
    return [serial = 0](FormWindow& form, const ControlLayout& layout) mutable {
        return std::make_unique<Gauge>(form, layout, ++serial);
    };
}};

TEST(ControlKinds, AKindOfItsOwnIsMadeFromTheLayoutByOneFactoryForEachToolkit) {
    const FormLayout gauges =
        window("Gauges", {0, 0, 40, 6},
               {{.kind = &Gauge::kind, .name = "Gauge", .index = 0, .bounds = {1, 1, 10, 1}},
                {.kind = &Gauge::kind, .name = "Gauge", .index = 1, .bounds = {1, 2, 10, 1}}});
    const int before = Gauge::factoriesMade;
    for (int run = 0; run < 2; ++run) {
        HeadlessBackend screen;
        Toolkit toolkit(screen);
        toolkit.defineForm(gauges);
        toolkit.run("Gauges");
        EXPECT_EQ(screen.text(2, 2, 7), "gauge 1");
        EXPECT_EQ(screen.text(2, 3, 7), "gauge 2");
        EXPECT_NO_THROW(toolkit.form("Gauges").control<Gauge>("Gauge", 1));
    }
    EXPECT_EQ(Gauge::factoriesMade, before + 2);
}

} // namespace
} // namespace ui
