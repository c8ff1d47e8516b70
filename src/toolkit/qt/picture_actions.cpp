#include "toolkit/qt/picture_actions.h"

#include "toolkit/qt/painter_vectors.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/scaled_style.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <cmath>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A type of the dialog, in the order of SaveWords::types: the scale of its
/// PNG, or an SVG.
struct FileType {
    PixelScale scale;
    bool svg;
};

constexpr std::array<FileType, 4> kTypes{{
    {{1, 1}, false},
    {{2, 1}, false},
    {{4, 1}, false},
    {{2, 1}, true},
}};
static_assert(kTypes.size() == std::tuple_size_v<decltype(SaveWords::types)>);
constexpr size_t kDefaultType = 1;

/// The type of the dialog's filter among the filters it offers.
const FileType& typeOf(const QString& filter, const QStringList& filters)
{
    const qsizetype at = filters.indexOf(filter);
    return at < 0 ? kTypes[kDefaultType] : kTypes[static_cast<size_t>(at)];
}

QString suffixOf(const FileType& type)
{
    return type.svg ? QStringLiteral("svg") : QStringLiteral("png");
}

/// Qt's file dialog, asking in the program's words before a file is
/// replaced.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const SaveWords& words)
        : QFileDialog(parent, fromUtf8(words.title)), words_(words)
    {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder's name opens the folder, as Qt's own accept does.
        if (files.size() == 1 && QFileInfo(files.first()).exists() &&
            !QFileInfo(files.first()).isDir() && !replaceAsked(files.first())) {
            return;
        }
        QFileDialog::accept();
    }

private:
    bool replaceAsked(const QString& file) { return askToReplace(*this, words_, file, font()); }

    const SaveWords& words_;
};

QStringList& dialogHistory()
{
    static QStringList history;
    return history;
}

} // namespace

void keepDialogSettingsInMemory()
{
    // The user's settings of every QSettings in the program (it has no
    // other) are pointed below /dev/null, where no folder can be made, so
    // that they are read as empty and never written.
    static const bool pointed = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/vodogled"));
        }
        return true;
    }();
    static_cast<void>(pointed);
}

QString firstSaveFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

void saveWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                    const SaveWords& words, const QString& name, QString& folder, double factor,
                    bool cropped)
{
    keepDialogSettingsInMemory();
    QStringList filters;
    for (const std::string& type : words.types) {
        filters << fromUtf8(type);
    }
    // Made at the factor's style and font, so that it is laid out for them.
    useStyleAt(factor);
    SaveDialog dialog(&parent, words);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setHistory(dialogHistory());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[kDefaultType]);
    dialog.setDefaultSuffix(suffixOf(kTypes[kDefaultType]));
    dialog.setDirectory(folder.isEmpty() ? firstSaveFolder() : folder);
    dialog.selectFile(name + QLatin1Char('.') + suffixOf(kTypes[kDefaultType]));
    sizeAtFactor(dialog, factor);
    // Another type gives the offered name its extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& f) {
        const QString suffix = suffixOf(typeOf(f, filters));
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty()) {
            const QFileInfo file(chosen.first());
            dialog.selectFile(file.completeBaseName() + QLatin1Char('.') + suffix);
        }
    });
    const int answer = dialog.exec();
    dialogHistory() = dialog.history();
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString file = dialog.selectedFiles().first();
    folder = QFileInfo(file).absolutePath();
    const SaveFailure failure = savePicture(
        picture, fonts, file, typeOf(dialog.selectedNameFilter(), filters).scale, cropped);
    if (failure) {
        tellNotWritten(parent, words, file, failure, fontAtFactor(factor));
    }
}

