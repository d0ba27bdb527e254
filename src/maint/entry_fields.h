#pragma once

#include "store/program_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maint {

// The texts of the maintenance window's seven fields, OptText 0 to 6, one per field of a
// menu record in record order.
using FieldTexts = std::array<std::string, 7>;
inline constexpr std::array<store::Field, 7> kRecordFields = {
    store::Field::ItemDescription, store::Field::WindowNumber, store::Field::WindowDescription,
    store::Field::ProgramName,     store::Field::DriveLetter,  store::Field::PathName,
    store::Field::Parameters};

// The message with which Add refuses the fields, or none: every field but the parameters
// must hold more than spaces, and the menu number's value lie between 0 and 10.
std::optional<std::string_view> addRefusal(const FieldTexts& fields);

// Add: the fields as they stand, written as a new record after the last; into an empty file
// a header made from the entry's menu number and description comes first. The new record's
// number.
std::int32_t appendEntry(store::ProgramState& state, const FieldTexts& fields);

// Update: record `recordNo` rebuilt from the fields, trailing spaces removed and the program
// name and path cut at a NUL; nothing is checked.
void rewriteEntry(store::ProgramState& state, std::int32_t recordNo, const FieldTexts& fields);

} // namespace maint
