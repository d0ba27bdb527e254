#include "store/menu_record.h"

#include "text/run_time_error.h"
#include "text/trim.h"

#include <algorithm>
#include <limits>

namespace store {

void MenuRecord::set(Field field, std::string_view text) {
    const auto [offset, width] = placementOf(field);
    const auto fieldBegin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto copied = std::min(text.size(), width);
    const auto end = std::copy_n(text.begin(), copied, fieldBegin);
    std::fill(end, fieldBegin + static_cast<std::ptrdiff_t>(width), std::uint8_t{' '});
}

std::string MenuRecord::get(Field field) const {
    return std::string(view(field));
}

void MenuRecord::blank() {
    bytes_.fill(' ');
}

std::int16_t MenuRecord::windowNumberValue() const {
    return windowNumberValueOf(bytes());
}

bool MenuRecord::isMarkedDeleted() const {
    return store::isMarkedDeleted(bytes());
}

// The numeric value of a field of one character, read the quick way: every entry of a menu
// file is asked for it when a menu is listed.
std::int16_t windowNumberValueOf(RecordBytes record) {
    const std::uint8_t digit = record[placementOf(Field::WindowNumber).offset];
    return digit >= '1' && digit <= '9' ? static_cast<std::int16_t>(digit - '0') : std::int16_t{0};
}

bool isMarkedDeleted(RecordBytes record) {
    return text::trimRight(fieldOf(record, Field::ProgramName)) == kDeletionMarker;
}

std::string trimAtNul(std::string_view text) {
    return std::string(text::trimRight(text.substr(0, text.find('\0'))));
}

std::int32_t recordCount(std::int64_t lengthInBytes) {
    auto count = lengthInBytes / kRecordLength;
    const auto rest = lengthInBytes % kRecordLength;
    if (rest * 2 > kRecordLength || (rest * 2 == kRecordLength && count % 2 == 1))
        ++count;
    if (count > std::numeric_limits<std::int32_t>::max())
        throw text::RunTimeError(text::ErrorCode::Overflow);
    return static_cast<std::int32_t>(count);
}

} // namespace store
