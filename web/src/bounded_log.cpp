#include "bounded_log.h"

namespace vodogled::web {

BoundedLog::BoundedLog(std::size_t kept) : kept_(kept), stream_(this)
{
    // Held whole from the start: a string that grew by doubling past twice
    // `kept` would keep the larger block after every trim.
    text_.reserve(2 * kept_ + 1);
}

std::optional<std::string_view> BoundedLog::from(std::uint64_t point) const noexcept
{
    if (point < dropped_ || point > end()) {
        return std::nullopt;
    }
    return std::string_view(text_).substr(static_cast<std::size_t>(point - dropped_));
}

BoundedLog::int_type BoundedLog::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        text_ += traits_type::to_char_type(c);
        trim();
    }
    return traits_type::not_eof(c);
}

std::streamsize BoundedLog::xsputn(const char* s, std::streamsize n)
{
    text_.append(s, static_cast<std::size_t>(n));
    trim();
    return n;
}

void BoundedLog::trim()
{
    if (text_.size() <= 2 * kept_) {
        return;
    }
    // At least the newest `kept_` bytes, so that a reader within them reads
    // on, from the start of a line, else (a line longer than half of them)
    // from the start of a character: what a reader reads is whole text.
    std::size_t cut = text_.size() - kept_;
    if (const std::size_t line = text_.rfind('\n', cut - 1);
        line != std::string::npos && line + kept_ / 2 >= cut) {
        cut = line + 1;
    } else {
        while (cut < text_.size() && (static_cast<unsigned char>(text_[cut]) & 0xC0u) == 0x80u) {
            ++cut;
        }
    }
    text_.erase(0, cut);
    dropped_ += cut;
}

} // namespace vodogled::web
