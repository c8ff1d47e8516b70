#include "toolkit/qt/picture_files.h"

#include "res/strings.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/saved_area.h"
#include "toolkit/svg_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QImage imageOver(const RasterPicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.deviceWidth(),
                  picture.deviceHeight(), qsizetype{picture.deviceWidth()} * 4,
                  QImage::Format_RGB32);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

/// Qt gives a failed open or write as one kind of error whatever the cause,
/// with the system's words for it, by which the cause is told.
bool saysSystemError(const QFileDevice& device, std::initializer_list<int> errors)
{
    const QString words = device.errorString();
    return std::any_of(errors.begin(), errors.end(),
                       [&](int e) { return words == qt_error_string(e); });
}

SaveFailure writeFailure(const QFileDevice& device)
{
    if (device.error() == QFileDevice::ResourceError || saysSystemError(device, {ENOSPC})) {
        return {SaveFailure::Kind::DiskFull, device.errorString()};
    }
    if (saysSystemError(device, {EACCES, EPERM, EROFS})) {
        return {SaveFailure::Kind::NoPermission, device.errorString()};
    }
    return {SaveFailure::Kind::Other, device.errorString()};
}

SaveFailure openFailure(const QString& file, const QFileDevice& device)
{
    // The permissions tell a refusal whose words are not the system's own
    // ("Existing file … is not writable").
    const QFileInfo target(file);
    const bool writable =
        target.exists() ? target.isWritable() : QFileInfo(target.absolutePath()).isWritable();
    if (!writable) {
        return {SaveFailure::Kind::NoPermission, device.errorString()};
    }
    return writeFailure(device);
}

} // namespace

bool isSvgName(const QString& file)
{
    return file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QImage savedImage(const RasterPicture& picture, PixelScale scale)
{
    const Box area = deviceBox(kSavedArea, scale);
    QImage out(area.width(), area.height(), QImage::Format_RGB32);
    // Where a narrow screen's picture ends, the window shows its colour.
    out.fill(qcolour(clBtnFace));
    const auto copyFrom = [&](const RasterPicture& source) {
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(-area.left, -area.top), imageOver(source));
    };
    if (scale.num == picture.scale().num && scale.den == picture.scale().den) {
        copyFrom(picture);
    } else {
        const std::unique_ptr<RasterPicture> copy =
            picture.copyAt(scale, std::min(picture.width(), kSavedArea.right),
                           std::min(picture.height(), kSavedArea.bottom));
        copyFrom(*copy);
    }
    return out;
}

QByteArray savedSvg(const RasterPicture& picture, FontBook& fonts)
{
    const QtTextMetrics metrics(fonts);
    const PngEncoder png = [](const uint32_t* pixels, int width, int height) {
        const QImage image(reinterpret_cast<const uchar*>(pixels), width, height,
                           qsizetype{width} * 4, QImage::Format_RGB32);
        return pngOf(image).toStdString();
    };
    const std::string svg = svgPicture(picture.record(), kSavedArea, metrics, png);
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale)
{
    const QFileInfo target(file);
    if (!QFileInfo(target.absolutePath()).isDir()) {
        return {SaveFailure::Kind::MissingFolder, {}};
    }
    const QByteArray bytes =
        isSvgName(file) ? savedSvg(picture, fonts) : pngOf(savedImage(picture, scale));
    if (bytes.isEmpty()) {
        return {SaveFailure::Kind::Other, QStringLiteral("the picture could not be encoded")};
    }
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe cannot be replaced by a renamed file.
        QFile device(file);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return openFailure(file, device);
        }
        if (device.write(bytes) != bytes.size()) {
            return writeFailure(device);
        }
        return {};
    }
    QSaveFile out(file);
    // A file that may be written in a folder that may not is written in
    // place, as the user asked.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) {
        return openFailure(file, out);
    }
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        return writeFailure(out);
    }
    return {};
}

QString saveFailureMessage(const QString& file, const SaveFailure& failure)
{
    QString reason;
    switch (failure.kind) {
    case SaveFailure::Kind::None:
        return {};
    case SaveFailure::Kind::MissingFolder:
        reason = fromUtf8(res::kNoFolder);
        break;
    case SaveFailure::Kind::NoPermission:
        reason = fromUtf8(res::kNoPermission);
        break;
    case SaveFailure::Kind::DiskFull:
        reason = fromUtf8(res::kDiskFull);
        break;
    case SaveFailure::Kind::Other:
        reason = failure.words;
        // The message ends with its own full stop.
        while (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
        break;
    }
    return fromUtf8(res::kSaveFailed).arg(QDir::toNativeSeparators(file), reason);
}

} // namespace vodogled::qt
