#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// The run-time errors of the system, numbered as the language's run-time library numbers
// them. Every failing operation of every layer (a file, a number, a string, the forms
// toolkit) raises a RunTimeError; it lives here, at the language level, because the number
// and string rules raise it too and the toolkit may not depend on the DOS layer.
enum class ErrorCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    OutOfStringSpace = 14,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
    // The forms toolkit's misuse errors.
    InvalidPropertyArrayIndex = 381,
    ControlNotFound = 730,
};

// The standard message of an error, as the report shows it ("File not found").
std::string_view standardMessage(ErrorCode code);

class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(ErrorCode code);

    ErrorCode code() const { return code_; }
    // The module in which the error occurred (MENUWIN, OPTIONS, ...); empty until the code
    // that knows it (the toolkit, running a form's handler) names it.
    const std::string& module() const { return module_; }
    void nameModuleIfUnnamed(std::string_view module);

    // What failed on the host, for a user of the host, in the host's text (UTF-8): the file
    // the error concerned, by its DOS name and host path as the host layer shows them, and
    // the host's own message for the failure ("Is a directory"). Empty where not known: the
    // rules of the language know neither.
    const std::string& file() const { return file_; }
    const std::string& systemMessage() const { return systemMessage_; }
    void nameFileIfUnnamed(std::string_view file);
    void setSystemMessage(std::string_view message) { systemMessage_ = message; }

  private:
    ErrorCode code_;
    std::string module_;
    std::string file_;
    std::string systemMessage_;
};

} // namespace text
