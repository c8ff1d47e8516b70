#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/raster_picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vodogled::qt {

/// Whether a picture saved under this name is an SVG: by its extension
/// ".svg", in any case; any other name is a PNG.
[[nodiscard]] bool isSvgName(const QString& file);

/// The saved area (kSavedArea) of the picture at a scale, as an image of its
/// own at device pixel ratio 1: the picture's own pixels at its own scale,
/// at any other drawn again from its record.
[[nodiscard]] QImage savedImage(const RasterPicture& picture, PixelScale scale);

/// The saved area as an SVG document, its words measured in the window's
/// fonts.
[[nodiscard]] QByteArray savedSvg(const RasterPicture& picture, FontBook& fonts);

/// Why a picture could not be saved; none when it was.
struct SaveFailure {
    enum class Kind { None, MissingFolder, NoPermission, DiskFull, Other };
    Kind kind = Kind::None;
    /// Qt's own words, for any other reason.
    QString words;

    explicit operator bool() const noexcept { return kind != Kind::None; }
};

/// Writes what "Shrani sliko" writes for the name: an SVG, or a PNG at
/// `scale` (isSvgName). A file is written beside its name and renamed over
/// it once whole, so that a failed save leaves no half-written file; a
/// device or a pipe is written as it is.
SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale);

/// The message of a failed save, in Slovene: "Slike ni bilo mogoče shraniti
/// v »NAME«: REASON."
[[nodiscard]] QString saveFailureMessage(const QString& file, const SaveFailure& failure);

} // namespace vodogled::qt
