// A change of language in the middle of a lesson: the picture is drawn again
// in the new language's words, so that it is the picture of the same lesson
// run in that language from the start, and the runner logs the drawing after
// the change's echo.
#include "script/qt/qt_pictures.h"
#include "support/script_run.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

test::ScriptRun runScript(const std::string& script)
{
    return test::runScript(script, qtPictures());
}

QByteArray contentsOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The words of an SVG: its text elements, with their places and fonts, in
/// sorted order (the labels on a picture are written in the order they were
/// painted, which a drawing again need not keep). Of the overlay's group only
/// the words seen: the last written at each place, since the readout writes
/// a line again over its old one where the drawing again writes it once.
std::vector<std::string> wordsOf(const QByteArray& svg)
{
    std::vector<std::string> words;
    std::map<std::string, std::string> seen;
    bool overlay = false;
    for (const QByteArray& line : svg.split('\n')) {
        if (line.startsWith("<g id=\"overlay\"")) {
            overlay = true;
        } else if (line.startsWith("<text ")) {
            const std::string text = line.toStdString();
            if (overlay) {
                seen[text.substr(0, text.find(" textLength="))] = text;
            } else {
                words.push_back(text);
            }
        }
    }
    for (const auto& [place, text] : seen) {
        words.push_back(text);
    }
    std::sort(words.begin(), words.end());
    return words;
}

/// The log's lines from the echo of `echo` up to the next echo.
std::vector<std::string> linesAfter(const std::string& log, const std::string& echo)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("> ")) {
            inside = line == echo;
            continue;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(RunnerLanguage, ASwitchMidLessonDrawsThePictureOfTheLessonInTheNewLanguage)
{
    // Each lesson in two parts, the switch between them: on the opening
    // picture that no rectangle started, mid point run, after a sweep, in
    // the water's view with the eye T and the ceiling, with the panels open,
    // with the choices beside the sketches shown, and back and forth.
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"the opening picture", "click Button12\n", "key n 3\n", "en", "sl"},
        {"sketch 1, back to Slovene", "click Button12\nclick Button1\nkey n 40\n", "key n 5\n",
         "en", "sl"},
        {"sketch 1, to English", "click Button12\nclick Button1\nkey n 40\n", "", "sl", "en"},
        {"sketch 2's sweep", "click Button12\nclick Button4\n", "click Button8\n", "sl", "en"},
        {"sketch 4 from the water", "click Button12\nclick Button5\nclick Button4\nup UpDown3 5\n",
         "click Button4\n", "en", "sl"},
        {"the panels open", "click Button12\nclick Button1\nkey n 9\nclick Button10\n",
         "click Button10\nkey n 2\n", "sl", "en"},
        // The choices beside the sketches, the readout's words among them.
        {"sketch 1, every choice shown",
         "click Button12\nshow sagittal on\nshow dashed on\nshow caustic on\n"
         "show critical on\nshow readout on\nclick Button1\nkey n 9\n",
         "key n 2\n", "en", "sl"},
        {"sketch 3's readout, to English",
         "click Button12\nclick Button5\nshow readout on\nshow sagittal on\nclick Button1\n"
         "key n 5\n",
         "", "sl", "en"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole =
            (QDir(dir.path()).filePath(QStringLiteral("whole"))).toStdString();
        const std::string switched =
            (QDir(dir.path()).filePath(QStringLiteral("switched"))).toStdString();
        const test::ScriptRun from =
            runScript(std::string("lang ") + c.to + "\n" + c.before + c.after + "png " + whole +
                      ".png 2\nsave " + whole + ".svg\n");
        ASSERT_EQ(from.status, 0) << from.errors;
        const std::string change = std::string("lang ") + c.to;
        const test::ScriptRun mid =
            runScript(std::string("lang ") + c.from + "\n" + c.before + change + "\n" + c.after +
                      "png " + switched + ".png 2\nsave " + switched + ".svg\n");
        ASSERT_EQ(mid.status, 0) << mid.errors;
        EXPECT_EQ(contentsOf(QString::fromStdString(switched + ".png")),
                  contentsOf(QString::fromStdString(whole + ".png")))
            << "the picture differs from the lesson's in the new language";
        const std::vector<std::string> words =
            wordsOf(contentsOf(QString::fromStdString(switched + ".svg")));
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words, wordsOf(contentsOf(QString::fromStdString(whole + ".svg"))))
            << "the SVG's words differ from the lesson's in the new language";
        // The drawing again follows the change's own lines.
        const std::vector<std::string> logged = linesAfter(mid.log, "> " + change);
        EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                               [](const std::string& l) { return l.starts_with("text "); }),
                  logged.end());
    }
}

TEST(RunnerLanguage, PastTheBoundOfWhatWasDrawnTheSwitchOffersToStartAfresh)
{
    // A long run, the rays toggled so that every press draws: the oldest
    // part of what was drawn is gone. The switch re-captions, draws
    // nothing, and offers a start afresh; `afresh` takes it, in the new
    // words, and from then on a switch draws the picture again.
    std::string script = "click Button12\nclick Button1\n";
    for (int i = 0; i < 60; ++i) {
        script += "key n 97\nclick Button2\n";
    }
    const test::ScriptRun run = runScript(script + "lang en\nafresh\nkey n 3\nlang sl\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> offered = linesAfter(run.log, "> lang en");
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back(), "offer afresh");
    for (const std::string& line : offered) {
        EXPECT_FALSE(line.starts_with("text ") || line.starts_with("line ")) << line;
    }
    const std::vector<std::string> afresh = linesAfter(run.log, "> afresh");
    EXPECT_NE(std::find(afresh.begin(), afresh.end(), "rect 1 95 1024 800"), afresh.end());
    EXPECT_NE(std::find_if(afresh.begin(), afresh.end(),
                           [](const std::string& l) { return l.ends_with(" WATER"); }),
              afresh.end());
    const std::vector<std::string> back = linesAfter(run.log, "> lang sl");
    EXPECT_NE(std::find_if(back.begin(), back.end(),
                           [](const std::string& l) { return l.ends_with(" VODA"); }),
              back.end());
    EXPECT_EQ(std::find(back.begin(), back.end(), "offer afresh"), back.end());
}

} // namespace
} // namespace vodogled::script
