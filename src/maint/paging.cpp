#include "maint/paging.h"

#include <algorithm>

namespace maint {
namespace {
constexpr std::string_view kNoRecords = "No records in file";
constexpr std::string_view kBeginning = "  Beginning of File  ";
constexpr std::string_view kEnd = "  End Of File  ";
constexpr std::int32_t kFirstEntry = 2;
} // namespace

PageStep pageStep(PageDirection direction, std::int32_t editRecNo, std::int32_t resumeAt,
                  std::int32_t count) {
    if (count < kFirstEntry)
        return {kNoRecords};
    const bool back = direction == PageDirection::Back;
    if (editRecNo != 0) {
        if (back)
            return editRecNo <= kFirstEntry ? PageStep{kBeginning} : PageStep{{}, editRecNo - 1};
        return editRecNo >= count ? PageStep{kEnd} : PageStep{{}, editRecNo + 1};
    }
    const std::int32_t next = std::max(resumeAt, kFirstEntry);
    if (back)
        return next > kFirstEntry ? PageStep{{}, next - 1} : PageStep{kBeginning, kFirstEntry};
    return next <= count ? PageStep{{}, next} : PageStep{kEnd};
}

} // namespace maint
