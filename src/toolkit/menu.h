#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vodogled {

/// One item of a menu as the program describes it and every face shows it:
/// the face renders the words, marks and submenus, performs the items it
/// knows itself (a dialog, the clipboard, its own size) and hands every
/// other item's id back to the program.
struct MenuItem {
    enum class Kind {
        /// Chosen, it does something.
        Action,
        /// An item with a mark of its own, on or off.
        Check,
        /// One of a run of neighbouring items of which exactly one is marked.
        Radio,
        /// Opens `items`.
        Submenu,
        /// A line between groups; no id, no words.
        Separator
    };

    Kind kind = Kind::Action;
    /// What the item is called when chosen, in no language: "save", "lang.en".
    std::string id;
    std::string words;
    bool checked = false;
    bool enabled = true;
    /// A submenu's items.
    std::vector<MenuItem> items;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

using Menu = std::vector<MenuItem>;

[[nodiscard]] MenuItem menuAction(std::string id, std::string words, bool enabled = true);
[[nodiscard]] MenuItem menuCheck(std::string id, std::string words, bool checked);
[[nodiscard]] MenuItem menuRadio(std::string id, std::string words, bool checked);
[[nodiscard]] MenuItem menuSubmenu(std::string id, std::string words, Menu items);
[[nodiscard]] MenuItem menuSeparator();

/// The item of that id anywhere in the menu, its submenus included; none
/// where no item has it.
[[nodiscard]] const MenuItem* findMenuItem(const Menu& menu, std::string_view id);

/// The items a face performs itself, by their ids: the picture's file dialog,
/// the clipboard, the printer, the window's size and its screen reader's
/// speech are the face's.
namespace face_item {
inline constexpr std::string_view kSave = "save";
inline constexpr std::string_view kSaveCropped = "save.cropped";
inline constexpr std::string_view kCopy = "copy";
inline constexpr std::string_view kPrint = "print";
inline constexpr std::string_view kFitToScreen = "fit";
inline constexpr std::string_view kActualSize = "actual";
/// The picture's words spoken whole (Window::announcePicture).
inline constexpr std::string_view kDescribe = "describe";
} // namespace face_item

} // namespace vodogled
