// Both runners as processes against what a hostile or unlucky world hands
// them: a disk that fills up, a folder they may not write, a link another
// user planted, a pipe or a device as the picture, names and lines no file
// system or reader should take, and a log with nowhere to go. Each ends with
// its reason and status 2, leaves an existing file byte for byte and no
// temporary file behind; a runner killed while it writes leaves the old
// picture or the new one, whole.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kScript = VODOGLED_SCRIPT_BINARY;
const std::string kReplay = VODOGLED_REPLAY_BINARY;
// The runner with a catalogue the build takes that is hostile at run time
// (tests/catalogue/hostile_catalogue.py), as language xx.
const std::string kHostileCatalogue = VODOGLED_HOSTILE_CATALOGUE_BINARY;

bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Where the machine cannot stage a case, the case is skipped with its
// reason; in CI, which runs as root and may do all of them, that is a
// failure.
#define SKIP_OR_FAIL(why)                                                                          \
    do {                                                                                           \
        if (underCi()) {                                                                           \
            FAIL() << (why);                                                                       \
        }                                                                                          \
        GTEST_SKIP() << (why);                                                                     \
    } while (false)

std::string readAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Every name in a folder, hidden ones too.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QString::fromStdString(folder))
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        names.push_back(name.toStdString());
    }
    return names;
}

enum class Output { File, Closed, DevFull };

struct Child {
    std::string binary;
    std::vector<std::string> arguments;
    /// The file standard input reads; /dev/null without one.
    std::string input = "/dev/null";
    Output output = Output::File;
    /// The largest file the runner may write.
    rlim_t fileSize = RLIM_INFINITY;
    /// Root without its right to write past permissions, as any user is.
    bool asAnyUser = false;
};

struct Ran {
    bool exited = false;
    int status = -1;
    std::string out;
    std::string err;
};

constexpr int kCannotDropOverride = 125;

/// Starts the runner as a user would; its output and errors go to files in
/// `folder`.
pid_t start(const Child& child, const std::string& folder)
{
    const std::string out = folder + "/.out";
    const std::string err = folder + "/.err";
    std::vector<std::string> words{child.binary};
    words.insert(words.end(), child.arguments.begin(), child.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    // In the child only what is safe between fork and exec.
    ::dup2(::open(child.input.c_str(), O_RDONLY), 0);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    switch (child.output) {
    case Output::File:
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        break;
    case Output::Closed:
        ::close(1);
        break;
    case Output::DevFull:
        ::dup2(::open("/dev/full", O_WRONLY), 1);
        break;
    }
    if (child.fileSize != RLIM_INFINITY) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = child.fileSize;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (child.asAnyUser && ::geteuid() == 0) {
        // What the program is given at exec is cut to this bounding set.
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
                ::_exit(kCannotDropOverride);
            }
        }
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

Ran run(const Child& child, const std::string& folder)
{
    const pid_t pid = start(child, folder);
    Ran ran;
    int status = 0;
    // A pipe that blocked the runner would keep it past any limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << child.binary << " did not finish";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ran.exited = WIFEXITED(status);
    ran.status = ran.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    ran.out = readAll(folder + "/.out");
    ran.err = readAll(folder + "/.err");
    ::unlink((folder + "/.out").c_str());
    ::unlink((folder + "/.err").c_str());
    return ran;
}

/// The bytes a file held before a runner was let at it.
const std::string kOldBytes = std::string(20000, 'o') + "the old picture";

struct Case {
    const char* what;
    /// Which runners take the case: both, or only the one that draws.
    bool replayToo;
    /// Makes what the case needs in its folder; returns the script, with
    /// `@` for the folder. May set the child's settings.
    std::function<std::string(const std::string& folder, Child& child)> stage;
    /// The one line on standard error, `@` for the folder.
    std::string error;
};

std::string withFolder(std::string text, const std::string& folder)
{
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        text.replace(at, 1, folder);
        at += folder.size();
    }
    return text;
}

