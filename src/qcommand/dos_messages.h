#pragma once

#include "dos/host/command_messages.h"

#include <string_view>

namespace dos::qcommand {

// What the DOS command interpreter prints for a line it cannot carry out, word for word.
using host::kFileCreationError;
using host::kInvalidDrive;
inline constexpr std::string_view kBadCommand = "Bad command or file name";
inline constexpr std::string_view kBatchFileMissing = "Batch file missing";
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInsufficientMemory = "Insufficient memory";
inline constexpr std::string_view kInvalidDirectory = "Invalid directory";
inline constexpr std::string_view kLabelNotFound = "Label not found";
inline constexpr std::string_view kPipeFileError = "Intermediate file error during pipe";
inline constexpr std::string_view kRequiredParameterMissing = "Required parameter missing";
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";

} // namespace dos::qcommand
