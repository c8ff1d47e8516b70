#include "script/script_runner.h"

#include "res/language.h"
#include "script/lesson.h"
#include "script/lesson_player.h"
#include "script/lesson_recorder.h"
#include "script/terminal_text.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vodogled::script {

namespace {

constexpr int kDefaultScreenWidth = 1024;
// A width beyond any real screen would only make an image too large to hold.
constexpr int kMaxScreenWidth = 16384;

/// A line ends at '\n' or at the end of the input; false at the end. Throws
/// ScriptError for a line longer than kMaxLineBytes (a '\r' before its end
/// not counted), so that no input, a device of endless zeros among them, is
/// held whole.
bool readLine(std::istream& input, std::string& line)
{
    using Traits = std::streambuf::traits_type;
    line.clear();
    std::streambuf* const buffer = input.rdbuf();
    if (buffer == nullptr || !input.good()) {
        return false;
    }
    const auto tooLong = [] {
        return ScriptError("a line is at most " + std::to_string(kMaxLineBytes) + " bytes");
    };
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        const bool atEnd = Traits::eq_int_type(c, Traits::eof());
        if (atEnd || Traits::to_char_type(c) == '\n') {
            if (line.size() > kMaxLineBytes &&
                !(line.size() == kMaxLineBytes + 1 && line.back() == '\r')) {
                throw tooLong();
            }
            if (atEnd) {
                input.setstate(std::ios::eofbit);
                return !line.empty();
            }
            return true;
        }
        if (line.size() > kMaxLineBytes) {
            throw tooLong();
        }
        line.push_back(Traits::to_char_type(c));
    }
}

/// A stream's buffer that fails to read throws; so does the reader of a
/// folder. Either is a script that cannot be read.
bool readLineOrFail(std::istream& input, std::string& line)
{
    try {
        return readLine(input, line);
    } catch (const ScriptError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw ScriptError("the script cannot be read");
    }
}

/// A log that can no longer be written ends the run.
class LogFailure : public std::runtime_error {
public:
    LogFailure() : std::runtime_error("cannot write the log") {}
};

void checkLog(std::ostream& log)
{
    if (!log) {
        throw LogFailure();
    }
}

/// A script's program, started by its first action at the screen width set
/// before it, and each line played on it.
class Session {
public:
    Session(std::ostream& log, const PictureMaker& pictures) : log_(log), pictures_(pictures) {}

    /// Reads and plays one line of the script (its '\r' already taken
    /// off); false once the program has ended.
    bool play(const std::string& line)
    {
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') {
            return true;
        }
        // `screen` is a setting read before the start, never echoed.
        if (words[0] == "screen") {
            setScreen(words);
            return true;
        }
        if (words[0] == "record") {
            record(words, line);
            return true;
        }
        // The action is read before anything runs, so that a line that
        // cannot be read is neither echoed nor starts the program.
        const Action action = parseAction(words);
        if (action.forced && recorder_) {
            throw ScriptError("force: a lesson recorded holds only what the pupil can do");
        }
        if (action.kind == Action::Kind::Png && !pictures_.writesPng) {
            throw ScriptError("png: this runner draws no pictures");
        }
        if (action.kind == Action::Kind::Save && !pictures_.writesPng) {
            throw ScriptError("save: this runner draws no pictures");
        }
        start();
        log_ << "> " << line << '\n';
        program_->perform(action);
        checkLog(log_);
        return !program_->ended();
    }

    /// Starts the program if no action has: an empty script still logs
    /// the creation.
    void start()
    {
        if (!program_) {
            picture_ = pictures_.make(screenWidth_);
            program_ = std::make_unique<ScriptedProgram>(log_, *picture_, screenWidth_);
            program_->start();
        }
    }

private:
    /// `record`: the program made anew as a lesson starts, and recorded
    /// from there (LessonRecorder); `record end`: the lesson recorded, each
    /// of its lines logged after `lesson `. A script writes no lesson file.
    void record(const std::vector<std::string>& words, const std::string& line)
    {
        const bool end = words.size() == 2 && words[1] == "end";
        if (words.size() > 2 || (words.size() == 2 && !end)) {
            throw ScriptError("record: no argument, or `end`");
        }
        if (end && !recorder_) {
            throw ScriptError("record end: no lesson is being recorded");
        }
        start();
        log_ << "> " << line << '\n';
        if (end) {
            const std::string text = recorder_->text();
            recorder_.reset();
            for (size_t at = 0; at < text.size();) {
                const size_t next = text.find('\n', at);
                log_ << "lesson " << text.substr(at, next - at) << '\n';
                at = next == std::string::npos ? text.size() : next + 1;
            }
        } else if (!program_->ended()) {
            recorder_.reset();
            program_->restart();
            recorder_ = std::make_unique<LessonRecorder>(program_->form());
            recorder_->filled = [this] { log_ << "record full\n"; };
        }
        checkLog(log_);
    }

    void setScreen(const std::vector<std::string>& words)
    {
        if (program_) {
            throw ScriptError("screen is allowed only before every other action");
        }
        if (words.size() != 2) {
            throw ScriptError("screen: wrong number of arguments");
        }
        screenWidth_ = parseCount(words[1], "the screen width", kMaxScreenWidth);
    }

    std::ostream& log_;
    const PictureMaker& pictures_;
    int screenWidth_ = kDefaultScreenWidth;
    std::unique_ptr<RunnerPicture> picture_;
    std::unique_ptr<ScriptedProgram> program_;
    /// Watches the program, and so goes before it.
    std::unique_ptr<LessonRecorder> recorder_;
};

} // namespace

