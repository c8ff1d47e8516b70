// What "Shrani sliko", "Kopiraj sliko" and "Natisni" give: the saved area
// as pixels at any scale, as SVG elements, as a printed page, and the one
// message of a file that cannot be written.
#include "app/form1.h"
#include "qt_pictures.h"
#include "script_runner.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/saved_area.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace vodogled::qt {
namespace {

// A lesson in both views, ending in a point run from the air whose labels
// and red dots are on the picture, as the runner's script and as calls.
constexpr const char* kLessonScript = "click Button12\n"
                                      "click Button1\nkey n 97\nclick Button4\n"
                                      "click Button5\nclick Button1\nkey n 40\nclick Button4\n"
                                      "click Button5\nclick Button1\nkey n 30\n";

struct Program {
    explicit Program(double ratio = 1.0) : picture(1024, 800, fonts, ratio), form(picture, 1024)
    {
        form.create();
    }
    void lesson()
    {
        form.clickButton(form.Button12);
        for (const bool fromWater : {false, true}) {
            form.clickButton(form.Button1);
            keys(fromWater ? 40 : 97);
            form.clickButton(form.Button4);
            form.clickButton(form.Button5);
        }
        form.clickButton(form.Button1);
        keys(30);
    }
    void keys(int n)
    {
        for (int i = 0; i < n; ++i) {
            form.keyPress(U'n');
        }
    }
    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
};

struct RunnerRun {
    int status = 0;
    std::string log;
    std::string errors;
};

RunnerRun runRunner(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    script::ScriptRunner runner(out, err, script::qtPictures());
    RunnerRun run;
    run.status = runner.run(in);
    run.log = out.str();
    run.errors = err.str();
    return run;
}

QImage pixelsOf(const RasterPicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.deviceWidth(),
                  picture.deviceHeight(), qsizetype{picture.deviceWidth()} * 4,
                  QImage::Format_RGB32)
        .copy();
}

QByteArray contentsOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SavedPicture, ThePngAtAScaleIsThePictureDrawnAtThatFactorCropped)
{
    QTemporaryDir dir;
    for (const char* scale : {"1", "2", "1.5"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        const std::string file = dir.filePath("x.png").toStdString();
        const std::string save = std::string("save ") + file + " " + scale;
        const RunnerRun run = runRunner(kLessonScript + save + "\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        // Only the echo: saving changes nothing the log shows.
        EXPECT_TRUE(run.log.size() >= save.size() + 3 &&
                    run.log.compare(run.log.size() - save.size() - 3, std::string::npos,
                                    "> " + save + "\n") == 0);

        Program drawn(std::stod(scale));
        drawn.lesson();
        const Box box = deviceBox(kSavedArea, drawn.picture.scale());
        const QImage expected =
            pixelsOf(drawn.picture).copy(box.left, box.top, box.width(), box.height());
        const QImage saved =
            QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), expected.size());
        EXPECT_TRUE(saved == expected);
        if (std::string(scale) == "1") {
            EXPECT_EQ(saved.size(), QSize(1023, 730));
        }
    }
    // By its extension, the SVG of the same picture, whatever the scale.
    const QString svg = dir.filePath("x.SVG");
    ASSERT_EQ(runRunner(kLessonScript + ("save " + svg.toStdString() + " 4\n")).status, 0);
    Program drawn;
    drawn.lesson();
    EXPECT_EQ(contentsOf(svg), savedSvg(drawn.picture, drawn.fonts));
}

TEST(SavedPicture, ACopyIsThePictureAtTwiceItsSize)
{
    Program p;
    p.lesson();
    copyToClipboard(p.picture);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
                savedImage(p.picture, {2, 1}));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2046, 1460));
}

/// An SVG element, one a line as the writer puts them.
struct Element {
    std::string tag;
    std::map<std::string, std::string> attributes;
    std::string text;
};

