#pragma once

#include "ui/layout.h"

namespace maint {

// The stored layout of the maintenance window ConfOpt.
ui::FormLayout confOptLayout();

} // namespace maint
