#include "dos/host/text_files.h"

#include "text/limits.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <span>
#include <vector>

namespace dos::host {
namespace {

constexpr std::uint8_t kEndOfFileMark = 0x1A;

} // namespace

void OutputFile::print(std::string_view text) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    file_.writeAllAt(position_, bytes, position_);
    position_ += static_cast<std::int64_t>(text.size());
}

std::string InputFile::input(std::int64_t count) {
    if (count < 0)
        throw text::RunTimeError(text::ErrorCode::IllegalFunctionCall);
    if (count > static_cast<std::int64_t>(text::kMaxStringLength))
        throw text::RunTimeError(text::ErrorCode::Overflow);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    const auto read = file_.readAt(
        position_, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    position_ += static_cast<std::int64_t>(read);
    if (read < bytes.size() || bytes.find(static_cast<char>(kEndOfFileMark)) != std::string::npos)
        throw text::RunTimeError(text::ErrorCode::InputPastEndOfFile);
    return bytes;
}

bool InputFile::endOfFile() const {
    std::uint8_t next = 0;
    return file_.readAt(position_, std::span(&next, 1)) == 0 || next == kEndOfFileMark;
}

} // namespace dos::host
