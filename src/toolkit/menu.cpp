/*
 * Builds menu items as plain values and finds them again by id. A menu is a tree that owns its
 * submenus by value, and the search walks it depth first, an item before its own submenu.
 */
#include "toolkit/menu.h"

#include <utility>

namespace vodogled {

MenuItem menuAction(std::string id, std::string words, bool enabled)
{
    return {.kind = MenuItem::Kind::Action,
            .id = std::move(id),
            .words = std::move(words),
            .checked = false,
            .enabled = enabled,
            .items = {}};
}

MenuItem menuCheck(std::string id, std::string words, bool checked)
{
    return {.kind = MenuItem::Kind::Check,
            .id = std::move(id),
            .words = std::move(words),
            .checked = checked,
            .enabled = true,
            .items = {}};
}

MenuItem menuRadio(std::string id, std::string words, bool checked)
{
    // Differs from a check item in its kind alone. Marking it does not unmark its neighbours, so
    // the caller keeps a run to one mark.
    MenuItem item = menuCheck(std::move(id), std::move(words), checked);
    item.kind = MenuItem::Kind::Radio;
    return item;
}

MenuItem menuSubmenu(std::string id, std::string words, Menu items)
{
    return {.kind = MenuItem::Kind::Submenu,
            .id = std::move(id),
            .words = std::move(words),
            .checked = false,
            .enabled = true,
            .items = std::move(items)};
}

MenuItem menuSeparator()
{
    return {.kind = MenuItem::Kind::Separator,
            .id = {},
            .words = {},
            .checked = false,
            .enabled = true,
            .items = {}};
}

const MenuItem* findMenuItem(const Menu& menu, std::string_view id)
{
    for (const MenuItem& item : menu) {
        // Without the test of the kind, a search for an empty id would stop at a separator.
        if (item.kind != MenuItem::Kind::Separator && item.id == id) {
            return &item;
        }
        // The pointer leads into the caller's menu and holds only while that menu lives unchanged.
        if (const MenuItem* inner = findMenuItem(item.items, id)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace vodogled
