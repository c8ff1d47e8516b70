#pragma once

#include "toolkit/controls.h"

#include <array>
#include <string>
#include <vector>

namespace vodogled::qt {

/// The message of a failed save, "%1" the file's name and "%2" the reason,
/// and the reasons that the file's writer and the encoder tell apart.
struct SaveFailureWords {
    std::string message;
    std::string noFolder;
    std::string noPermission;
    std::string diskFull;
    std::string notAFile;
    std::string sharedLink;
    std::string notEncoded;
    std::string notEncodedPdf;
};

/// The save's dialog, the question before a file is replaced ("%1" the
/// file's name) with its two buttons, and the message of a failed save.
struct SaveWords {
    std::string title;
    /// The dialog's types: PNG at 1×, 2× and 4×, then SVG.
    std::array<std::string, 4> types;
    std::string replaceTitle;
    std::string replaceQuestion;
    std::string replace;
    std::string keep;
    std::string failedTitle;
    SaveFailureWords failure;
};

/// The question when the program offers to start its picture afresh, with
/// its two buttons.
struct AfreshWords {
    std::string question;
    std::string yes;
    std::string no;
};

/// What a screen reader says of a control; `up` and `down` name an
/// up-down's arrows.
struct SpokenWords {
    std::string name;
    std::string description;
    std::string up;
    std::string down;
};

/// The program's own words and design, which the generic window shows but
/// does not hold: the program implements it from its resources. The words
/// are asked for whenever they are shown, so that they are in the program's
/// language of the moment.
class ProgramResources {
public:
    virtual ~ProgramResources() = default;

    [[nodiscard]] virtual SaveWords saveWords() const = 0;
    [[nodiscard]] virtual AfreshWords afreshWords() const = 0;
    /// The picture's own name for screen readers.
    [[nodiscard]] virtual std::string pictureName() const = 0;
    /// By the control's name and its caption now.
    [[nodiscard]] virtual SpokenWords spokenWords(const Control& control) const = 0;
    /// The label whose caption shows an up-down's value in use, by name.
    [[nodiscard]] virtual std::string valueLabel(const Control& upDown) const = 0;

    /// The window's bounds when it is not maximised.
    [[nodiscard]] virtual WindowBounds normalBounds() const = 0;
    /// The controls whose widgets are raised above the others, in this order.
    [[nodiscard]] virtual std::vector<std::string> raised() const = 0;
};

} // namespace vodogled::qt
