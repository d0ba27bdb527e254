#include "dos/host/host_error.h"

#include "text/cp850.h"

#include <cerrno>
#include <system_error>

namespace dos::host {

using text::ErrorCode;

text::ErrorCode errorCodeFor(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return ErrorCode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorCode::DiskFull;
    case EMFILE:
    case ENFILE:
        return ErrorCode::TooManyFiles;
    case EISDIR:
    case ENOTEMPTY:
    case EXDEV:
    case EBUSY:
    case EINVAL:
        return ErrorCode::PathFileAccessError;
    case EEXIST:
        return ErrorCode::FileAlreadyExists;
    case ENOMEM:
    case E2BIG:
        return ErrorCode::OutOfMemory;
    case ENXIO:
    case ENODEV:
        return ErrorCode::DeviceUnavailable;
    case ENOMEDIUM:
        return ErrorCode::DiskNotReady;
    default:
        return ErrorCode::DeviceIoError;
    }
}

void raiseHostError(int errnoValue, std::string_view file) {
    text::RunTimeError error(errorCodeFor(errnoValue));
    error.setSystemMessage(std::generic_category().message(errnoValue));
    error.nameFileIfUnnamed(file);
    throw error;
}

void refuseAccess(std::string_view why, std::string_view file) {
    text::RunTimeError error(ErrorCode::PathFileAccessError);
    error.setSystemMessage(why);
    error.nameFileIfUnnamed(file);
    throw error;
}

std::string shownFile(std::string_view dosName, std::string_view hostPath) {
    auto shown = text::toUtf8(dosName);
    if (!hostPath.empty())
        shown.append(" (").append(hostPath).append(")");
    return shown;
}

} // namespace dos::host
