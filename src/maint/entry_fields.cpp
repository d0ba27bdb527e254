#include "maint/entry_fields.h"

#include "text/number.h"
#include "text/trim.h"

namespace maint {
namespace {
using store::Field;
constexpr std::size_t kParameters = 6;
} // namespace

std::optional<std::string_view> addRefusal(const FieldTexts& fields) {
    for (std::size_t i = 0; i < kParameters; ++i)
        if (text::trimRight(fields[i]).empty())
            return "  All Fields must be filled  ";
    // The whole text's value; only its first character is stored.
    const double menu = text::numericValue(fields[1]);
    if (!(menu > 0 && menu < 10))
        return "  Menu must be less than 10 and greater than 0 ";
    return std::nullopt;
}

std::int32_t appendEntry(store::ProgramState& state, const FieldTexts& fields) {
    store::MenuRecord& record = state.menuRec;
    const store::MenuFileLock lock(state.menuFile);
    record.blank();
    std::int32_t recordNo = state.menuFile.count() + 1;
    if (recordNo == 1) {
        // The first entry's menu becomes the current one, titled with its description.
        record.set(Field::WindowNumber, fields[1]);
        record.set(Field::WindowDescription, fields[2]);
        state.menuFile.write(1);
        recordNo = 2;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        record.set(kRecordFields[i], fields[i]);
    state.menuFile.write(recordNo);
    return recordNo;
}

void rewriteEntry(store::ProgramState& state, std::int32_t recordNo, const FieldTexts& fields) {
    store::MenuRecord& record = state.menuRec;
    record.blank();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field field = kRecordFields[i];
        const bool cutAtNul = field == Field::ProgramName || field == Field::PathName;
        record.set(field, cutAtNul ? store::trimAtNul(fields[i])
                                   : std::string(text::trimRight(fields[i])));
    }
    const store::MenuFileLock lock(state.menuFile);
    state.menuFile.write(recordNo);
}

} // namespace maint
