#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// A batch file being carried out: its lines, where it stands in them, and its replaceable
// parameters. The lines are read whole before the first is carried out: the menu that the
// launch batch file's last line starts writes a new BATCHRUN.BAT, which must not be read on
// from the old one's offset.
class BatchFile {
  public:
    // `parameters`: %0, the name the batch file was called by, then the rest (batchParameters).
    // `echoBefore`: the echo state to give back when the batch file ends.
    BatchFile(std::vector<std::string> lines, std::vector<std::string> parameters, bool echoBefore);

    // The next line, none after the last.
    std::optional<std::string> nextLine();
    // %0 to %9: the parameter `n` places after the shifts; empty when there is none.
    std::string_view parameter(int n) const;
    // SHIFT: every parameter moves down one place, %0 is lost and one beyond %9 comes in.
    void shift() { ++shifted_; }
    // GOTO: goes on with the line after the first label of that name, letter case ignored
    // and its first eight characters counting, as in DOS; false when there is none.
    bool goTo(std::string_view label);
    bool echoBefore() const { return echoBefore_; }

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::vector<std::string> parameters_;
    std::size_t shifted_ = 0;
    bool echoBefore_;
};

// The parameters of a batch file named with `tail` after its `name`: %0 is the name as
// written, and the tail is split as DOS splits it, at blanks, commas, semicolons and equals
// signs; a double-quoted stretch stays one parameter, quotes and all, so that "%1" hands it
// on whole.
std::vector<std::string> batchParameters(std::string_view name, std::string_view tail);

// The label a line defines (":NAME", blanks allowed before the colon): the name up to a
// blank; none for any other line.
std::optional<std::string_view> labelOf(std::string_view line);

} // namespace dos::qcommand
