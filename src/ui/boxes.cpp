#include "ui/boxes.h"

#include "text/cp850.h"
#include "ui/command_button.h"
#include "ui/form_host.h"
#include "ui/form_window.h"
#include "ui/label.h"
#include "ui/layout.h"
#include "ui/text_box.h"
#include "ui/text_wrap.h"
#include "ui/timer.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ui {

namespace {

// The boxes' controls, named so that their handlers can be bound.
constexpr std::string_view kOk = "OkButton";
constexpr std::string_view kCancel = "CancelButton";
constexpr std::string_view kAnswer = "AnswerText";
constexpr std::string_view kPromptLine = "PromptLine"; // a label array, one a line
constexpr std::string_view kPollTimer = "PollTimer";

constexpr int kMargin = 2;       // columns between the border and the prompt
constexpr int kLongestLine = 66; // so that the box keeps a column of the screen each side
constexpr int kLowestRow = 23;   // the last row a 24-row terminal shows
constexpr int kButtonGap = 2;
constexpr int kAnswerWidth = 40;

int textWidth(std::string_view text) {
    return static_cast<int>(text.size());
}

int buttonWidth(std::string_view caption) {
    return textWidth(caption) + 6; // "<  OK  >"
}

// The common part of every box: the window, the prompt lines and the buttons; `extraRows`
// rows of room between the prompt and the buttons, `minWidth` columns of inner room.
FormLayout boxLayout(std::string_view prompt, std::string_view title,
                     const std::vector<std::string_view>& captions, int extraRows, int minWidth) {
    std::vector<std::string> lines = wrapText(prompt, kLongestLine);
    int buttonsWidth = -kButtonGap;
    for (std::string_view caption : captions)
        buttonsWidth += buttonWidth(caption) + kButtonGap;

    // Rows inside the border: a blank, the prompt, a blank, the extra rows, the buttons, a
    // blank. Lines beyond what the screen holds are dropped.
    const int fixedRows = 4 + extraRows;
    const int maxLines = kLowestRow + 1 - 2 - fixedRows;
    if (static_cast<int>(lines.size()) > maxLines)
        lines.resize(static_cast<std::size_t>(maxLines));
    int longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, textWidth(line));
    const int inner =
        std::max({longest, buttonsWidth, textWidth(title) + 2, minWidth}) + 2 * kMargin;
    const int innerRows = fixedRows + static_cast<int>(lines.size());

    FormLayout layout;
    layout.name = "message box";
    layout.caption = std::string(title);
    layout.border = BorderStyle::Single;
    layout.controlBox = false;
    layout.backColor = LightGrey;
    layout.foreColor = Black;
    const int width = inner + 2, height = innerRows + 2;
    layout.bounds = {(kScreenWidth - width) / 2, (kLowestRow + 1 - height) / 2, width, height};

    // The prompt's lines as one block, centred: a short prompt sits in the middle of a box
    // made wide by its buttons, and the lines of a wrapped one still start in one column.
    const int promptX = kMargin + (inner - 2 * kMargin - longest) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
        layout.controls.push_back(
            {.kind = &Label::kind,
             .name = std::string(kPromptLine),
             .index = static_cast<int>(i),
             .bounds = {promptX, 1 + static_cast<int>(i), textWidth(lines[i]), 1},
             .caption = lines[i]});
    const int buttonRow = innerRows - 2;
    int x = (inner - buttonsWidth) / 2;
    for (std::string_view caption : captions) {
        const std::string_view name = caption == "OK" ? kOk : kCancel;
        layout.controls.push_back({.kind = &CommandButton::kind,
                                   .name = std::string(name),
                                   .bounds = {x, buttonRow, buttonWidth(caption), 1},
                                   .caption = std::string(caption)});
        x += buttonWidth(caption) + kButtonGap;
    }
    return layout;
}

FormLayout messageBoxLayout(std::string_view prompt, int buttons, std::string_view title) {
    FormLayout layout = boxLayout(prompt, title,
                                  buttons == 1 ? std::vector<std::string_view>{"OK", "Cancel"}
                                               : std::vector<std::string_view>{"OK"},
                                  0, 0);
    layout.name = "message box \"" + text::toUtf8(prompt) + "\"";
    return layout;
}