bool askToReplace(QWidget& parent, const SaveWords& words, const QString& file, const QFont& font)
{
    QMessageBox box(QMessageBox::Warning, fromUtf8(words.replaceTitle),
                    fromUtf8(words.replaceQuestion).arg(shownName(QFileInfo(file).fileName())),
                    QMessageBox::NoButton, &parent);
    showAsPlainText(box);
    QPushButton* const replace = box.addButton(fromUtf8(words.replace), QMessageBox::AcceptRole);
    QPushButton* const keep = box.addButton(fromUtf8(words.keep), QMessageBox::RejectRole);
    box.setFont(font);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void tellNotWritten(QWidget& parent, const SaveWords& words, const QString& file,
                    const SaveFailure& failure, const QFont& font)
{
    QMessageBox message(QMessageBox::Warning, fromUtf8(words.failedTitle),
                        saveFailureMessage(file, failure, words.failure), QMessageBox::Ok, &parent);
    showAsPlainText(message);
    message.setFont(font);
    message.exec();
}

void copyToClipboard(const RasterPicture& picture)
{
    QGuiApplication::clipboard()->setImage(savedImage(picture, {2, 1}));
}

namespace {

/// Paints the saved area fitted to the page of the device, on white, in
/// grey where the printer is set to print in grey.
bool paintPage(QPagedPaintDevice& device, int resolution, const RasterPicture& picture,
               FontBook& fonts, bool grey)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRect page = device.pageLayout().paintRectPixels(resolution);
    // On paper the window's grey would only waste ink: white instead.
    paintSavedArea(painter, QRectF(QPointF(0, 0), QSizeF(page.size())), picture, fonts,
                   grey ? Paper::Grey : Paper::Colour);
    return painter.end();
}

/// The page as the printer would write it to its file, made in memory with
/// the printer's page, resolution and title; empty where it cannot be made.
QByteArray pdfFor(const QPrinter& printer, const RasterPicture& picture, FontBook& fonts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        if (!paintPage(pdf, pdf.resolution(), picture, fonts,
                       printer.colorMode() == QPrinter::GrayScale)) {
            return {};
        }
    }
    return bytes;
}

/// The file a print to a file writes, as Qt's print dialog reads its field:
/// a relative name in the home folder.
QString printedFile(const QString& typed)
{
    return QDir::isRelativePath(typed) ? QDir::homePath() + QLatin1Char('/') + typed : typed;
}

/// Whether the print may go on to the file: the message where it is not a
/// file at all, the question where it exists (and the user keeps it).
bool mayPrintTo(QWidget& dialog, const SaveWords& words, const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        tellNotWritten(dialog, words, file, {.write = {.kind = WriteFailure::Kind::NotAFile}},
                       dialog.font());
        return false;
    }
    return !info.exists() || askToReplace(dialog, words, file, dialog.font());
}

/// Qt's print dialog checks a file to print to by opening it, which blocks
/// on a named pipe until a reader comes and creates a file that a failed
/// print would leave, and asks in its own words: its button is given the
/// program's check instead, as the save dialog has it. A printer still
/// gets Qt's own checks. Where Qt's dialog is not built as this expects,
/// it keeps its own.
void checkPrintToFileAsSaved(QPrintDialog& dialog, const SaveWords& words)
{
    auto* const buttons =
        dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* const field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (buttons == nullptr || field == nullptr ||
        !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
        return;
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &words, field] {
        if (!field->isEnabled()) {
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
        } else if (mayPrintTo(dialog, words, printedFile(field->text()))) {
            dialog.accept();
        }
    });
}

} // namespace

SaveFailure printPicture(QPrinter& printer, const RasterPicture& picture, FontBook& fonts)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        static_cast<void>(paintPage(printer, printer.resolution(), picture, fonts,
                                    printer.colorMode() == QPrinter::GrayScale));
        return {};
    }
    const QByteArray pdf = pdfFor(printer, picture, fonts);
    if (pdf.isEmpty()) {
        return {.write = {}, .notEncoded = true, .pdf = true};
    }
    return {.write = writeWhole(printer.outputFileName(), pdf)};
}

void printWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                     const SaveWords& words, const QString& name, double factor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    // The picture is wider than high.
    printer.setPageOrientation(QPageLayout::Landscape);
    useStyleAt(factor);
    QPrintDialog dialog(&printer, &parent);
    sizeAtFactor(dialog, factor);
    checkPrintToFileAsSaved(dialog, words);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const SaveFailure failure = printPicture(printer, picture, fonts)) {
        tellNotWritten(parent, words, printer.outputFileName(), failure, fontAtFactor(factor));
    }
}

} // namespace vodogled::qt
