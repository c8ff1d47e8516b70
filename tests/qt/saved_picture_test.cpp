// What "Shrani sliko", "Kopiraj sliko" and "Natisni" give: the saved area
// as pixels at any scale, as SVG elements, as a printed page, and the one
// message of a file that cannot be written.
#include "app/form1.h"
#include "app/qt/window_resources.h"
#include "res/picture_geometry.h"
#include "script/qt/qt_pictures.h"
#include "support/script_run.h"
#include "toolkit/controls.h"
#include "toolkit/cropped_area.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"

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
#include <QXmlStreamReader>
#include <algorithm>
#include <csignal>
#include <functional>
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
    explicit Program(double ratio = 1.0)
        : picture(res::kPictureGeometry, 1024, 800, fonts, ratio), form(picture, 1024)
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
    void showAll()
    {
        for (std::size_t i = 0; i < kOverlayChoiceCount; ++i) {
            form.setShown(static_cast<OverlayChoice>(i), true);
        }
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

test::ScriptRun runRunner(const std::string& script)
{
    return test::runScript(script, script::qtPictures());
}

QImage pixelsOf(const RasterPicture& picture)
{
    return imageOver(picture).copy();
}

QByteArray contentsOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The message of a failed save in the program's words of the moment.
QString messageOf(const QString& file, const SaveFailure& failure)
{
    return saveFailureMessage(file, failure, windowResources().saveWords().failure);
}

TEST(SavedPicture, ThePngAtAScaleIsThePictureDrawnAtThatFactorCropped)
{
    QTemporaryDir dir;
    for (const char* scale : {"1", "2", "1.5"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        const std::string file = dir.filePath(QStringLiteral("x.png")).toStdString();
        const std::string save = std::string("save ") + file + " " + scale;
        const test::ScriptRun run = runRunner(kLessonScript + save + "\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        // Only the echo: saving changes nothing the log shows.
        EXPECT_TRUE(run.log.size() >= save.size() + 3 &&
                    run.log.compare(run.log.size() - save.size() - 3, std::string::npos,
                                    "> " + save + "\n") == 0);

        Program drawn(std::stod(scale));
        drawn.lesson();
        const Box box = deviceBox(res::kSavedArea, drawn.picture.scale());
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
    const QString svg = dir.filePath(QStringLiteral("x.SVG"));
    ASSERT_EQ(runRunner(kLessonScript + ("save " + svg.toStdString() + " 4\n")).status, 0);
    Program drawn;
    drawn.lesson();
    EXPECT_EQ(contentsOf(svg), savedSvg(drawn.picture, drawn.fonts));
}

/// The box of the pixels that are not the window colour.
QRect inkOf(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != argb(clBtnFace)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(SavedPicture, TheCroppedSaveHoldsAllThatIsDrawnWithItsMarginAndNoMore)
{
    // A sketch leaves much of the saved area in the window colour (sketch 1
    // its lower half): "Shrani obrezano" keeps the box of what was drawn
    // since the picture was last started afresh, the words' cells and the
    // question line among it, 8 pixels more each way, within the saved area.
    struct Case {
        const char* name;
        std::function<void(Program&)> actions;
        bool question;
    };
    const Case cases[] = {
        {"the title screen", [](Program&) {}, false},
        {"sketch 1",
         [](Program& p) {
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button1);
             p.keys(20);
         },
         true},
        {"sketch 2's sweep",
         [](Program& p) {
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button4);
         },
         true},
        {"the lesson", [](Program& p) { p.lesson(); }, true},
        // What is shown beside the sketches is drawn too: the readout's box
        // right of sketch 1 and below sketch 3, where nothing else is.
        {"sketch 1, every choice shown",
         [](Program& p) {
             p.showAll();
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button1);
             p.keys(9);
         },
         true},
        {"sketch 3, every choice shown",
         [](Program& p) {
             p.showAll();
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button5);
             p.form.clickButton(p.form.Button1);
             p.keys(9);
         },
         true},
        {"sketch 4's window of the sky shown",
         [](Program& p) {
             p.showAll();
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button5);
             p.form.clickButton(p.form.Button4);
         },
         true},
        // Past its bound the record starts from a base of pixels.
        {"a long run",
         [](Program& p) {
             p.form.clickButton(p.form.Button12);
             p.form.clickButton(p.form.Button1);
             for (int i = 1; i <= 4000; ++i) {
                 p.form.keyPress(U'n');
                 if (i % 97 == 0) {
                     p.form.clickButton(p.form.Button2);
                 }
             }
         },
         true},
    };
    const Box& saved = res::kSavedArea;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        c.actions(p);
        const Box crop = croppedArea(p.picture);
        const QImage whole = savedImage(p.picture, {1, 1});
        const QImage cropped = savedImage(p.picture, {1, 1}, true);
        ASSERT_EQ(cropped.size(), QSize(crop.width(), crop.height()));
        // The same pixels as the whole save there.
        EXPECT_EQ(cropped, whole.copy(crop.left - saved.left, crop.top - saved.top, crop.width(),
                                      crop.height()));
        // Every drawn pixel of the whole save is kept, with the margin
        // beside it where the saved area has room; and no more beyond it
        // than a word's cell reaches past its ink (its descent and leading).
        const QRect ink = inkOf(whole).translated(saved.left, saved.top);
        ASSERT_FALSE(ink.isEmpty());
        const auto expectSide = [](int side, int inked, int edge, int outward, const char* what) {
            const int room = (side - inked) * outward;
            const int wanted = std::min(kCropMargin, (edge - inked) * outward);
            EXPECT_GE(room, wanted) << what << ": " << side << " against ink at " << inked;
            EXPECT_LE(room, wanted + 16) << what << ": " << side << " against ink at " << inked;
        };
        expectSide(crop.left, ink.left(), saved.left, -1, "left");
        expectSide(crop.top, ink.top(), saved.top, -1, "top");
        expectSide(crop.right, ink.right() + 1, saved.right, 1, "right");
        expectSide(crop.bottom, ink.bottom() + 1, saved.bottom, 1, "bottom");
        if (c.question) {
            EXPECT_EQ(crop.top, saved.top) << "the question line is kept";
        }
    }
    // Sketch 1's lower half is gone.
    Program sketch1;
    cases[1].actions(sketch1);
    EXPECT_LT(croppedArea(sketch1.picture).height(), 0.6 * saved.height());

    // The runner's `png FILE [SCALE] cropped` and `save FILE [SCALE]
    // cropped` write the same, at the scale; an SVG's document is the box.
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("p.png")).toStdString();
    const std::string svg = dir.filePath(QStringLiteral("s.svg")).toStdString();
    const std::string save = dir.filePath(QStringLiteral("s.png")).toStdString();
    const test::ScriptRun run =
        runRunner("click Button12\nclick Button1\nkey n 20\npng " + png + " 2 cropped\nsave " +
                  save + " 2 cropped\nsave " + svg + " cropped\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const QImage twice = savedImage(sketch1.picture, {2, 1}, true);
    EXPECT_EQ(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32), twice);
    EXPECT_EQ(QImage(QString::fromStdString(save)).convertToFormat(QImage::Format_RGB32), twice);
    EXPECT_EQ(contentsOf(QString::fromStdString(svg)),
              savedSvg(sketch1.picture, sketch1.fonts, true));
    const Box crop = croppedArea(sketch1.picture);
    EXPECT_NE(contentsOf(QString::fromStdString(svg))
                  .indexOf("viewBox=\"" + QByteArray::number(crop.left) + ' ' +
                           QByteArray::number(crop.top) + ' ' + QByteArray::number(crop.width()) +
                           ' ' + QByteArray::number(crop.height()) + '"'),
              -1);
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