TEST(RunnerHostile, EveryFailureIsItsReasonAndStatusTwoAndTheOldFileStays)
{
    const Case cases[] = {
        {"a disk that fills up while a PNG is written", false,
         [](const std::string&, Child& child) {
             child.fileSize = 4096;
             return "png @/old.png 2\n";
         },
         "line 1: cannot write @/old.png: the disk is full"},
        {"a disk that fills up while a save is written", false,
         [](const std::string&, Child& child) {
             child.fileSize = 4096;
             return "key n 5\nsave @/old.png\n";
         },
         "line 2: cannot write @/old.png: the disk is full"},
        {"a folder that may not be written", false,
         [](const std::string& folder, Child& child) {
             ::mkdir((folder + "/ro").c_str(), 0700);
             writeAll(folder + "/ro/old.png", kOldBytes);
             ::chmod((folder + "/ro").c_str(), 0555);
             child.asAnyUser = true;
             return "png @/ro/old.png\n";
         },
         "line 1: cannot write @/ro/old.png: no permission to write"},
        {"a file its owner made read-only", false,
         [](const std::string& folder, Child& child) {
             ::chmod((folder + "/old.png").c_str(), 0444);
             child.asAnyUser = true;
             return "save @/old.png\n";
         },
         "line 1: cannot write @/old.png: no permission to write"},
        {"a pipe, which would block a writer for ever", false,
         [](const std::string& folder, Child&) {
             ::mkfifo((folder + "/pipe.png").c_str(), 0600);
             return "png @/pipe.png\n";
         },
         "line 1: cannot write @/pipe.png: not a regular file"},
        {"a pipe to save to", false,
         [](const std::string& folder, Child&) {
             ::mkfifo((folder + "/pipe.svg").c_str(), 0600);
             return "save @/pipe.svg\n";
         },
         "line 1: cannot write @/pipe.svg: not a regular file"},
        {"a device", false, [](const std::string&, Child&) { return "png /dev/full\n"; },
         "line 1: cannot write /dev/full: not a regular file"},
        {"a file of the kernel's, in a folder that takes no new file", false,
         [](const std::string&, Child&) { return "png /proc/self/status\n"; },
         "line 1: cannot write /proc/self/status: no permission to write"},
        {"a folder", false, [](const std::string&, Child&) { return "save @\n"; },
         "line 1: cannot write @: not a regular file"},
        {"a picture of no pixels", false,
         [](const std::string&, Child&) { return "screen 3\npng @/old.png 0.25\n"; },
         "line 2: cannot write @/old.png: the picture is less than a pixel wide at this scale"},
        {"a name with a NUL", true,
         [](const std::string&, Child&) { return std::string("png @/old\0.png\n", 15); },
         "line 1: png: a file name holds no NUL byte"},
        {"a name not in UTF-8", true,
         [](const std::string&, Child&) { return "save @/\xC3\x28.png\n"; },
         "line 1: save: the file name is not UTF-8"},
        // What a script holds reaches the terminal escaped: it can neither
        // clear nor recolour it.
        {"a line that would clear and recolour the terminal", true,
         [](const std::string&, Child&) { return "click \x1b[2J\x1b[31mred\x7f\n"; },
         "line 1: no button named \\x1b[2J\\x1b[31mred\\x7f"},
        {"bytes that are no UTF-8 and a C1 control", true,
         [](const std::string&, Child&) { return "lang \xff\xc2\x9b[2J\n"; },
         "line 1: no language \\xff\\xc2\\x9b[2J"},
        // A name with a control would make a file no listing shows as it is.
        {"a file name with an escape", true,
         [](const std::string&, Child&) { return "png @/\x1b[31m.png\n"; },
         "line 1: png: a file name holds no control character"},
        {"a file name with a C1 control", true,
         [](const std::string&, Child&) {
             return "save @/a\xc2\x9b"
                    "b.svg\n";
         },
         "line 1: save: a file name holds no control character"},
        {"a line of 100 KB", true,
         [](const std::string&, Child&) { return "dump\n#" + std::string(100000, 'x') + "\n"; },
         "line 2: a line is at most 65536 bytes"},
        {"endless zeros", true,
         [](const std::string&, Child& child) {
             child.input = "/dev/zero";
             return "";
         },
         "line 1: a line is at most 65536 bytes"},
        {"a count above a million", true,
         [](const std::string&, Child&) { return "key n 1000001\n"; },
         "line 1: the count is at most 1000000: 1000001"},
        {"a count beyond any int", true,
         [](const std::string&, Child&) { return "tab 99999999999\n"; },
         "line 1: the count is at most 1000000: 99999999999"},
        {"a folder as the script", true,
         [](const std::string& folder, Child& child) {
             child.arguments = {folder};
             return "";
         },
         "@ is a folder, not a script"},
        {"a script that may not be read", true,
         [](const std::string& folder, Child& child) {
             writeAll(folder + "/lesson.txt", "dump\n");
             ::chmod((folder + "/lesson.txt").c_str(), 0);
             child.arguments = {folder + "/lesson.txt"};
             child.asAnyUser = true;
             return "";
         },
         "cannot open @/lesson.txt"},
        {"a closed standard output", true,
         [](const std::string&, Child& child) {
             child.output = Output::Closed;
             return "dump\n";
         },
         "standard output is closed: the log cannot be written"},
        {"a full standard output", true,
         [](const std::string&, Child& child) {
             child.output = Output::DevFull;
             return "dump\n";
         },
         "cannot write the log"},
    };
    for (const Case& c : cases) {
        for (const std::string& binary : {kScript, kReplay}) {
            if (binary == kReplay && !c.replayToo) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + ", " + binary);
            QTemporaryDir dir;
            const std::string folder = dir.path().toStdString();
            writeAll(folder + "/old.png", kOldBytes);
            Child child{binary, {}};
            const std::string script = withFolder(c.stage(folder, child), folder);
            if (child.input == "/dev/null" && child.arguments.empty()) {
                child.input = folder + "/.script";
                writeAll(child.input, script);
            }
            const std::vector<std::string> before = namesIn(folder);
            const Ran ran = run(child, folder);
            if (ran.exited && ran.status == kCannotDropOverride) {
                ADD_FAILURE() << "root's right to write past permissions could not be dropped";
                continue;
            }
            EXPECT_TRUE(ran.exited) << ran.err;
            EXPECT_EQ(ran.status, 2);
            EXPECT_EQ(ran.err, withFolder(c.error, folder) + "\n");
            // The old file byte for byte, and nothing made beside it.
            ::chmod((folder + "/ro").c_str(), 0700);
            EXPECT_TRUE(readAll(folder + "/old.png") == kOldBytes) << "the old file changed";
            EXPECT_EQ(namesIn(folder), before);
        }
    }
}

