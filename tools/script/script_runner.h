#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace vodogled::script {

/// Replays a run of the program from a list of actions, one a line, and
/// writes what the program did as a log: every control change, every canvas
/// operation, every label painted. The log's words are a contract that tests
/// and lesson scripts rely on: add to them, never change them.
class ScriptRunner {
public:
    ScriptRunner(std::ostream& log, std::ostream& errors);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Runs every line of the input; returns the exit status: 0 at the end
    /// of the input or after "Konec", 2 at the first line it cannot read.
    int run(std::istream& input);

private:
    class Session;
    std::ostream& log_;
    std::ostream& errors_;
};

} // namespace vodogled::script
