#include "toolkit/menu_json.h"

#include <cstdio>
#include <string_view>

namespace vodogled {

namespace {

/// A JSON string: quotes, backslashes and control characters escaped; the
/// rest, UTF-8 included, as it is.
void appendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string_view kindName(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::Action:
        return "action";
    case MenuItem::Kind::Check:
        return "check";
    case MenuItem::Kind::Radio:
        return "radio";
    case MenuItem::Kind::Submenu:
        return "submenu";
    case MenuItem::Kind::Separator:
        return "separator";
    }
    return "action";
}

void appendMenu(std::string& out, const Menu& menu)
{
    out += '[';
    for (size_t n = 0; n < menu.size(); ++n) {
        const MenuItem& item = menu[n];
        out += n > 0 ? ",{\"id\":" : "{\"id\":";
        appendString(out, item.id);
        out += ",\"words\":";
        appendString(out, item.words);
        out += ",\"kind\":";
        appendString(out, kindName(item.kind));
        out += item.checked ? ",\"checked\":true" : ",\"checked\":false";
        out += item.enabled ? ",\"enabled\":true" : ",\"enabled\":false";
        out += ",\"items\":";
        appendMenu(out, item.items);
        out += '}';
    }
    out += ']';
}

} // namespace

std::string menuJson(const Menu& menu)
{
    std::string out;
    appendMenu(out, menu);
    return out;
}

} // namespace vodogled
