#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace vodogled::web {

/// The runner's log as the page keeps it: written as a stream, read from a
/// given byte on, and only its last part kept, so that a long lesson does
/// not fill the page's memory: never more than twice `kept` bytes, and
/// always at least the newest `kept` bytes, from the start of a line. A
/// reader that reads on from where it last stopped before `kept` more bytes
/// are written reads all of it.
class BoundedLog final : private std::streambuf {
public:
    explicit BoundedLog(std::size_t kept);
    BoundedLog(const BoundedLog&) = delete;
    BoundedLog& operator=(const BoundedLog&) = delete;
    ~BoundedLog() override = default;

    [[nodiscard]] std::ostream& stream() noexcept { return stream_; }

    /// The bytes written, counted from the start: where the log ends.
    [[nodiscard]] std::uint64_t end() const noexcept { return dropped_ + text_.size(); }
    /// The first byte still kept.
    [[nodiscard]] std::uint64_t start() const noexcept { return dropped_; }

    /// The log from byte `point` to its end; none where `point` is before
    /// what is kept or past the end.
    [[nodiscard]] std::optional<std::string_view> from(std::uint64_t point) const noexcept;

private:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    /// Drops the oldest part once more than twice `kept_` is held.
    void trim();

    std::size_t kept_;
    std::string text_;
    std::uint64_t dropped_ = 0;
    std::ostream stream_;
};

} // namespace vodogled::web