TEST(RunnerHostile, AFileFullDiskLeavesTheOldPicture)
{
    // A real file system of 64 KiB, mounted where only this test sees it.
    if (::system("unshare -rm true 2>/dev/null") != 0) {
        SKIP_OR_FAIL("no mount namespace for a small tmpfs (unshare -rm)");
    }
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ::mkdir((folder + "/disk").c_str(), 0700);
    // The old picture is written on the empty disk; the disk is then filled
    // up to one page, and the next picture, larger, does not fit.
    const std::string shell =
        "set -e\n"
        "mount -t tmpfs -o size=64k none \"$1/disk\"\n"
        "cd \"$1/disk\"\n"
        "echo 'png old.png' | \"$2\" > /dev/null\n"
        "cp old.png \"$1/old-copy.png\"\n"
        "cat /dev/zero > fill 2>/dev/null || true\n"
        "truncate -s -4096 fill\n"
        "set +e\n"
        "printf 'key n 20\\npng old.png 2\\n' | \"$2\" > /dev/null 2> \"$1/err\"\n"
        "echo $? > \"$1/status\"\n"
        "cmp -s old.png \"$1/old-copy.png\" && echo same > \"$1/cmp\"\n"
        "ls -A > \"$1/names\"\n";
    writeAll(folder + "/fill.sh", shell);
    const std::string command = "unshare -rm sh " + folder + "/fill.sh " + folder + " " + kScript +
                                " 2> " + folder + "/sh-err";
    ASSERT_EQ(::system(command.c_str()), 0) << readAll(folder + "/sh-err");
    EXPECT_EQ(readAll(folder + "/status"), "2\n");
    EXPECT_EQ(readAll(folder + "/err"), "line 2: cannot write old.png: the disk is full\n");
    EXPECT_EQ(readAll(folder + "/cmp"), "same\n");
    EXPECT_EQ(readAll(folder + "/names"), "fill\nold.png\n");
    EXPECT_FALSE(QImage(QString::fromStdString(folder + "/old-copy.png")).isNull());
}

