/*
 * Replays a script line by line against one session and maps the outcome to an exit status.
 * Settings are gathered first; the session is made lazily by the first action, or at the end of
 * the input if there was none. Each action is parsed, echoed to the log and then performed, so its
 * effects follow its own line. Script errors thrown on the way end in one handler, which names the
 * line and returns 2.
 */
#include "script_runner.h"

#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

namespace vodogled::script {

namespace {

constexpr int kDefaultScreenWidth = 1024;
// A width beyond any real screen would only make an image too large to hold.
constexpr int kMaxScreenWidth = 16384;

} // namespace

ScriptRunner::ScriptRunner(std::ostream& log, std::ostream& errors, PictureMaker pictures)
    : log_(log), errors_(errors), pictures_(std::move(pictures))
{
}

int ScriptRunner::run(std::istream& input)
{
    int screenWidth = kDefaultScreenWidth;
    // Declared before the session, which is handed *picture, so that it is destroyed after it.
    std::unique_ptr<RunnerPicture> picture;
    std::unique_ptr<Session> session;
    const auto startSession = [&] {
        picture = pictures_.make(screenWidth);
        session = std::make_unique<Session>(log_, *picture, screenWidth);
        session->start();
    };
    std::string line;
    // Counts blank and comment lines too, so that an error names the line as an editor shows it.
    int number = 0;
    try {
        while (std::getline(input, line)) {
            ++number;
            // getline drops only the '\n', so a CRLF script would leave '\r' on the last word.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::vector<std::string> words = splitWords(line);
            if (words.empty() || words[0][0] == '#') {
                continue;
            }
            // `screen` is a setting read before the start, never echoed.
            if (words[0] == "screen") {
                // The width is used up when the session is made. Before that the last setting
                // wins: `screen 800`, then `screen 1280`, starts at 1280.
                if (session) {
                    throw ScriptError("screen is allowed only before every other action");
                }
                if (words.size() != 2) {
                    throw ScriptError("screen: wrong number of arguments");
                }
                const int width = parseCount(words[1], "the screen width");
                if (width > kMaxScreenWidth) {
                    throw ScriptError("the screen width is at most " +
                                      std::to_string(kMaxScreenWidth));
                }
                screenWidth = width;
                continue;
            }
            // The action is read before anything runs, so that a line that
            // cannot be read is neither echoed nor starts the program.
            const Action action = parseAction(words);
            if (action.kind == Action::Kind::Png && !pictures_.writesPng) {
                throw ScriptError("png: this runner draws no pictures");
            }
            if (!session) {
                startSession();
            }
            log_ << "> " << line << '\n';
            session->perform(action);
            if (session->ended()) {
                log_.flush();
                return 0;
            }
        }
        // A script with no actions still logs the program's start.
        if (!session) {
            startSession();
        }
    } catch (const ScriptError& e) {
        // Flushed first, so that the log's last lines come out ahead of the error.
        log_.flush();
        errors_ << "line " << number << ": " << e.what() << '\n';
        return 2;
    }
    log_.flush();
    return 0;
}

int ScriptRunner::runMain(int argc, char* argv[], const char* usage)
{
    if (argc > 2) {
        errors_ << "usage: " << usage << '\n';
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            errors_ << "cannot open " << argv[1] << '\n';
            return 2;
        }
        return run(file);
    }
    return run(std::cin);
}

} // namespace vodogled::script
