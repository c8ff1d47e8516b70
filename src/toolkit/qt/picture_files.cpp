#include "toolkit/qt/picture_files.h"

#include "res/language.h"
#include "res/strings.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/saved_area.h"
#include "toolkit/svg_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cstring>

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

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull()) {
        return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

SaveFailure saveFailureOf(const WriteFailure& failure)
{
    using From = WriteFailure::Kind;
    using To = SaveFailure::Kind;
    switch (failure.kind) {
    case From::None:
        return {};
    case From::MissingFolder:
        return {To::MissingFolder, {}};
    case From::NoPermission:
        return {To::NoPermission, {}};
    case From::DiskFull:
        return {To::DiskFull, {}};
    case From::NotAFile:
        return {To::NotAFile, {}};
    case From::SharedLink:
        return {To::SharedLink, {}};
    case From::Other:
        break;
    }
    return {To::Other, QString::fromLocal8Bit(std::strerror(failure.error))};
}

SaveFailure writeWhole(const QString& file, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(file);
    return saveFailureOf(
        writeFileWhole(std::string(name.constData(), static_cast<size_t>(name.size())),
                       std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale)
{
    const QByteArray bytes =
        isSvgName(file) ? savedSvg(picture, fonts) : pngOf(savedImage(picture, scale));
    if (bytes.isEmpty()) {
        return {SaveFailure::Kind::NotEncoded, {}};
    }
    return writeWhole(file, bytes);
}

QString saveFailureMessage(const QString& file, const SaveFailure& failure)
{
    QString reason;
    switch (failure.kind) {
    case SaveFailure::Kind::None:
        return {};
    case SaveFailure::Kind::MissingFolder:
        reason = fromUtf8(res::tr(res::kNoFolder));
        break;
    case SaveFailure::Kind::NoPermission:
        reason = fromUtf8(res::tr(res::kNoPermission));
        break;
    case SaveFailure::Kind::DiskFull:
        reason = fromUtf8(res::tr(res::kDiskFull));
        break;
    case SaveFailure::Kind::NotAFile:
        reason = fromUtf8(res::tr(res::kNotAFile));
        break;
    case SaveFailure::Kind::SharedLink:
        reason = fromUtf8(res::tr(res::kSharedLink));
        break;
    case SaveFailure::Kind::NotEncoded:
        reason = fromUtf8(res::tr(res::kNotEncoded));
        break;
    case SaveFailure::Kind::Other:
        reason = failure.words;
        // The message ends with its own full stop.
        while (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
        break;
    }
    return fromUtf8(res::tr(res::kSaveFailed)).arg(QDir::toNativeSeparators(file), reason);
}

} // namespace vodogled::qt