TEST(SavedPicture, TheSvgOfAFewShapesIsTheOneWrittenByHand)
{
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    Canvas& canvas = picture.canvas();
    canvas.setBrush(clAqua);
    canvas.rectangle(110, 160, 10, 120); // corners in any order
    canvas.setPen(clRed);
    canvas.moveTo(20, 100);
    canvas.lineTo(220, 150);
    canvas.ellipse(300, 100, 311, 110);
    canvas.rectangle(400, 100, 402, 200); // two pixels wide: all border
    canvas.textOut(500, 300, "a<b");
    // A label taken off again leaves nothing; one that stays is its cell
    // in the window colour and its caption.
    Label gone("Label1", {600, 400, 50, 13, "proč", {}});
    Label kept("Label2", {700, 450, 60, 20, "Slika ž", {13, true, clBlue}});
    picture.paintLabel(gone);
    picture.paintLabel(kept);
    picture.erasePaintedLabel(gone);

    // The cells of the words and their baselines are the text engine's.
    const QtTextMetrics metrics(fonts);
    const TextSize text = metrics.measure({11, false, clWindowText}, "a<b");
    const TextSize label = metrics.measure(kept.font(), kept.caption());
    const auto n = [](int v) { return std::to_string(v); };
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "version=\"1.1\" width=\"1023\" height=\"730\" viewBox=\"1 70 1023 730\">\n"
        "<defs><clipPath id=\"picture-area\"><rect x=\"1\" y=\"95\" width=\"1023\" "
        "height=\"705\"/></clipPath></defs>\n"
        "<g font-family=\"MS Sans Serif, Liberation Sans, Arimo, Arial, sans-serif\" "
        "stroke-width=\"1\" shape-rendering=\"crispEdges\">\n"
        "<rect x=\"1\" y=\"70\" width=\"1023\" height=\"730\" fill=\"#d4d0c8\"/>\n"
        "<g clip-path=\"url(#picture-area)\">\n"
        "<rect x=\"10.5\" y=\"120.5\" width=\"99\" height=\"39\" fill=\"#00ffff\" "
        "stroke=\"#000000\"/>\n"
        "<line x1=\"20.5\" y1=\"100.5\" x2=\"220.5\" y2=\"150.5\" stroke=\"#ff0000\"/>\n"
        "<ellipse cx=\"305.5\" cy=\"105\" rx=\"5\" ry=\"4.5\" fill=\"#00ffff\" "
        "stroke=\"#ff0000\"/>\n"
        "<rect x=\"400\" y=\"100\" width=\"2\" height=\"100\" fill=\"#ff0000\"/>\n"
        "<rect x=\"500\" y=\"300\" width=\"" +
        n(text.width) + "\" height=\"" + n(text.height) +
        "\" fill=\"#00ffff\"/>\n"
        "<text x=\"500\" y=\"" +
        n(300 + metrics.ascent({11, false, clWindowText})) +
        "\" font-size=\"11\" fill=\"#000000\" textLength=\"" + n(text.width) +
        "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">a&lt;b</text>\n"
        "</g>\n"
        "<rect x=\"700\" y=\"450\" width=\"" +
        n(label.width) + "\" height=\"" + n(label.height) +
        "\" fill=\"#d4d0c8\"/>\n"
        "<text x=\"700\" y=\"" +
        n(450 + metrics.ascent(kept.font())) +
        "\" font-size=\"13\" font-weight=\"bold\" fill=\"#0000ff\" textLength=\"" + n(label.width) +
        "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">Slika "
        "ž</text>\n"
        "</g>\n</svg>\n";
    EXPECT_EQ(savedSvg(picture, fonts).toStdString(), expected);
}

