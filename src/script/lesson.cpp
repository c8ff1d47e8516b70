#include "script/lesson.h"

#include "res/character_set.h"
#include "res/language.h"
#include "script/perform.h"
#include "toolkit/utf8.h"

#include <istream>

namespace vodogled::script {

namespace {

/// The rest of a line after its first word and the blanks that follow it.
std::string_view restAfterVerb(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t");
    const size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) {
        return {};
    }
    const size_t rest = line.find_first_not_of(" \t", end);
    return rest == std::string_view::npos ? std::string_view{} : line.substr(rest);
}

std::string hex(char32_t c)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
        digits += kDigits[(c >> shift) & 0xF];
    }
    return digits;
}

/// Why a line that reads as an action of the runner has no place in a
/// lesson; empty where it has.
std::string refusal(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Png:
    case Action::Kind::Save:
        return "a lesson writes no file";
    case Action::Kind::Dump:
    case Action::Kind::Controls:
    case Action::Kind::Focus:
    case Action::Kind::Describe:
        return "the runner's report lines have no place in a lesson";
    default:
        break;
    }
    if (action.forced) {
        return "a lesson clicks only what the pupil can click (no force)";
    }
    if (!changesProgram(action)) {
        return "not an action of the program";
    }
    return {};
}

/// The text of a language, else the Slovene one.
std::string inLanguage(const std::map<std::string, std::string>& texts, std::string_view code)
{
    if (const auto it = texts.find(std::string(code)); it != texts.end()) {
        return it->second;
    }
    const auto slovene = texts.find("sl");
    return slovene != texts.end() ? slovene->second : std::string();
}

/// The words of a `note` or `title` line, added to its language's text
/// (several lines make one, a line apart); `verb` is "note" or "title".
void addWords(std::map<std::string, std::string>& texts, std::string_view verb,
              std::string_view line, int number)
{
    const std::string_view word = line.substr(line.find_first_not_of(" \t"));
    const std::string_view first = word.substr(0, word.find_first_of(" \t"));
    const std::string code = first == verb ? "sl" : std::string(first.substr(verb.size() + 1));
    if (!res::languageOfCode(code)) {
        throw LessonError(number, "no language " + code);
    }
    const std::string_view words = restAfterVerb(line);
    // The line is UTF-8 already.
    const std::u32string codes = fromUtf8(words).value_or(std::u32string());
    for (const char32_t c : codes) {
        if (!res::inTextCharacterSet(c)) {
            throw LessonError(number, std::string(verb) +
                                          ": a character the texts do not hold (U+" + hex(c) + ")");
        }
    }
    // Appended in parts: GCC 12 at -O3 warns falsely (-Wrestrict) of a
    // literal prepended to a string.
    std::string& text = texts[code];
    if (!text.empty()) {
        text += '\n';
    }
    text += words;
}

/// The next line of `text` from `at`, its '\r' taken off, checked as a
/// lesson's line; `at` moves past it.
std::string_view nextLine(std::string_view text, size_t& at, int number)
{
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > kMaxLessonLineBytes) {
        throw LessonError(number,
                          "a line is at most " + std::to_string(kMaxLessonLineBytes) + " bytes");
    }
    if (!fromUtf8(line) || line.find('\0') != std::string_view::npos) {
        throw LessonError(number, "not UTF-8 text");
    }
    return line;
}

/// An action line, read as the runner reads it and refused where a lesson
/// may not hold it.
Action lessonAction(const std::vector<std::string>& words, int number)
{
    Action action;
    try {
        action = parseAction(words);
    } catch (const ScriptError& e) {
        throw LessonError(number, e.what());
    }
    if (std::string why = refusal(action); !why.empty()) {
        throw LessonError(number, why.insert(0, words[0] + ": "));
    }
    return action;
}

/// The lesson as its lines are read: the steps so far and the one being
/// read.
class LessonBuilder {
public:
    void take(std::string_view line, int number)
    {
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') {
            return;
        }
        const std::string& verb = words[0];
        if (verb == "step") {
            if (words.size() != 1) {
                throw LessonError(number, "step: no arguments");
            }
            lesson_.steps.push_back(std::move(step_));
            step_ = {};
            stepHasContent_ = false;
        } else if (verb == "note" || verb.starts_with("note.")) {
            addWords(step_.notes, "note", line, number);
            stepHasContent_ = true;
        } else if (verb == "title" || verb.starts_with("title.")) {
            addWords(lesson_.titles, "title", line, number);
        } else if (verb == "expect") {
            if (words.size() < 2) {
                throw LessonError(number, "expect: the words the picture's description holds");
            }
            step_.expects.push_back({std::string(restAfterVerb(line)), number});
            stepHasContent_ = true;
        } else if (verb == "screen") {
            throw LessonError(number, "a lesson starts from the program as it starts");
        } else {
            Action action = lessonAction(words, number);
            if (++actions_ > kMaxLessonActions) {
                throw LessonError(number, "a lesson holds at most " +
                                              std::to_string(kMaxLessonActions) + " actions");
            }
            step_.actions.push_back(std::move(action));
            stepHasContent_ = true;
        }
    }

    Lesson finish()
    {
        if (stepHasContent_) {
            lesson_.steps.push_back(std::move(step_));
        }
        if (lesson_.steps.empty()) {
            throw LessonError(0, "a lesson has at least one step");
        }
        return std::move(lesson_);
    }

private:
    Lesson lesson_;
    LessonStep step_;
    bool stepHasContent_ = false;
    size_t actions_ = 0;
};

} // namespace

LessonError::LessonError(int line, const std::string& why)
    : ScriptError(line > 0 ? "line " + std::to_string(line) + ": " + why : why), line_(line)
{
}

std::string LessonStep::noteIn(std::string_view code) const
{
    return inLanguage(notes, code);
}

std::string Lesson::titleIn(std::string_view code) const
{
    return inLanguage(titles, code);
}

Lesson parseLesson(std::string_view text)
{
    if (text.size() > kMaxLessonBytes) {
        throw LessonError(0, "a lesson is at most " + std::to_string(kMaxLessonBytes) + " bytes");
    }
    LessonBuilder lesson;
    int number = 0;
    // A byte order mark, which some editors write before UTF-8 text, is
    // no part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < text.size()) {
        ++number;
        lesson.take(nextLine(text, at, number), number);
    }
    return lesson.finish();
}

std::string noteLogLines(std::string_view note)
{
    std::string lines;
    size_t at = 0;
    for (;;) {
        const size_t end = note.find('\n', at);
        lines += "note ";
        lines += note.substr(at, end - at);
        lines += '\n';
        if (end == std::string_view::npos) {
            return lines;
        }
        at = end + 1;
    }
}

std::string readLessonText(std::istream& input)
{
    // One byte more than a lesson may hold, to tell a lesson too large.
    std::string text(kMaxLessonBytes + 1, '\0');
    input.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (input.bad()) {
        throw LessonError(0, "the lesson cannot be read");
    }
    text.resize(static_cast<size_t>(input.gcount()));
    return text;
}

Lesson readLesson(std::istream& input)
{
    return parseLesson(readLessonText(input));
}

} // namespace vodogled::script