FormLayout inputBoxLayout(std::string_view prompt, std::string_view title) {
    constexpr int answerRows = 3;
    FormLayout layout = boxLayout(prompt, title, {"OK", "Cancel"}, answerRows + 1, kAnswerWidth);
    layout.name = "input box \"" + text::toUtf8(prompt) + "\"";
    const int promptRows = static_cast<int>(layout.controls.size()) - 2;
    // The field comes first in the tab order, so that it has the focus when the box opens.
    layout.controls.insert(
        layout.controls.begin(),
        {.kind = &TextBox::kind,
         .name = std::string(kAnswer),
         .bounds = {kMargin, 2 + promptRows, layout.bounds.width - 2 - 2 * kMargin, answerRows},
         .backColor = Black,
         .foreColor = BrightWhite,
         .boxed = true});
    return layout;
}

FormLayout waitBoxLayout(std::string_view prompt, std::string_view title, int pollMs) {
    FormLayout layout = boxLayout(prompt, title, {"Cancel"}, 0, 0);
    layout.name = "wait box \"" + text::toUtf8(prompt) + "\"";
    layout.controls.push_back(
        {.kind = &Timer::kind, .name = std::string(kPollTimer), .interval = pollMs});
    return layout;
}

// Takes a box's window off the screen however its loop is left, before the box is destroyed.
class OffScreenAtExit {
  public:
    OffScreenAtExit(FormHost& host, FormWindow& form) : host_(host), form_(form) {}
    ~OffScreenAtExit() { host_.hideForm(form_); }
    OffScreenAtExit(const OffScreenAtExit&) = delete;
    OffScreenAtExit& operator=(const OffScreenAtExit&) = delete;

  private:
    FormHost& host_;
    FormWindow& form_;
};

void runBox(FormHost& host, const FormLayout& layout, const std::function<void(Form&)>& bind) {
    FormWindow box(host, layout);
    bind(box);
    OffScreenAtExit offScreen(host, box);
    host.showModal(box);
}

} // namespace

int runMessageBox(FormHost& host, std::string_view prompt, int buttons, std::string_view title) {
    const bool withCancel = buttons == 1;
    int answer = 0;
    runBox(host, messageBoxLayout(prompt, buttons, title), [&](Form& box) {
        const auto answerWith = [&box, &answer](int value) {
            answer = value;
            box.unload();
        };
        box.onClick(kOk, [answerWith](int) { answerWith(1); });
        const int onEscape = withCancel ? 2 : 1;
        if (withCancel)
            box.onClick(kCancel, [answerWith](int) { answerWith(2); });
        for (std::string_view button : {kOk, kCancel}) {
            if (button == kCancel && !withCancel)
                continue;
            box.onKeyDown(button, [answerWith, onEscape](int, KeyArgs& key) {
                if (key.code == key::Escape && !key.typed)
                    answerWith(onEscape);
            });
        }
    });
    return answer;
}

bool runWaitBox(FormHost& host, std::string_view prompt, std::string_view title,
                const std::function<bool()>& done, int pollMs) {
    bool cameTrue = false;
    runBox(host, waitBoxLayout(prompt, title, pollMs), [&](Form& box) {
        box.onTimer(kPollTimer, [&](int) {
            if (done()) {
                cameTrue = true;
                box.unload();
            }
        });
        box.onClick(kCancel, [&box](int) { box.unload(); });
        box.onKeyDown(kCancel, [&box](int, KeyArgs& key) {
            if (key.code == key::Escape && !key.typed)
                box.unload();
        });
    });
    return cameTrue;
}

std::string runInputBox(FormHost& host, std::string_view prompt, std::string_view title) {
    std::string answer;
    runBox(host, inputBoxLayout(prompt, title), [&](Form& box) {
        const auto answerWith = [&box, &answer](std::string value) {
            answer = std::move(value);
            box.unload();
        };
        const auto typed = [&box] { return box.control<TextBox>(kAnswer).text(); };
        box.onClick(kOk, [=](int) { answerWith(typed()); });
        box.onClick(kCancel, [=](int) { answerWith(""); });
        for (std::string_view control : {kAnswer, kOk, kCancel}) {
            const bool isField = control == kAnswer;
            box.onKeyDown(control, [=](int, KeyArgs& key) {
                if (key.typed)
                    return;
                if (key.code == key::Escape) {
                    answerWith("");
                    key.consumed = true;
                } else if (key.code == key::Enter && isField) {
                    answerWith(typed());
                    key.consumed = true;
                }
            });
        }
    });
    return answer;
}

} // namespace ui
