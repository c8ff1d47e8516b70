/*
 * Sorts an errno into a coarse failure kind, keeping the number beside it.
 */
#include "toolkit/write_failure.h"

#include <cerrno>

namespace vodogled {

WriteFailure systemFailure(int error) noexcept
{
    using Kind = WriteFailure::Kind;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {Kind::DiskFull, error};
    case EACCES:
    case EPERM:
    case EROFS:
        return {Kind::NoPermission, error};
    case ENOENT:
    case ENOTDIR:
        return {Kind::MissingFolder, error};
    // Even 0 lands here and converts to true, so call this only after a failure.
    default:
        return {Kind::Other, error};
    }
}

} // namespace vodogled