TEST(SavedPicture, AnyWordsMakeWellFormedSvgWithWhatXmlCannotHoldReplaced)
{
    // A catalogue's words, or bytes that are none: XML holds no control but
    // tab, line feed and carriage return, nor U+FFFE or U+FFFF, not even as
    // a reference; each stands as U+FFFD. The rest reads back as drawn.
    const QString replaced = QStringLiteral("\uFFFD");
    struct Case {
        std::string drawn;
        QString read;
    };
    const Case cases[] = {
        {"a\x01"
         "b\x1b[31mc\x7f",
         QStringLiteral("a") + replaced + QStringLiteral("b") + replaced +
             QStringLiteral("[31mc\x7f")},
        {"\t\n\r", QStringLiteral("\t\n\r")},
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", replaced + replaced + replaced},
        {"& <b> \"x\" ]]> &amp;", QStringLiteral("& <b> \"x\" ]]> &amp;")},
        {"\xC3\x28 \xED\xA0\x80 \xC5\xBE",
         replaced + QStringLiteral("( ") + replaced + replaced + replaced + QStringLiteral(" ž")},
    };
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    for (const Case& c : cases) {
        picture.canvas().textOut(200, 300, c.drawn);
    }
    QXmlStreamReader xml(savedSvg(picture, fonts));
    std::vector<QString> texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("text")) {
            texts.push_back(xml.readElementText());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (size_t n = 0; n < texts.size(); ++n) {
        EXPECT_EQ(texts[n].toStdString(), cases[n].read.toStdString()) << cases[n].drawn;
    }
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
        // CI runs every test: there a missing tool fails rather than skips.
        if (qEnvironmentVariable("CI") == QStringLiteral("true")) {
            FAIL() << "CI=true: pdftoppm (poppler-utils) is not installed";
        }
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
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_FALSE(printPicture(printer, p.picture, p.fonts));

    constexpr int kDotsPerInch = 100;
    QProcess render;
    render.start(pdftoppm,
                 {QStringLiteral("-r"), QString::number(kDotsPerInch), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("page.pdf")),
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page =
        QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());

    // On paper the window colour is white: no pixel of the page shows it.
    int grey = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            grey += std::abs(qRed(pixel) - 212) <= 3 && std::abs(qGreen(pixel) - 208) <= 3 &&
                            std::abs(qBlue(pixel) - 200) <= 3
                        ? 1
                        : 0;
        }
    }
    EXPECT_EQ(grey, 0) << "pixels in the window colour";
    // Fitted: as large as the printable part of the page holds, and centred
    // there.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double factor = std::min(printable.width() * kDotsPerInch / res::kSavedArea.width(),
                                   printable.height() * kDotsPerInch / res::kSavedArea.height());
    const double left = printable.left() * kDotsPerInch +
                        (printable.width() * kDotsPerInch - res::kSavedArea.width() * factor) / 2;
    const double top = printable.top() * kDotsPerInch +
                       (printable.height() * kDotsPerInch - res::kSavedArea.height() * factor) / 2;
    const auto onPage = [&](double x, double y) {
        return page.pixel(static_cast<int>(left + (x - res::kSavedArea.left) * factor),
                          static_cast<int>(top + (y - res::kSavedArea.top) * factor));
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

    // Set to print in grey, the same page has no colour left.
    printer.setColorMode(QPrinter::GrayScale);
    ASSERT_FALSE(printPicture(printer, p.picture, p.fonts));
    render.start(pdftoppm,
                 {QStringLiteral("-r"), QString::number(kDotsPerInch), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("page.pdf")),
                  dir.filePath(QStringLiteral("grey"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage inGrey =
        QImage(dir.filePath(QStringLiteral("grey.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(inGrey.size(), page.size());
    int coloured = 0;
    for (int y = 0; y < inGrey.height(); ++y) {
        for (int x = 0; x < inGrey.width(); ++x) {
            const QRgb pixel = inGrey.pixel(x, y);
            const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                               std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            coloured += spread > 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0) << "coloured pixels on a page printed in grey";
}

/// The two ways the window writes the picture to a file: "Shrani sliko"
/// (a PNG at 2×, or an SVG) and "Natisni …" to a file.
struct Writer {
    const char* what;
    std::function<SaveFailure(Program&, const QString&)> write;
};

const Writer kWriters[] = {
    {"save",
     [](Program& p, const QString& file) {
         return savePicture(p.picture, p.fonts, file, {2, 1});
     }},
    {"print to a file",
     [](Program& p, const QString& file) {
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(file);
         return printPicture(printer, p.picture, p.fonts);
     }},
};

TEST(SavedPicture, AFileThatCannotBeWrittenGivesItsReasonInSlovene)
{
    Program p;
    p.lesson();
    QTemporaryDir dir;
    const QString nul = dir.filePath(QString::fromUtf8("a\0b.png", 7));
    struct Case {
        QString file;
        WriteFailure::Kind kind;
        QString message;
    };
    std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("none/x.png")), WriteFailure::Kind::MissingFolder,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: mapa ne obstaja.")
             .arg(dir.filePath(QStringLiteral("none/x.png")))},
        // A device, a pipe or a folder is never written to, nor replaced.
        {QStringLiteral("/dev/full"), WriteFailure::Kind::NotAFile,
         QStringLiteral("Slike ni bilo mogoče shraniti v »/dev/full«: to ni navadna datoteka.")},
        {dir.path(), WriteFailure::Kind::NotAFile,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: to ni navadna datoteka.")
             .arg(dir.path())},
        // The system's own words for any other reason, with the message's
        // one full stop.
        // The NUL shown as its symbol.
        {nul, WriteFailure::Kind::Other,
         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: Invalid argument.")
             .arg(dir.filePath(QStringLiteral("a\u2400b.png")))},
        // A folder in which no one may make a file, whoever asks.
        {QStringLiteral("/sys/x.png"), WriteFailure::Kind::NoPermission,
         QStringLiteral("Slike ni bilo mogoče shraniti v »/sys/x.png«: ni dovoljenja za "
                        "pisanje.")},
    };
    // Whoever may write anywhere is never refused.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cases.push_back({locked + QStringLiteral("/x.svg"), WriteFailure::Kind::NoPermission,
                         QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: ni dovoljenja za "
                                        "pisanje.")
                             .arg(locked + QStringLiteral("/x.svg"))});
    }
    for (const Writer& writer : kWriters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ": " + c.file.toStdString());
            const SaveFailure failure = writer.write(p, c.file);
            EXPECT_EQ(failure.write.kind, c.kind);
            EXPECT_EQ(messageOf(c.file, failure), c.message);
        }
    }
    // Nothing was left behind where the save failed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(SavedPicture, AWriteThatFailsLeavesTheOldFileByteForByte)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.what);
        Program p;
        p.lesson();
        QTemporaryDir dir;
        // How long the file the write gives is, written apart.
        const QString apart = dir.filePath(QStringLiteral("apart"));
        ASSERT_FALSE(writer.write(p, apart));
        const qsizetype size = contentsOf(apart).size();
        ASSERT_TRUE(QFile::remove(apart));
        const QString file = dir.filePath(QStringLiteral("old.png"));
        ASSERT_FALSE(savePicture(p.picture, p.fonts, file, {1, 1}));
        const QByteArray old = contentsOf(file);
        // The process may write no file larger than the limit: each write
        // past it fails, as on a disk that fills up while the file is
        // written.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlim_t unlimited = limit.rlim_cur;
        // No byte written, and only the last one failing.
        for (const qsizetype room : {qsizetype{0}, qsizetype{4096}, size - 1}) {
            SCOPED_TRACE(room);
            limit.rlim_cur = static_cast<rlim_t>(room);
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            const SaveFailure failure = writer.write(p, file);
            limit.rlim_cur = unlimited;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            EXPECT_EQ(messageOf(file, failure),
                      QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: na disku ni dovolj "
                                     "prostora.")
                          .arg(file));
            EXPECT_TRUE(contentsOf(file) == old) << "the old file changed";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("old.png")});
        }
        ::signal(SIGXFSZ, SIG_DFL);
        // With room, the same write replaces it.
        EXPECT_FALSE(writer.write(p, file));
        EXPECT_EQ(contentsOf(file).size(), size);
    }
}

TEST(SavedPicture, TheRunnerTakesAFileThatCannotBeWrittenAsABadLine)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath(QStringLiteral("none/x.svg")).toStdString();
    const test::ScriptRun run = runRunner("click Button12\nsave " + missing + "\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "line 2: cannot write " + missing + ": the folder does not exist\n");
    EXPECT_EQ(run.log.find("> dump"), std::string::npos);
    const test::ScriptRun full = runRunner("save /dev/full 0.5\n");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.errors, "line 1: cannot write /dev/full: not a regular file\n");
}

} // namespace
} // namespace vodogled::qt
