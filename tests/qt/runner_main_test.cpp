// The runner as a user starts it, a process of its own: its standard error
// carries its own "line N: why" and nothing else, and no Qt warning comes up
// on the way. QT_FATAL_WARNINGS turns any Qt warning into an abort, which its
// main's silent message handler cannot hide.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct RunnerProcess {
    bool crashed = true;
    int status = -1;
    QByteArray out;
    QByteArray err;
};

RunnerProcess runRunner(const QByteArray& script, const QStringList& arguments = {})
{
    QTemporaryDir runtime; // made 0700, as Qt wants of a runtime directory
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    // Without a login session Qt warns that it makes a runtime directory of
    // its own (the Qt tests' allow-list names it); here it has one.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VODOGLED_SCRIPT_BINARY), arguments);
    RunnerProcess run;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "vodogled-script did not start";
        return run;
    }
    process.write(script);
    process.closeWriteChannel();
    constexpr int kLimitMs = 60000; // a whole lesson takes a fraction of a second
    if (!process.waitForFinished(kLimitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "vodogled-script did not finish";
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TEST(RunnerMain, DrawsTheReadmePicturesWithAQuietStandardError)
{
    for (const char* sketch : {"sketch1", "sketch2", "sketch3", "sketch4"}) {
        const QString committed =
            QStringLiteral(VODOGLED_SOURCE_DIR "/docs/pictures/%1").arg(QLatin1StringView(sketch));
        QFile file(committed + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sketch;
        // The script writes its picture into the sources; here it goes to a
        // folder of the test's own.
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        QByteArray script = file.readAll();
        const qsizetype at = script.indexOf("\npng ");
        ASSERT_GE(at, 0) << sketch;
        script = script.left(at) + "\npng " + png.toUtf8() + '\n';

        const RunnerProcess run = runRunner(script);
        EXPECT_FALSE(run.crashed) << sketch << ": " << run.err.toStdString();
        EXPECT_EQ(run.status, 0) << sketch;
        EXPECT_EQ(run.err.toStdString(), "") << sketch;
        EXPECT_TRUE(run.out.startsWith("> start\n")) << sketch;
        // The README shows what the runner draws today.
        EXPECT_EQ(QImage(png), QImage(committed + QStringLiteral(".png"))) << sketch;
    }
}

TEST(RunnerMain, SavesTheReadmeSvgAsItIsCommitted)
{
    const QString committed = QStringLiteral(VODOGLED_SOURCE_DIR "/docs/pictures/");
    QFile file(committed + QStringLiteral("saved.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("picture.svg"));
    QByteArray script = file.readAll();
    const qsizetype at = script.indexOf("\nsave ");
    ASSERT_GE(at, 0);
    script = script.left(at) + "\nsave " + svg.toUtf8() + '\n';

    const RunnerProcess run = runRunner(script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.toStdString(), "");
    QFile written(svg);
    QFile shown(committed + QStringLiteral("vodogled-skica-3.svg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    // The README shows what "Shrani sliko" writes today.
    EXPECT_EQ(written.readAll(), shown.readAll());
}

TEST(RunnerMain, ALineItCannotReadIsTheOnlyThingOnStandardError)
{
    const RunnerProcess run = runRunner("click Button12\nfly Button1\n");
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.toStdString(), "line 2: unknown action: fly\n");
    EXPECT_TRUE(run.out.contains("> click Button12\n"));
    EXPECT_FALSE(run.out.contains("fly"));
}

TEST(RunnerMain, ReadsItsActionsFromAFileNamedOnTheCommandLine)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lesson.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("click Button12\nclick Button3\n");
    file.close();
    const RunnerProcess fromFile = runRunner("dump\n", {file.fileName()});
    const RunnerProcess fromInput = runRunner("click Button12\nclick Button3\n");
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.err.toStdString(), "");
    // Standard input is not read when a file is named.
    EXPECT_EQ(fromFile.out.toStdString(), fromInput.out.toStdString());
    EXPECT_TRUE(fromFile.out.endsWith("> click Button3\nquit\n"));

    const RunnerProcess missing = runRunner("", {dir.filePath(QStringLiteral("none.txt"))});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.toStdString(),
              "cannot open " + dir.filePath(QStringLiteral("none.txt")).toStdString() + "\n");
}

} // namespace
