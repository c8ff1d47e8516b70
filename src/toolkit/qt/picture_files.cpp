/*
 * Turns a picture into PNG or SVG bytes, writes them to a file, and words the reason when that
 * fails. savePicture chooses the format by the file's name, encodes in memory and calls writeWhole
 * only when there are bytes. A failure of either step comes back as a SaveFailure, which
 * saveFailureMessage turns into text. The image functions share views over the picture's pixels,
 * and those that add the overlay layer paint into an image of their own.
 */
#include "toolkit/qt/picture_files.h"

#include "toolkit/cropped_area.h"
#include "toolkit/picture_geometry.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/saved_picture.h"
#include "toolkit/svg_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace vodogled::qt {

QString systemWords(const WriteFailure& failure)
{
    // strerror answers in the locale's encoding, not necessarily UTF-8.
    return QString::fromLocal8Bit(std::strerror(failure.error));
}

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies nothing: the pixels must outlive the image and its shallow copies.
QImage imageOverPixels(const uint32_t* pixels, int width, int height)
{
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, qsizetype{width} * 4,
                  QImage::Format_RGB32);
}

/// Why the save failed, in the words given.
QString reasonOf(const SaveFailure& failure, const SaveFailureWords& words)
{
    // Tested first, because a picture that was not encoded has an empty `write`, which the switch
    // would turn into no reason at all.
    if (failure.notEncoded) {
        return fromUtf8(failure.pdf ? words.notEncodedPdf : words.notEncoded);
    }
    switch (failure.write.kind) {
    case WriteFailure::Kind::None:
        return {};
    case WriteFailure::Kind::MissingFolder:
        return fromUtf8(words.noFolder);
    case WriteFailure::Kind::NoPermission:
        return fromUtf8(words.noPermission);
    case WriteFailure::Kind::DiskFull:
        return fromUtf8(words.diskFull);
    case WriteFailure::Kind::NotAFile:
        return fromUtf8(words.notAFile);
    case WriteFailure::Kind::SharedLink:
        return fromUtf8(words.sharedLink);
    case WriteFailure::Kind::Other:
        break;
    }
    QString system = systemWords(failure.write);
    // The message ends with its own full stop.
    while (system.endsWith(QLatin1Char('.'))) {
        system.chop(1);
    }
    return system;
}

} // namespace

QImage imageOver(const RasterPicture& picture)
{
    return imageOverPixels(picture.pixels(), picture.deviceWidth(), picture.deviceHeight());
}

QImage shownImage(const RasterPicture& picture)
{
    // The deep copy keeps the result valid after the picture changes, even where there is no layer
    // to paint.
    QImage shown = imageOver(picture).copy();
    if (const RasterPicture* layer = picture.layer()) {
        QPainter painter(&shown);
        QImage over = layerImage(*layer, false);
        // At a ratio of 2 the painter would draw the layer at half its size; at 1 its pixels fall
        // one to one on the picture's.
        over.setDevicePixelRatio(1);
        painter.drawImage(QPoint(0, 0), over);
    }
    return shown;
}

bool isSvgName(const QString& file)
{
    return file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QImage savedImage(const RasterPicture& picture, PixelScale scale, bool cropped)
{
    // Stays in scope through the drawing below, since imageOver only views the pixels of its
    // source.
    const SavedPicture saved(picture, scale, false,
                             cropped ? croppedArea(picture) : picture.geometry().saved);
    QImage out(saved.device().width(), saved.device().height(), QImage::Format_RGB32);
    // Where a narrow screen's picture ends, the window shows its colour.
    out.fill(qcolour(clBtnFace));
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Shifts the area's corner to the image's: with a left of 30, source column 30 lands in
        // column 0, and what falls outside is cut off.
        const QPoint at(-saved.device().left, -saved.device().top);
        painter.drawImage(at, imageOver(saved.source()));
        if (const RasterPicture* layer = saved.source().layer()) {
            // The layer has to blend, or its transparent parts would replace the picture beneath.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            QImage over = layerImage(*layer, false);
            over.setDevicePixelRatio(1);
            painter.drawImage(at, over);
        }
    }
    return out;
}

QByteArray savedSvg(const RasterPicture& picture, FontBook& fonts, bool cropped)
{
    // A copy, so that cropping leaves the picture's own geometry as it is.
    PictureGeometry geometry = picture.geometry();
    if (cropped) {
        geometry.saved = croppedArea(picture);
    }
    const QtTextMetrics metrics(fonts);
    // svgPicture gets its PNG bytes from this; the string is empty where pngOf fails.
    const PngEncoder png = [](const uint32_t* pixels, int width, int height) {
        return pngOf(imageOverPixels(pixels, width, height)).toStdString();
    };
    const RasterPicture* layer = picture.layer();
    const std::string svg = svgPicture(picture.record(), geometry, metrics, png,
                                       layer != nullptr ? &layer->record() : nullptr);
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
        // A failed encoder may have left some bytes in the buffer. They are dropped, because
        // callers take empty to mean failure.
        return {};
    }
    return bytes;
}

WriteFailure writeWhole(const QString& file, const QByteArray& bytes)
{
    // The writer takes a byte string, so the name is first put in the encoding Qt uses for file
    // names.
    const QByteArray name = QFile::encodeName(file);
    return writeFileWhole(std::string(name.constData(), static_cast<size_t>(name.size())),
                          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale, bool cropped)
{
    // The extension alone decides: "a.SVG" is an SVG and "a.svg.png" a PNG. `scale` has no effect
    // on an SVG.
    const QByteArray bytes = isSvgName(file) ? savedSvg(picture, fonts, cropped)
                                             : pngOf(savedImage(picture, scale, cropped));
    // Returning here means that a failed encoding never touches an existing file.
    if (bytes.isEmpty()) {
        return {.write = {}, .notEncoded = true};
    }
    return {.write = writeWhole(file, bytes)};
}

QString shownName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20) {
            // The symbols lie in the same order as the controls, so a tab, 0x09, becomes U+2409.
            // Delete, 0x7F, is outside that run and has its symbol at U+2421.
            c = QChar(static_cast<char16_t>(0x2400 + c.unicode()));
        } else if (c.unicode() == 0x7F) {
            c = QChar(static_cast<char16_t>(0x2421));
        }
    }
    return shown;
}

QString saveFailureMessage(const QString& file, const SaveFailure& failure,
                           const SaveFailureWords& words)
{
    if (!failure) {
        return {};
    }
    // Both values go into one arg call, which fills the places in a single pass. With two chained
    // calls, a file name containing "%2" would be taken for the place of the reason.
    return fromUtf8(words.message)
        .arg(shownName(QDir::toNativeSeparators(file)), reasonOf(failure, words));
}

} // namespace vodogled::qt
