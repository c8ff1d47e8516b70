#pragma once

#include "toolkit/file_writer.h"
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
    enum class Kind {
        None,
        MissingFolder,
        NoPermission,
        DiskFull,
        /// A folder, a device or a pipe.
        NotAFile,
        /// A link another user put in a shared folder (followsLink).
        SharedLink,
        /// The PNG encoder gave no bytes.
        NotEncoded,
        Other,
    };
    Kind kind = Kind::None;
    /// The system's own words, for any other reason.
    QString words;

    explicit operator bool() const noexcept { return kind != Kind::None; }
};

/// The failure of writeFileWhole as a save's.
[[nodiscard]] SaveFailure saveFailureOf(const WriteFailure& failure);

/// The bytes as the file, whole or not at all (writeFileWhole).
SaveFailure writeWhole(const QString& file, const QByteArray& bytes);

/// A PNG of the image, made in memory; empty where it cannot be made.
[[nodiscard]] QByteArray pngOf(const QImage& image);

/// Writes what "Shrani sliko" writes for the name: an SVG, or a PNG at
/// `scale` (isSvgName). The bytes are made in memory first and written by
/// writeWhole, so that a failed save leaves the old file as it was.
SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale);

/// The message of a failed save, in Slovene: "Slike ni bilo mogoče shraniti
/// v »NAME«: REASON."
[[nodiscard]] QString saveFailureMessage(const QString& file, const SaveFailure& failure);

} // namespace vodogled::qt
