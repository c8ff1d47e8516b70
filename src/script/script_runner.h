#pragma once

#include "script/scripted_program.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>

namespace vodogled::script {

/// Makes the picture the runner draws on for a screen width, once the
/// script's `screen` setting is known.
struct PictureMaker {
    std::function<std::unique_ptr<RunnerPicture>(int screenWidth)> make;
    /// Whether its pictures can be written (`png`); a runner without them
    /// refuses the action as a line it cannot read.
    bool writesPng = true;
};

/// The most bytes a line of a script holds, its end of line not counted.
inline constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

/// Which of standard input, output and error the runner was started without.
struct ClosedStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

/// Opens /dev/null in place of each standard stream the runner was started
/// without, so that no file it opens later takes that descriptor and gets
/// the log; says which were closed. Called first in a runner's main.
[[nodiscard]] ClosedStreams occupyClosedStreams() noexcept;

/// Replays a run of the program from a list of actions, one a line, and
/// writes what the program did as a log: every control change, every canvas
/// operation, every label painted. The log's words are a contract that tests
/// and lesson scripts rely on: add to them, never change them.
class ScriptRunner {
public:
    ScriptRunner(std::ostream& log, std::ostream& errors, PictureMaker pictures);

    /// Runs every line of the input; returns the exit status: 0 at the end
    /// of the input or after "Konec", 2 at the first line it cannot read
    /// (one too long, an input that fails to read, memory run out) and when
    /// the log cannot be written.
    int run(std::istream& input);

    /// Plays a lesson (lesson.h), read whole first, step by step from the
    /// program as it starts: each action logged as a script's, then the
    /// step's note as a `note` line in the language shown. Returns 0, 1
    /// where an `expect` line does not hold (each named on the errors), 2
    /// for a lesson that cannot be read (nothing played) or a log that
    /// cannot be written.
    int runLesson(std::istream& input);

    /// A runner program's main: actions from the file named as its one
    /// argument, or from standard input without one, or the lesson of
    /// `--lesson FILE`; the log on standard output. `usage` is printed for more arguments; a folder
    /// as the script or a closed standard output is refused with status 2.
    int runMain(int argc, char* argv[], const char* usage, ClosedStreams closed = {});

private:
    std::ostream& log_;
    std::ostream& errors_;
    PictureMaker pictures_;
};

} // namespace vodogled::script
