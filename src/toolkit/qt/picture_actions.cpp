#include "toolkit/qt/picture_actions.h"

#include "toolkit/qt/painter_vectors.h"
#include "toolkit/qt/picture_files.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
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
    bool replaceAsked(const QString& file)
    {
        QMessageBox box(QMessageBox::Warning, fromUtf8(words_.replaceTitle),
                        fromUtf8(words_.replaceQuestion).arg(QFileInfo(file).fileName()),
                        QMessageBox::NoButton, this);
        QPushButton* const replace =
            box.addButton(fromUtf8(words_.replace), QMessageBox::AcceptRole);
        QPushButton* const keep = box.addButton(fromUtf8(words_.keep), QMessageBox::RejectRole);
        box.setFont(font());
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == replace;
    }

    const SaveWords& words_;
};

/// Qt's file dialog writes its history, its last folder and its layout to
/// ~/.config/QtProject.conf whenever it closes. The program writes no file
/// it is not asked for: the user's settings of every QSettings in it (it has
/// no other) are pointed below /dev/null, where no folder can be made, so
/// that they are read as empty and never written; the dialog's history is
/// kept in memory for the run.
void keepDialogSettingsInMemory()
{
    static const bool pointed = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/vodogled"));
        }
        return true;
    }();
    static_cast<void>(pointed);
}

QStringList& dialogHistory()
{
    static QStringList history;
    return history;
}

} // namespace

QFont dialogFont(double factor)
{
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    }
    return font;
}

QString firstSaveFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

void saveWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                    const SaveWords& words, const QString& name, QString& folder, double factor)
{
    keepDialogSettingsInMemory();
    QStringList filters;
    for (const std::string& type : words.types) {
        filters << fromUtf8(type);
    }
    SaveDialog dialog(&parent, words);
    dialog.setFont(dialogFont(factor));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setHistory(dialogHistory());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[kDefaultType]);
    dialog.setDefaultSuffix(suffixOf(kTypes[kDefaultType]));
    dialog.setDirectory(folder.isEmpty() ? firstSaveFolder() : folder);
    dialog.selectFile(name + QLatin1Char('.') + suffixOf(kTypes[kDefaultType]));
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
    const SaveFailure failure =
        savePicture(picture, fonts, file, typeOf(dialog.selectedNameFilter(), filters).scale);
    if (failure) {
        QMessageBox message(QMessageBox::Warning, fromUtf8(words.failedTitle),
                            saveFailureMessage(file, failure, words.failure), QMessageBox::Ok,
                            &parent);
        message.setFont(dialogFont(factor));
        message.exec();
    }
}

void copyToClipboard(const RasterPicture& picture)
{
    QGuiApplication::clipboard()->setImage(savedImage(picture, {2, 1}));
}

void printPicture(QPrinter& printer, const RasterPicture& picture, FontBook& fonts)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // On paper the window's grey would only waste ink: white instead.
    paintSavedArea(painter, QRectF(QPointF(0, 0), QSizeF(page.size())), picture, fonts, true);
}

void printWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                     const QString& name, double factor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    // The picture is wider than high.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, &parent);
    dialog.setFont(dialogFont(factor));
    if (dialog.exec() == QDialog::Accepted) {
        printPicture(printer, picture, fonts);
    }
}

} // namespace vodogled::qt
