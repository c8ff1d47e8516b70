#pragma once

#include "script/script_runner.h"

#include <sstream>
#include <string>
#include <utility>

namespace vodogled::test {

/// What the runner gave for a script: its exit status, its log and what it
/// wrote on standard error.
struct ScriptRun {
    int status = 0;
    std::string log;
    std::string errors;
};

/// The script run by the runner, its pictures made by `pictures`.
inline ScriptRun runScript(const std::string& script, script::PictureMaker pictures)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    script::ScriptRunner runner(out, err, std::move(pictures));
    ScriptRun run;
    run.status = runner.run(in);
    run.log = out.str();
    run.errors = err.str();
    return run;
}

} // namespace vodogled::test
