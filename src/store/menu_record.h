#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

// The fields of a record of MNUCNF.DAT, in the order they lie in it.
enum class Field {
    ItemDescription,
    WindowNumber,
    WindowDescription,
    ProgramName,
    DriveLetter,
    PathName,
    Parameters,
    Reserved
};

inline constexpr int kRecordLength = 150;

// Where a field lies in a record: its first byte and its width. Known where the record is
// read, so that copying a field out is a copy of a known size.
struct FieldPlacement {
    std::size_t offset;
    std::size_t width;
};
constexpr FieldPlacement placementOf(Field field) {
    switch (field) {
    case Field::ItemDescription:
        return {0, 30};
    case Field::WindowNumber:
        return {30, 1};
    case Field::WindowDescription:
        return {31, 25};
    case Field::ProgramName:
        return {56, 12};
    case Field::DriveLetter:
        return {68, 1};
    case Field::PathName:
        return {69, 30};
    case Field::Parameters:
        return {99, 20};
    case Field::Reserved:
        return {119, 31};
    }
    return {0, 0};
}
static_assert(placementOf(Field::Reserved).offset + placementOf(Field::Reserved).width ==
              kRecordLength);

// Stored in ProgramName, it marks a record for the purge to remove.
inline constexpr std::string_view kDeletionMarker = "DELETEREC";

// One 150-byte record of MNUCNF.DAT, the header (record 1) and the entries alike: fixed-width
// fields of code page 850 text, left-aligned and padded with spaces, no terminator. A new
// record holds NUL bytes until it is read or blanked.
class MenuRecord {
  public:
    // Copied from the left, cut at the field's width, padded with spaces.
    void set(Field field, std::string_view text);
    // The field's full width, trailing spaces included.
    std::string get(Field field) const;
    // The same, as it lies in the record: no copy, valid while the record is unchanged.
    std::string_view view(Field field) const;
    // BlankMenuRec: all 150 bytes spaces, Reserved included.
    void blank();

    std::span<std::uint8_t, kRecordLength> bytes() { return bytes_; }
    std::span<const std::uint8_t, kRecordLength> bytes() const { return bytes_; }

    // The menu number the record carries: the digits 1 to 9 give 1 to 9, any other
    // character 0, so such a record belongs to no menu.
    std::int16_t windowNumberValue() const;
    // ProgramName, trailing spaces removed, is the deletion marker.
    bool isMarkedDeleted() const;

  private:
    std::array<std::uint8_t, kRecordLength> bytes_{};
};

// The same two readings of a record's bytes where they lie, in a block read from the file.
using RecordBytes = std::span<const std::uint8_t, kRecordLength>;
std::int16_t windowNumberValueOf(RecordBytes record);
// A field as it lies in the record's bytes, trailing spaces included.
inline std::string_view fieldOf(RecordBytes record, Field field) {
    const auto [offset, width] = placementOf(field);
    return {reinterpret_cast<const char*>(record.data()) + offset, width};
}
inline std::string_view MenuRecord::view(Field field) const {
    return fieldOf(bytes(), field);
}
bool isMarkedDeleted(RecordBytes record);

// TrimAtNul: the text up to its first NUL, trailing spaces (and only spaces) removed.
std::string trimAtNul(std::string_view text);

// The number of records in a file of that many bytes: the nearest whole number of records,
// halves to the even one (225 bytes: 2, 375 bytes: 2). "Overflow" beyond a 32-bit count.
std::int32_t recordCount(std::int64_t lengthInBytes);

} // namespace store
