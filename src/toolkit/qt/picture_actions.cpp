#include "toolkit/qt/picture_actions.h"

#include "res/strings.h"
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
#include <QStandardPaths>
#include <cmath>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A type of the dialog: its filter, the scale of its PNG, or an SVG.
struct FileType {
    std::string_view filter;
    PixelScale scale;
    bool svg;
};

constexpr FileType kTypes[] = {
    {res::kTypePng1, {1, 1}, false},
    {res::kTypePng2, {2, 1}, false},
    {res::kTypePng4, {4, 1}, false},
    {res::kTypeSvg, {2, 1}, true},
};
constexpr size_t kDefaultType = 1;

const FileType& typeOf(const QString& filter)
{
    for (const FileType& type : kTypes) {
        if (fromUtf8(type.filter) == filter) {
            return type;
        }
    }
    return kTypes[kDefaultType];
}

QString suffixOf(const FileType& type)
{
    return type.svg ? QStringLiteral("svg") : QStringLiteral("png");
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
                    const QString& name, QString& folder, double factor)
{
    QFileDialog dialog(&parent, fromUtf8(res::kSaveTitle));
    dialog.setFont(dialogFont(factor));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileType& type : kTypes) {
        filters << fromUtf8(type.filter);
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[kDefaultType]);
    dialog.setDefaultSuffix(suffixOf(kTypes[kDefaultType]));
    dialog.setDirectory(folder.isEmpty() ? firstSaveFolder() : folder);
    dialog.selectFile(name + QLatin1Char('.') + suffixOf(kTypes[kDefaultType]));
    // Another type gives the offered name its extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        const QString suffix = suffixOf(typeOf(f));
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty()) {
            const QFileInfo file(chosen.first());
            dialog.selectFile(file.completeBaseName() + QLatin1Char('.') + suffix);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString file = dialog.selectedFiles().first();
    folder = QFileInfo(file).absolutePath();
    const SaveFailure failure =
        savePicture(picture, fonts, file, typeOf(dialog.selectedNameFilter()).scale);
    if (failure) {
        QMessageBox message(QMessageBox::Warning, fromUtf8(res::kSaveFailedTitle),
                            saveFailureMessage(file, failure), QMessageBox::Ok, &parent);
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
