#pragma once

#include <functional>
#include <memory>

namespace ui {

class Control;
class FormWindow;
struct ControlLayout;

// Makes a control of one kind from its layout.
using ControlFactory =
    std::function<std::unique_ptr<Control>(FormWindow& form, const ControlLayout& layout)>;

// A kind of control, defined beside its class (Label::kind, TextArea::kind) and named in a
// layout (ControlLayout::kind). A toolkit asks a kind for its factory when it makes the first
// control of the kind and keeps that factory while it lives, so that the controls of one kind
// can share state within one toolkit (the clipboard of the multi-line text boxes). A new kind
// needs nothing else of the toolkit.
struct ControlKind {
    ControlFactory (*factory)();
};

// The factory of a kind whose controls share nothing: T(FormWindow&, const ControlLayout&).
template <class T> ControlFactory independentFactory() {
    return [](FormWindow& form, const ControlLayout& layout) -> std::unique_ptr<Control> {
        return std::make_unique<T>(form, layout);
    };
}

} // namespace ui
