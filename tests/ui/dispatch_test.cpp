#include "support/error_of.h"
#include "toolkit_fixture.h"
#include "ui/dispatch.h"
#include "ui/form_menu.h"
#include "ui/headless/key_names.h"
#include "ui/text_box.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::textBox;
using testing::window;
using text::ErrorCode;
using text::testing::errorOf;

// A menu that records the keys it sees and takes those it is told to.
class RecordingMenu : public FormMenu {
  public:
    RecordingMenu(std::vector<std::string>& log, int takes) : log_(log), takes_(takes) {}
    void draw(Canvas&) const override {}
    bool key(const KeyEvent& key) override {
        log_.push_back("menu " + std::to_string(key.code));
        // F10 is 121, as is a typed "y": only the key that types nothing is the menu's.
        return !key.typed && key.code == takes_;
    }
    bool mouse(const MouseEvent&) override { return false; }
    bool active() const override { return false; }

  private:
    std::vector<std::string>& log_;
    int takes_;
};

class DispatchTest : public testing::ToolkitTest {
  protected:
    DispatchTest() {
        toolkit.defineForm(
            window("Keys", {0, 0, 40, 10}, {textBox("Field", 0, {0, 0, 10, 1}, "ab")}));
        toolkit.addFormMenu(
            [this](FormWindow&) { return std::make_unique<RecordingMenu>(log, key::F10); });
        Form& form = toolkit.form("Keys");
        form.onKeyDown("Field", [this](int index, KeyArgs& key) {
            log.push_back("field " + std::to_string(index) + " " + std::to_string(key.code));
            key.consumed = key.code == 'x';
        });
        form.onKeyDown([this](KeyArgs& key) { log.push_back("form " + std::to_string(key.code)); });
        form.show();
    }
    FormWindow& form() { return windowOf(toolkit.form("Keys")); }
    void press(const KeyEvent& key) {
        form().focus().settle();
        dispatchKey(form(), key);
    }
    std::vector<std::string> log;
};

TEST_F(DispatchTest, MenuFirstThenTheFocusedControlsHandlersThenItsOwnAction) {
    press(typedKey('c'));
    EXPECT_EQ(log, (std::vector<std::string>{"menu 99", "field 0 99"}));
    EXPECT_EQ(form().control<TextBox>("Field").text(), "c"); // the whole text was selected
    log.clear();
    press(KeyEvent{key::F10, shift::None, false});
    EXPECT_EQ(log, (std::vector<std::string>{"menu 121"}));
}

TEST_F(DispatchTest, AConsumedKeyIsNotActedOnByTheControl) {
    press(typedKey('x'));
    EXPECT_EQ(form().control<TextBox>("Field").text(), "ab");
    press(typedKey('y'));
    EXPECT_EQ(form().control<TextBox>("Field").text(), "y");
}

TEST_F(DispatchTest, TheFormGetsKeysOnlyWhileNoControlCanTakeTheFocus) {
    form().control<TextBox>("Field").setVisible(false);
    press(KeyEvent{key::Escape, shift::None, false});
    EXPECT_EQ(log, (std::vector<std::string>{"menu 27", "form 27"}));
    log.clear();
    form().control<TextBox>("Field").setVisible(true);
    press(KeyEvent{key::Escape, shift::None, false});
    EXPECT_EQ(log, (std::vector<std::string>{"menu 27", "field 0 27"}));
}

TEST_F(DispatchTest, TabGoesToNobodyButTheMenu) {
    press(KeyEvent{key::Tab, shift::Shift, false});
    EXPECT_EQ(log, (std::vector<std::string>{"menu 9"}));
}

TEST_F(DispatchTest, AnErrorInAHandlerNamesTheFormsModuleAndGoesOnUp) {
    form().onKeyDown("Field", [this](int, KeyArgs&) { form().control("NoSuchControl"); });
    const auto error = errorOf([&] { press(typedKey('q')); });
    EXPECT_EQ(error, ErrorCode::ControlNotFound);
    EXPECT_EQ(error.value().module(), "TESTMOD");
}

} // namespace
} // namespace ui
