#pragma once

#include "ui/layout.h"

namespace bootedit {

// The stored layout of the start-up file editor Edit.
ui::FormLayout editLayout();

} // namespace bootedit