ScriptRunner::ScriptRunner(std::ostream& log, std::ostream& errors, PictureMaker pictures)
    : log_(log), errors_(errors), pictures_(std::move(pictures))
{
}

int ScriptRunner::run(std::istream& input)
{
    Session session(log_, pictures_);
    std::string line;
    // Counted in 64 bits: no input is long enough to wrap it.
    std::uint64_t number = 0;
    try {
        // The number is the line's being read, so that a line too long or
        // one that fails to read is named too.
        for (;;) {
            ++number;
            if (!readLineOrFail(input, line)) {
                break;
            }
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!session.play(line)) {
                break;
            }
        }
        // A stream that failed to read says so only in its state.
        if (input.bad()) {
            throw ScriptError("the script cannot be read");
        }
        session.start();
        log_.flush();
        checkLog(log_);
    } catch (const ScriptError& e) {
        log_.flush();
        errors_ << "line " << number << ": " << terminalText(e.what()) << '\n';
        return 2;
    } catch (const LogFailure& e) {
        errors_ << e.what() << '\n';
        return 2;
    } catch (const std::bad_alloc&) {
        log_.flush();
        errors_ << "line " << number << ": out of memory\n";
        return 2;
    }
    return 0;
}

int ScriptRunner::runLesson(std::istream& input)
{
    Lesson lesson;
    try {
        lesson = readLesson(input);
    } catch (const LessonError& e) {
        errors_ << terminalText(e.what()) << '\n';
        return 2;
    }
    int status = 0;
    try {
        // As the program starts: in Slovene, whatever was played before.
        res::setCurrentLanguage(res::kSlovene);
        const std::unique_ptr<RunnerPicture> picture = pictures_.make(kDefaultScreenWidth);
        ScriptedProgram program(log_, *picture, kDefaultScreenWidth);
        program.start();
        // Played as every face plays it, a step after another.
        LessonPlayer player(program.form(), std::move(lesson),
                            {[&] { program.restart(); },
                             [&](const Action& action) {
                                 log_ << "> " << actionLine(action) << '\n';
                                 program.perform(action);
                                 checkLog(log_);
                             },
                             [&](const std::string& note) { log_ << noteLogLines(note); }});
        const auto checkExpects = [&] {
            const LessonStep& step = player.lesson().steps[player.step() - 1];
            if (step.expects.empty()) {
                return;
            }
            const std::string described = program.form().pictureDescription();
            for (const LessonStep::Expect& expect : step.expects) {
                if (described.find(expect.words) == std::string::npos) {
                    errors_ << "line " << expect.line << ": step " << player.step()
                            << ": the picture's description does not hold \""
                            << terminalText(expect.words) << "\": " << described << '\n';
                    status = 1;
                }
            }
        };
        player.start(true);
        checkExpects();
        while (!player.atLast() && !program.ended()) {
            player.next();
            checkExpects();
        }
        log_.flush();
        checkLog(log_);
    } catch (const LogFailure& e) {
        errors_ << e.what() << '\n';
        return 2;
    }
    return status;
}

int ScriptRunner::runMain(int argc, char* argv[], const char* usage, ClosedStreams closed)
{
    const bool lesson = argc == 3 && std::string_view(argv[1]) == "--lesson";
    if (argc > 2 && !lesson) {
        errors_ << "usage: " << usage << '\n';
        return 2;
    }
    if (closed.output) {
        errors_ << "standard output is closed: the log cannot be written\n";
        return 2;
    }
    if (argc >= 2) {
        const char* const name = argv[argc - 1];
        // A folder opens as a file that fails at its first read.
        struct stat info {};
        if (::stat(name, &info) == 0 && S_ISDIR(info.st_mode)) {
            errors_ << terminalText(name) << " is a folder, not a "
                    << (lesson ? "lesson" : "script") << '\n';
            return 2;
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            errors_ << "cannot open " << terminalText(name) << '\n';
            return 2;
        }
        return lesson ? runLesson(file) : run(file);
    }
    if (closed.input) {
        errors_ << "standard input is closed: no script to read\n";
        return 2;
    }
    return run(std::cin);
}

ClosedStreams occupyClosedStreams() noexcept
{
    ClosedStreams closed;
    bool* const flags[] = {&closed.input, &closed.output, &closed.error};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            *flags[fd] = true;
            // The lowest free descriptor is this one.
            static_cast<void>(::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY));
        }
    }
    return closed;
}

} // namespace vodogled::script