std::vector<Element> elementsOf(const QByteArray& svg)
{
    // std::regex recurses once a character and overflows the stack on an
    // embedded image's line; Qt's does not.
    static const QRegularExpression element(
        QStringLiteral(R"re(^<(rect|ellipse|line|text|image) (.*?)/?>(?:(.*)</text>)?$)re"));
    static const QRegularExpression attribute(QStringLiteral(R"re(([\w:-]+)="([^"]*)")re"));
    std::vector<Element> out;
    for (const QByteArray& line : svg.split('\n')) {
        const QRegularExpressionMatch m = element.match(QString::fromUtf8(line));
        if (!m.hasMatch()) {
            continue;
        }
        Element e{m.captured(1).toStdString(), {}, m.captured(3).toStdString()};
        for (const QRegularExpressionMatch& a : attribute.globalMatch(m.captured(2))) {
            e.attributes[a.captured(1).toStdString()] = a.captured(2).toStdString();
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string colourOf(Colour c)
{
    return QColor::fromRgb(argb(c)).name().toStdString();
}

/// Half a pixel on: where a line through pixel centres lies.
std::string centre(int v)
{
    return QString::number(v + 0.5).toStdString();
}

TEST(SavedPicture, TheSvgHoldsTheRecordOperationForOperation)
{
    Program p;
    p.lesson();
    const PictureRecord& record = p.picture.record();
    ASSERT_FALSE(record.hasBase);
    const std::vector<Element> elements = elementsOf(savedSvg(p.picture, p.fonts));
    ASSERT_FALSE(elements.empty());
    // The window colour over the whole saved area first.
    EXPECT_EQ(elements[0].tag, "rect");
    EXPECT_EQ(elements[0].attributes.at("width"), "1023");
    EXPECT_EQ(elements[0].attributes.at("height"), "730");

    size_t at = 1;
    const auto next = [&](const char* tag) -> const Element& {
        static const Element none;
        if (at >= elements.size()) {
            ADD_FAILURE() << "no element left for a " << tag;
            return none;
        }
        EXPECT_EQ(elements[at].tag, tag) << "element " << at;
        return elements[at++];
    };
    // A label taken off again shows nothing: what lay under it is back.
    std::vector<bool> takenOff(record.entries.size(), false);
    std::vector<size_t> shown;
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const RecordEntry& entry = record.entries[i];
        const auto sameLabel = [&](size_t k) {
            return record.labels[record.entries[k].painted].label ==
                   record.labels[entry.painted].label;
        };
        if (entry.kind == RecordEntry::Kind::PaintLabel) {
            shown.push_back(i);
        } else if (entry.kind == RecordEntry::Kind::EraseLabel) {
            const auto it = std::find_if(shown.begin(), shown.end(), sameLabel);
            ASSERT_NE(it, shown.end());
            takenOff[*it] = true;
            shown.erase(it);
        }
    }
    ASSERT_NE(std::count(takenOff.begin(), takenOff.end(), true), 0);

    CanvasState state = record.start;
    int lines = 0;
    int redDots = 0;
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const RecordEntry& entry = record.entries[i];
        if (entry.kind == RecordEntry::Kind::PaintLabel) {
            if (!takenOff[i]) {
                next("rect");
                EXPECT_EQ(next("text").text, record.labels[entry.painted].caption);
            }
            continue;
        }
        if (entry.kind == RecordEntry::Kind::EraseLabel) {
            continue;
        }
        const CanvasOp& op = entry.op;
        switch (op.kind) {
        case CanvasOp::Kind::Pen:
            state.pen = op.colour;
            break;
        case CanvasOp::Kind::Brush:
            state.brush = op.colour;
            break;
        case CanvasOp::Kind::Font:
        case CanvasOp::Kind::MoveTo:
            break;
        case CanvasOp::Kind::Rectangle:
            EXPECT_EQ(next("rect").attributes.at("fill"),
                      colourOf(std::abs(op.x2 - op.x1) <= 2 || std::abs(op.y2 - op.y1) <= 2
                                   ? state.pen
                                   : state.brush));
            break;
        case CanvasOp::Kind::Ellipse: {
            const Element& e = next("ellipse");
            EXPECT_EQ(e.attributes.at("cx"), QString::number((op.x1 + op.x2) / 2.0).toStdString());
            EXPECT_EQ(e.attributes.at("fill"), colourOf(state.brush));
            redDots += state.brush == clRed ? 1 : 0;
            break;
        }
        case CanvasOp::Kind::LineTo: {
            const Element& e = next("line");
            EXPECT_EQ(e.attributes.at("x2"), centre(op.x1));
            EXPECT_EQ(e.attributes.at("y2"), centre(op.y1));
            EXPECT_EQ(e.attributes.at("stroke"), colourOf(state.pen));
            ++lines;
            break;
        }
        case CanvasOp::Kind::Text:
            EXPECT_EQ(next("rect").attributes.at("fill"), colourOf(state.brush));
            EXPECT_EQ(next("text").text, op.text);
            break;
        }
        if (op.kind == CanvasOp::Kind::LineTo || op.kind == CanvasOp::Kind::MoveTo) {
            state.penX = op.x1;
            state.penY = op.y1;
        }
        if (testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(at, elements.size()) << "elements that no operation gave";
    EXPECT_EQ(redDots, 30);
    EXPECT_GT(lines, 30 * 4);
}

TEST(SavedPicture, TheSvgClipsTheSketchesToThePictureAreaAndNotTheLabels)
{
    Program p;
    p.lesson();
    const QByteArray svg = savedSvg(p.picture, p.fonts);
    EXPECT_TRUE(svg.contains(R"(<clipPath id="picture-area"><rect x="1" y="95" width="1023" )"
                             R"(height="705"/></clipPath>)"));
    // Every line lies in a group under the clip; the words outside every
    // such group are the captions of the labels on the picture.
    bool clipped = false;
    int lines = 0;
    std::vector<std::string> unclipped;
    static const QRegularExpression text(QStringLiteral(R"re(^<text .*>(.*)</text>$)re"));
    for (const QByteArray& line : svg.split('\n')) {
        if (line.startsWith("<g clip-path=\"url(#picture-area)\">")) {
            clipped = true;
        } else if (line == "</g>") {
            clipped = false;
        } else if (line.startsWith("<line ")) {
            EXPECT_TRUE(clipped) << line.toStdString();
            ++lines;
        } else if (const QRegularExpressionMatch m = text.match(QString::fromUtf8(line));
                   m.hasMatch() && !clipped) {
            unclipped.push_back(m.captured(1).toStdString());
        }
    }
    EXPECT_GT(lines, 100);
    std::vector<std::string> captions;
    for (const Label* label : p.form.labels()) {
        if (label->visible()) {
            captions.push_back(label->caption());
        }
    }
    std::sort(captions.begin(), captions.end());
    std::sort(unclipped.begin(), unclipped.end());
    EXPECT_EQ(unclipped, captions);
}

TEST(SavedPicture, ARecordThatOutgrewItsBoundStartsTheSvgFromItsBaseImage)
{
    // Presses with rays until the oldest part of the record is drawn into a
    // base.
    Program p;
    p.form.clickButton(p.form.Button12);
    p.form.clickButton(p.form.Button1);
    for (int i = 1; !p.picture.record().hasBase; ++i) {
        p.form.keyPress(U'n');
        if (i % 97 == 0) {
            p.form.clickButton(p.form.Button2);
        }
        ASSERT_LT(i, 20000);
    }
    p.keys(5);
    const std::vector<Element> elements = elementsOf(savedSvg(p.picture, p.fonts));
    ASSERT_GE(elements.size(), 2u);
    EXPECT_EQ(elements[1].tag, "image");
    const std::string href = elements[1].attributes.at("xlink:href");
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(href.rfind(prefix, 0), 0u);
    const QImage base = QImage::fromData(
        QByteArray::fromBase64(QByteArray::fromStdString(href.substr(prefix.size()))), "PNG");
    EXPECT_EQ(base.size(), QSize(1024, 800));
    // Then what the five presses since drew, a dot each at least.
    const auto count = [&](const char* tag) {
        return std::count_if(elements.begin(), elements.end(),
                             [&](const Element& e) { return e.tag == tag; });
    };
    EXPECT_EQ(count("image"), 1);
    EXPECT_GE(count("ellipse"), 5);
}

/// The colour of a rendered pixel is that of the picture within this much
/// per channel: the renderer smooths the edges of shapes.
constexpr int kRenderTolerance = 40;

bool near(QRgb pixel, QRgb colour)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= kRenderTolerance &&
           std::abs(qGreen(pixel) - qGreen(colour)) <= kRenderTolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= kRenderTolerance;
}

TEST(SavedPicture, APrintedPageShowsThePictureFittedToIt)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }
    // A point run without rays, so that no ray covers a dot.
    Program p;
    p.lesson();
    p.form.clickButton(p.form.Button1);
    p.form.clickButton(p.form.Button2);
    p.keys(30);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printPicture(printer, p.picture, p.fonts);

    constexpr int kDotsPerInch = 100;
    QProcess render;
    render.start(pdftoppm,
                 {QStringLiteral("-r"), QString::number(kDotsPerInch), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), dir.filePath("page.pdf"), dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());

    // On paper the window colour is white: no pixel of the page shows it.
    int grey = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            grey += std::abs(qRed(p) - 212) <= 3 && std::abs(qGreen(p) - 208) <= 3 &&
                            std::abs(qBlue(p) - 200) <= 3
                        ? 1
                        : 0;
        }
    }
    EXPECT_EQ(grey, 0) << "pixels in the window colour";
    // Fitted: as large as the printable part of the page holds, and centred
    // there.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double factor = std::min(printable.width() * kDotsPerInch / kSavedArea.width(),
                                   printable.height() * kDotsPerInch / kSavedArea.height());
    const double left = printable.left() * kDotsPerInch +
                        (printable.width() * kDotsPerInch - kSavedArea.width() * factor) / 2;
    const double top = printable.top() * kDotsPerInch +
                       (printable.height() * kDotsPerInch - kSavedArea.height() * factor) / 2;
    const auto onPage = [&](double x, double y) {
        return page.pixel(static_cast<int>(left + (x - kSavedArea.left) * factor),
                          static_cast<int>(top + (y - kSavedArea.top) * factor));
    };
    // The frame's left and right edges, drawn in black at x = 1 and 1023.
    EXPECT_TRUE(near(onPage(1.5, 300), argb(clBlack))) << "the left edge";
    EXPECT_TRUE(near(onPage(1023.5, 300), argb(clBlack))) << "the right edge";
    EXPECT_TRUE(near(onPage(900, 97), argb(clWhite))) << "the window colour above the air";
    EXPECT_TRUE(near(onPage(900, 300), argb(clAqua))) << "the water";
    EXPECT_TRUE(near(onPage(900, 150), argb(clWhite))) << "the air";
    // Every red dot of the run lies where its ellipse is centred.
    int dots = 0;
    Colour brush = p.picture.record().start.brush;
    for (const RecordEntry& entry : p.picture.record().entries) {
        if (entry.kind != RecordEntry::Kind::Draw) {
            continue;
        }
        if (entry.op.kind == CanvasOp::Kind::Brush) {
            brush = entry.op.colour;
        } else if (entry.op.kind == CanvasOp::Kind::Ellipse && brush == clRed) {
            const double cx = (entry.op.x1 + entry.op.x2) / 2.0;
            const double cy = (entry.op.y1 + entry.op.y2) / 2.0;
            EXPECT_TRUE(near(onPage(cx, cy), argb(clRed))) << "a red dot at " << cx << ", " << cy;
            ++dots;
        }
    }
    EXPECT_EQ(dots, 30);
}

