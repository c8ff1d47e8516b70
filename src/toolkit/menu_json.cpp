/*
 * Turns a menu into JSON by appending to a single string, each submenu nested by a recursive call.
 * An item carries the same six fields whatever its kind, so a reader need not test for absent
 * ones.
 */
#include "toolkit/menu_json.h"

#include "toolkit/json_text.h"

#include <string_view>

namespace vodogled {

namespace {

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
    // Reached only by a value outside the enumerators.
    return "action";
}

void appendMenu(std::string& out, const Menu& menu)
{
    out += '[';
    for (size_t n = 0; n < menu.size(); ++n) {
        const MenuItem& item = menu[n];
        // Items after the first bring the comma before them, so none trails the last. An empty
        // menu gives [], which ends the recursion.
        out += n > 0 ? ",{\"id\":" : "{\"id\":";
        appendJsonString(out, item.id);
        out += ",\"words\":";
        appendJsonString(out, item.words);
        out += ",\"kind\":";
        appendJsonString(out, kindName(item.kind));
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
