#pragma once

#include "script/actions.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vodogled::script {

/// A lesson that cannot be read: what() names the line (none for the
/// lesson as a whole, line 0) and says why.
class LessonError : public ScriptError {
public:
    LessonError(int line, const std::string& why);
    [[nodiscard]] int line() const noexcept { return line_; }

private:
    int line_;
};

/// One step of a lesson: the actions that bring the picture to it, the note
/// shown while it is on the screen (by language code, "sl" the Slovene one
/// that stands for every other), and the words that the picture's
/// description must hold then.
struct LessonStep {
    struct Expect {
        std::string words;
        /// Its line in the lesson, to name it when it fails.
        int line = 0;
    };
    std::vector<Action> actions;
    std::map<std::string, std::string> notes;
    std::vector<Expect> expects;

    /// The note in the language of `code`, else the Slovene one; empty
    /// without one.
    [[nodiscard]] std::string noteIn(std::string_view code) const;
};

/// A lesson: the runner's own action lines only, in steps, played from the
/// program as it starts; a title for the menu that lists it, by language.
struct Lesson {
    std::vector<LessonStep> steps;
    std::map<std::string, std::string> titles;

    /// The title in the language of `code`, else the Slovene one; empty
    /// without one.
    [[nodiscard]] std::string titleIn(std::string_view code) const;
};

/// A lesson file's bounds: its bytes, a line's and its actions in all.
inline constexpr std::size_t kMaxLessonBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLessonLineBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxLessonActions = 100'000;
/// The longest lesson link a browser's address takes, in characters.
inline constexpr std::size_t kMaxLessonLinkLength = 32'000;

/// Reads a whole lesson before anything of it is played. Lines: the actions
/// that change the program (`click`, `key`, `up`, `down`, `tab`, `backtab`,
/// `lang`, …), `step` to end a step, `note TEXT` and `note.LANG TEXT`,
/// `expect WORDS`, `title TEXT` and `title.LANG TEXT`; blank lines and `#`
/// comments (a byte order mark before the first line is skipped). Notes and titles hold only the
/// texts' characters (res::inTextCharacterSet), which every face can show. A lesson writes no file,
/// reads none and reports nothing: `png`, `save`, `dump`, `describe`,
/// `controls`, `focus`, `screen` and a forced click are refused, as is any
/// line that is not UTF-8 or that the runner cannot read. Throws
/// LessonError.
[[nodiscard]] Lesson parseLesson(std::string_view text);

/// A step's note as the log writes it: a line `note TEXT` for each of its
/// lines, as a lesson writes a note of several lines.
[[nodiscard]] std::string noteLogLines(std::string_view note);

/// A lesson's text read from a stream (a file): at most kMaxLessonBytes,
/// and one byte more where it is longer, for parseLesson to refuse. Throws
/// LessonError where it cannot be read.
[[nodiscard]] std::string readLessonText(std::istream& input);
/// A lesson read from a stream and parsed whole. Throws LessonError, also
/// where it cannot be read.
[[nodiscard]] Lesson readLesson(std::istream& input);

} // namespace vodogled::script
