#include "text/run_time_error.h"

namespace text {

std::string_view standardMessage(ErrorCode code) {
    switch (code) {
    case ErrorCode::IllegalFunctionCall:
        return "Illegal function call";
    case ErrorCode::Overflow:
        return "Overflow";
    case ErrorCode::OutOfMemory:
        return "Out of memory";
    case ErrorCode::OutOfStringSpace:
        return "Out of string space";
    case ErrorCode::BadFileNameOrNumber:
        return "Bad file name or number";
    case ErrorCode::FileNotFound:
        return "File not found";
    case ErrorCode::BadFileMode:
        return "Bad file mode";
    case ErrorCode::FileAlreadyOpen:
        return "File already open";
    case ErrorCode::DeviceIoError:
        return "Device I/O error";
    case ErrorCode::FileAlreadyExists:
        return "File already exists";
    case ErrorCode::DiskFull:
        return "Disk full";
    case ErrorCode::InputPastEndOfFile:
        return "Input past end of file";
    case ErrorCode::BadRecordNumber:
        return "Bad record number";
    case ErrorCode::BadFileName:
        return "Bad file name";
    case ErrorCode::TooManyFiles:
        return "Too many files";
    case ErrorCode::DeviceUnavailable:
        return "Device unavailable";
    case ErrorCode::PermissionDenied:
        return "Permission denied";
    case ErrorCode::DiskNotReady:
        return "Disk not ready";
    case ErrorCode::PathFileAccessError:
        return "Path/File access error";
    case ErrorCode::PathNotFound:
        return "Path not found";
    case ErrorCode::InvalidPropertyArrayIndex:
        return "Invalid property array index";
    case ErrorCode::ControlNotFound:
        return "Control not found";
    }
    return "Unprintable error";
}

RunTimeError::RunTimeError(ErrorCode code)
    : std::runtime_error(std::string(standardMessage(code))), code_(code) {}

void RunTimeError::nameModuleIfUnnamed(std::string_view module) {
    if (module_.empty())
        module_ = module;
}

void RunTimeError::nameFileIfUnnamed(std::string_view file) {
    if (file_.empty())
        file_ = file;
}

} // namespace text
