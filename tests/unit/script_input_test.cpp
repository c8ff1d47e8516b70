// The runner's input and log where they fail inside the process: a reader
// that runs out of memory or fails to read, a log that stops taking bytes,
// and the bounds at their edges.
#include "script/actions.h"
#include "script/null_picture.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>
#include <ios>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

namespace vodogled::script {
namespace {

/// Gives `text`, then fails the way `failure` says.
class FailingInput final : public std::streambuf {
public:
    enum class Failure { OutOfMemory, ReadError };
    FailingInput(std::string text, Failure failure) : text_(std::move(text)), failure_(failure)
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override
    {
        if (failure_ == Failure::OutOfMemory) {
            throw std::bad_alloc();
        }
        throw std::ios_base::failure("read error");
    }

private:
    std::string text_;
    Failure failure_;
};

/// Takes nothing, as a full disk or a closed pipe.
class RefusingOutput final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

struct Ran {
    int status;
    std::string errors;
};

Ran runOn(std::istream& input, std::ostream& log)
{
    std::ostringstream errors;
    ScriptRunner runner(log, errors, nullPictures());
    return {runner.run(input), errors.str()};
}

TEST(ScriptInput, AReaderThatFailsIsALineThatCannotBeRead)
{
    struct Case {
        FailingInput::Failure failure;
        const char* error;
    };
    for (const Case& c :
         {Case{FailingInput::Failure::OutOfMemory, "line 2: out of memory\n"},
          Case{FailingInput::Failure::ReadError, "line 2: the script cannot be read\n"}}) {
        SCOPED_TRACE(c.error);
        FailingInput buffer("dump\ntab", c.failure);
        std::istream input(&buffer);
        std::ostringstream log;
        const Ran ran = runOn(input, log);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.errors, c.error);
        // What ran before the failure is in the log; the cut line is not.
        EXPECT_NE(log.str().find("> dump\n"), std::string::npos);
        EXPECT_EQ(log.str().find("> tab"), std::string::npos);
    }
}

TEST(ScriptInput, ALogThatTakesNothingEndsTheRunWithStatusTwo)
{
    RefusingOutput refusing;
    std::ostream log(&refusing);
    std::istringstream input("dump\nclick Button12\n");
    const Ran ran = runOn(input, log);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.errors, "cannot write the log\n");
}

TEST(ScriptInput, TheBoundsHoldAtTheirEdges)
{
    // A comment of exactly the longest line, its CR not counted, and one
    // byte more.
    for (const size_t length : {kMaxLineBytes, kMaxLineBytes + 1}) {
        SCOPED_TRACE(length);
        // Built by appending: GCC 12 at -O3 takes a prepended "#" for an
        // overlapping copy (-Werror=restrict, a false positive).
        std::string comment(length, 'x');
        comment[0] = '#';
        std::istringstream input(comment + "\r\ndump\n");
        std::ostringstream log;
        const Ran ran = runOn(input, log);
        if (length == kMaxLineBytes) {
            EXPECT_EQ(ran.status, 0) << ran.errors;
            EXPECT_NE(log.str().find("> dump\n"), std::string::npos);
        } else {
            EXPECT_EQ(ran.status, 2);
            EXPECT_EQ(ran.errors, "line 1: a line is at most 65536 bytes\n");
        }
    }
    EXPECT_EQ(parseCount("1000000", "the count", kMaxCount), 1000000);
    EXPECT_THROW(static_cast<void>(parseCount("1000001", "the count", kMaxCount)), ScriptError);
    // A line without its end of line at the end of the input still counts.
    std::istringstream last("dump");
    std::ostringstream log;
    EXPECT_EQ(runOn(last, log).status, 0);
    EXPECT_NE(log.str().find("> dump\n"), std::string::npos);
}

} // namespace
} // namespace vodogled::script