TEST(SavedPicture, AFileThatCannotBeWrittenGivesItsReasonInSlovene)
{
    Program p;
    p.lesson();
    QTemporaryDir dir;
    const QString nul = dir.filePath(QString::fromUtf8("a\0b.png", 7));
    struct Case {
        QString file;
        SaveFailure::Kind kind;
        QString message;
    };
    std::vector<Case> cases = {
        {dir.filePath("none/x.png"), SaveFailure::Kind::MissingFolder,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: mapa ne obstaja.")
             .arg(dir.filePath("none/x.png"))},
        // A device, a pipe or a folder is never written to, nor replaced.
        {QStringLiteral("/dev/full"), SaveFailure::Kind::NotAFile,
         QStringLiteral("Slike ni bilo mogoče shraniti v »/dev/full«: to ni navadna datoteka.")},
        {dir.path(), SaveFailure::Kind::NotAFile,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: to ni navadna datoteka.")
             .arg(dir.path())},
        // The system's own words for any other reason, with the message's
        // one full stop.
        {nul, SaveFailure::Kind::Other,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: Invalid argument.").arg(nul)},
        // A folder in which no one may make a file, whoever asks.
        {QStringLiteral("/sys/x.png"), SaveFailure::Kind::NoPermission,
         QStringLiteral("Slike ni bilo mogoče shraniti v »/sys/x.png«: ni dovoljenja za "
                        "pisanje.")},
    };
    // Whoever may write anywhere is never refused.
    const QString locked = dir.filePath("locked");
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cases.push_back({locked + QStringLiteral("/x.svg"), SaveFailure::Kind::NoPermission,
                         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: ni dovoljenja za "
                                        "pisanje.")
                             .arg(locked + QStringLiteral("/x.svg"))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const SaveFailure failure = savePicture(p.picture, p.fonts, c.file, {2, 1});
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(saveFailureMessage(c.file, failure), c.message);
    }
    // Nothing was left behind where the save failed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(SavedPicture, AWriteThatFailsLeavesTheOldFileByteForByte)
{
    Program p;
    p.lesson();
    QTemporaryDir dir;
    const QString file = dir.filePath("old.png");
    ASSERT_FALSE(savePicture(p.picture, p.fonts, file, {1, 1}));
    const QByteArray old = contentsOf(file);
    const qsizetype size = pngOf(savedImage(p.picture, {2, 1})).size();
    // The process may write no file larger than the limit: each write past
    // it fails, as on a disk that fills up while the file is written.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t unlimited = limit.rlim_cur;
    // No byte written, and only the last one failing.
    for (const qsizetype room : {qsizetype{0}, qsizetype{4096}, size - 1}) {
        SCOPED_TRACE(room);
        limit.rlim_cur = static_cast<rlim_t>(room);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const SaveFailure failure = savePicture(p.picture, p.fonts, file, {2, 1});
        limit.rlim_cur = unlimited;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(saveFailureMessage(file, failure),
                  QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: na disku ni dovolj "
                                 "prostora.")
                      .arg(file));
        EXPECT_TRUE(contentsOf(file) == old) << "the old file changed";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("old.png")});
    }
    ::signal(SIGXFSZ, SIG_DFL);
    // With room, the same save replaces it.
    EXPECT_FALSE(savePicture(p.picture, p.fonts, file, {2, 1}));
    EXPECT_EQ(contentsOf(file).size(), size);
}

TEST(SavedPicture, TheRunnerTakesAFileThatCannotBeWrittenAsABadLine)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("none/x.svg").toStdString();
    const RunnerRun run = runRunner("click Button12\nsave " + missing + "\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "line 2: cannot write " + missing + ": the folder does not exist\n");
    EXPECT_EQ(run.log.find("> dump"), std::string::npos);
    const RunnerRun full = runRunner("save /dev/full 0.5\n");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.errors, "line 1: cannot write /dev/full: not a regular file\n");
}

} // namespace
} // namespace vodogled::qt
