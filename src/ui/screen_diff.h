#pragma once

#include "ui/screen.h"

#include <vector>

namespace ui {

// The runs of cells on each row where `next` differs from `previous`, row by row, left to
// right.
std::vector<Span> changedSpans(const ScreenBuffer& previous, const ScreenBuffer& next);
// Every row whole: what a first present (or one after a resume) hands the back end.
std::vector<Span> wholeScreen();

} // namespace ui