TEST(RunnerHostile, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // A folder any user may put names in, as /tmp; the user's own file
    // elsewhere.
    const std::string shared = folder + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string mine = folder + "/mine.png";
    writeAll(mine, kOldBytes);
    const std::string own = shared + "/own.png";
    const std::string planted = shared + "/planted.png";
    const std::string dangling = shared + "/dangling.png";
    // A folder's link, on the way to the file: shared/sub/mine.png is the
    // user's own file again.
    const std::string plantedFolder = shared + "/sub";
    ASSERT_EQ(::symlink(mine.c_str(), own.c_str()), 0);
    ASSERT_EQ(::symlink(mine.c_str(), planted.c_str()), 0);
    ASSERT_EQ(::symlink((folder + "/new.png").c_str(), dangling.c_str()), 0);
    ASSERT_EQ(::symlink(folder.c_str(), plantedFolder.c_str()), 0);
    // Owned by another user: only root can make such a link.
    const uid_t nobody = 65534;
    if (::lchown(planted.c_str(), nobody, nobody) != 0 ||
        ::lchown(dangling.c_str(), nobody, nobody) != 0 ||
        ::lchown(plantedFolder.c_str(), nobody, nobody) != 0) {
        SKIP_OR_FAIL("a link of another user can be made only by root");
    }
    for (const std::string& link : {planted, dangling, plantedFolder + "/mine.png"}) {
        SCOPED_TRACE(link);
        writeAll(folder + "/.script", "png " + link + "\n");
        const Ran ran = run({kScript, {}, folder + "/.script"}, folder);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, "line 1: cannot write " + link +
                               ": a symbolic link of another user in a shared folder\n");
    }
    EXPECT_TRUE(readAll(mine) == kOldBytes) << "the linked file changed";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "/new.png")));

    // The user's own link is followed: the file it names is replaced, the
    // link stays a link.
    writeAll(folder + "/.script", "png " + own + "\n");
    const Ran ran = run({kScript, {}, folder + "/.script"}, folder);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_FALSE(QImage(QString::fromStdString(mine)).isNull());
    struct stat info {};
    ASSERT_EQ(::lstat(own.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(namesIn(shared),
              (std::vector<std::string>{"dangling.png", "own.png", "planted.png", "sub"}));
}

/// Each version of the file a script writes over and over, written apart.
std::set<std::string> versionsOf(const std::string& verb, int writes, const std::string& folder)
{
    std::string script;
    for (int i = 0; i < writes; ++i) {
        script += verb + " " + folder + "/v" + std::to_string(i) + ".png\nkey n 3\n";
    }
    writeAll(folder + "/.versions", script);
    const Ran ran = run({kScript, {}, folder + "/.versions"}, folder);
    EXPECT_EQ(ran.status, 0) << ran.err;
    std::set<std::string> versions;
    for (int i = 0; i < writes; ++i) {
        versions.insert(readAll(folder + "/v" + std::to_string(i) + ".png"));
    }
    return versions;
}

TEST(RunnerHostile, KilledWhileWritingItLeavesTheOldFileOrTheNewOneWhole)
{
    constexpr int kWrites = 4;
    constexpr int kKills = 100;
    constexpr int kWorkers = 4;
    for (const std::string& verb : {std::string("png"), std::string("save")}) {
        SCOPED_TRACE(verb);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        std::set<std::string> whole = versionsOf(verb, kWrites, folder);
        ASSERT_EQ(whole.size(), size_t{kWrites});
        whole.insert(kOldBytes);
        std::string script;
        for (int i = 0; i < kWrites; ++i) {
            script += verb + " @/picture.png\nkey n 3\n";
        }
        // How long a whole run takes, for where the kills fall.
        const auto began = std::chrono::steady_clock::now();
        {
            QTemporaryDir probe;
            const std::string at = probe.path().toStdString();
            writeAll(at + "/.script", withFolder(script, at));
            EXPECT_EQ(run({kScript, {at + "/.script"}}, at).status, 0);
        }
        const long took = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now() - began)
                                                .count());
        std::atomic<int> broken{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) {
            workers.emplace_back([&, w] {
                std::mt19937 random(static_cast<unsigned>(w) * 7919U + 1U);
                std::uniform_int_distribution<long> delay(0, took);
                const std::string mine = folder + "/w" + std::to_string(w);
                ::mkdir(mine.c_str(), 0700);
                writeAll(mine + "/.script", withFolder(script, mine));
                const std::string picture = mine + "/picture.png";
                for (int k = w; k < kKills; k += kWorkers) {
                    writeAll(picture, kOldBytes);
                    const pid_t pid = start({kScript, {mine + "/.script"}}, mine);
                    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
                    ::kill(pid, SIGKILL);
                    int status = 0;
                    ::waitpid(pid, &status, 0);
                    if (whole.count(readAll(picture)) == 0) {
                        ++broken;
                    }
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        EXPECT_EQ(broken.load(), 0) << "kills that left a broken file, of " << kKills;
    }
}

TEST(RunnerHostile, AHostileCatalogueGivesWellFormedSvgAndItsWordsAsWritten)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    writeAll(folder + "/.script",
             "lang xx\nclick Button12\nclick Button1\nsave " + folder + "/h.svg\n");
    const Ran ran = run({kHostileCatalogue, {folder + "/.script"}}, folder);
    ASSERT_EQ(ran.status, 0) << ran.err;
    // The caption as written, its "&" a letter, as every face shows it.
    EXPECT_NE(ran.out.find("caption Button12 St&art &&\n"), std::string::npos);
    // The surface's label, drawn on the picture: in the SVG what XML cannot
    // hold stands as U+FFFD, the rest as it was.
    QFile svg(QString::fromStdString(folder + "/h.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("text")) {
            texts << xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("SUR\uFFFDFACE\uFFFD[2J & <b> \uFFFD\uFFFD ]]> \r \"")))
        << texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
