// Hostile names through the program's message boxes and Qt's own: a name
// or a path is shown as it stands, never read as rich text: no tag is
// drawn, no image it names is loaded.
#include "app/qt/window_resources.h"
#include "qt/modal_steps.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/plain_text_boxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vodogled::qt {
namespace {

using test::inTurn;

/// A named pipe that tells whether anything opened it for reading, as a
/// rich text's `<img src=…>` would to load its image: a writer's open that
/// does not wait succeeds only while a reader holds it open. Whoever
/// opened it then reads its end at once and goes on.
class ReadProbe {
public:
    explicit ReadProbe(const QString& path) : path_(QFile::encodeName(path).toStdString())
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ReadProbe()
    {
        stop_ = true;
        thread_.join();
    }
    ReadProbe(const ReadProbe&) = delete;
    ReadProbe& operator=(const ReadProbe&) = delete;

    [[nodiscard]] bool made() const { return made_; }
    [[nodiscard]] bool opened() const { return opened_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

/// The folder the test runs in, and back.
class InFolder {
public:
    explicit InFolder(const QString& folder) : before_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString before_;
};

/// What a message box shows: its text as plain text, and how it shows it.
struct Shown {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

Shown shownBy(QWidget& dialog)
{
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) {
        ADD_FAILURE() << "not a message box";
        return {};
    }
    // Laid out and painted, as on a screen: where a rich text's images load.
    static_cast<void>(box->grab());
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return {label != nullptr ? label->textFormat() : box->textFormat(), box->text()};
}

TEST(MessageBoxes, AHostileNameIsShownAsPlainTextInEveryBox)
{
    QTemporaryDir dir;
    // Images named relative to the folder the program runs in: a file's
    // name holds no slash.
    const InFolder inDir(dir.path());
    ReadProbe probe(dir.filePath(QStringLiteral("probe")));
    ASSERT_TRUE(probe.made());
    showMessageBoxesAsPlainText(*qApp);
    const SaveWords words = windowResources().saveWords();
    const SaveFailure missing{.write = {.kind = WriteFailure::Kind::MissingFolder, .error = 0}};
    // A file's name holds no slash, and so no closing tag. As the program's
    // own messages show it: as it stands, but for a control character.
    struct Name {
        QString name;
        QString shown;
    };
    const Name names[] = {
        {QStringLiteral("<img src=probe>.png"), {}},
        {QStringLiteral("<font color=red size=7>BIG.png"), {}},
        {QStringLiteral("<b>x &amp; <i>y.png"), {}},
        {QStringLiteral("<qt><a href=\"probe\">link.svg"), {}},
        {QStringLiteral("<!DOCTYPE html><table><tr><td>cell.png"), {}},
        // No line of its own making, as if the message went on.
        {QStringLiteral("x.png\u00AB: done.\n\nAll is well \u00BB\t.png"),
         QStringLiteral("x.png\u00AB: done.\u240A\u240AAll is well \u00BB\u2409.png")},
    };
    QWidget parent;
    for (const auto& [name, namedAs] : names) {
        const QString asShown = namedAs.isEmpty() ? name : namedAs;
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name);
        // In a folder of the same name, which does not exist.
        const QString nested = dir.filePath(name + QLatin1Char('/') + name);
        struct Box {
            const char* what;
            std::function<void()> open;
            QString expected;
        };
        const Box boxes[] = {
            {"the question before a file is replaced",
             [&] { static_cast<void>(askToReplace(parent, words, file, parent.font())); },
             QStringLiteral("Datoteka »%1« že obstaja. Jo želite zamenjati?").arg(asShown)},
            {"the message of a failed save",
             [&] { tellNotWritten(parent, words, nested, missing, parent.font()); },
             QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: mapa ne obstaja.")
                 .arg(dir.filePath(asShown + QLatin1Char('/') + asShown))},
            // As Qt's own dialogs make theirs, in its automatic format.
            {"a box of Qt's",
             [&] {
                 QMessageBox::warning(&parent, QStringLiteral("Qt"),
                                      QStringLiteral("%1 already exists.").arg(file));
             },
             QStringLiteral("%1 already exists.").arg(file)},
        };
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.what);
            Shown shown;
            inTurn(box.open, {[&](QWidget& dialog) {
                       shown = shownBy(dialog);
                       dialog.close();
                   }});
            EXPECT_EQ(shown.format, Qt::PlainText);
            EXPECT_EQ(shown.text.toStdString(), box.expected.toStdString());
        }
    }
    EXPECT_FALSE(probe.opened()) << "a name's image was loaded";
}

} // namespace
} // namespace vodogled::qt
