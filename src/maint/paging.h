#pragma once

#include <cstdint>
#include <string_view>

namespace maint {

enum class PageDirection { Back, Forward };

// What PgUp or PgDn does on the maintenance window: a message first, when there is one, then
// the record to show, when there is one (otherwise the fields keep what they show).
struct PageStep {
    std::string_view message;
    std::int32_t show = 0;
    friend bool operator==(const PageStep&, const PageStep&) = default;
};

// Paging walks through every entry of the file (records 2 to `count`) in record order. It
// goes on from the record the window stands on (`editRecNo`) or, when it stands on none,
// from the place just before record `resumeAt`: where an entry stood before it was deleted,
// or the first entry (0). It never reaches the header or record 0.
PageStep pageStep(PageDirection direction, std::int32_t editRecNo, std::int32_t resumeAt,
                  std::int32_t count);

} // namespace maint
