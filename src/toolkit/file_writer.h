#pragma once

#include "toolkit/write_failure.h"

#include <string>
#include <string_view>

namespace vodogled {

/// Writes `bytes` as the file `name`, whole or not at all. The bytes go to a
/// new temporary file in the target's folder (".NAME.vodogled.XXXXXX");
/// every write, the flush to the disk and the close are checked; only then
/// is it renamed over the target. On any failure the temporary file is
/// removed and an existing file stays byte for byte as it was; such files
/// that a kill left in the folder, the user's own and a day old, are removed
/// first. A target is a regular file or a new name (never a folder, device
/// or pipe, which are refused before anything is opened); every symbolic
/// link on the way, a folder's too, is followed by followsLink
/// (write_target.h), and a file
/// that may not be written is not replaced. Where no temporary file can be
/// made, nothing is written. A replaced file keeps its mode and nothing
/// else (it is a new file: the writer's, no longer linked where the old one
/// was); a new one gets what open() gives a new file, and the umask is never
/// set.
[[nodiscard]] WriteFailure writeFileWhole(const std::string& name, std::string_view bytes);

} // namespace vodogled
