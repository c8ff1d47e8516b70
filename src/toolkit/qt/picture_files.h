#pragma once

#include "toolkit/file_writer.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/program_resources.h"
#include "toolkit/raster_picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vodogled::qt {

/// Whether a picture saved under this name is an SVG: by its extension
/// ".svg", in any case; any other name is a PNG.
[[nodiscard]] bool isSvgName(const QString& file);

/// The saved area (PictureGeometry::saved) of the picture at a scale, as an image of its
/// own at device pixel ratio 1: the picture's own pixels at its own scale,
/// at any other drawn again from its record. With `cropped`, the area that
/// "Shrani obrezano" saves (croppedArea).
[[nodiscard]] QImage savedImage(const RasterPicture& picture, PixelScale scale,
                                bool cropped = false);

/// The saved area (or the cropped one) as an SVG document, its words
/// measured in the window's fonts.
[[nodiscard]] QByteArray savedSvg(const RasterPicture& picture, FontBook& fonts,
                                  bool cropped = false);

/// Why a picture could not be saved: its file not written, or the picture
/// not encoded, before anything was written; none when it was saved.
struct SaveFailure {
    WriteFailure write;
    /// The encoder gave no bytes: the PNG's, or the PDF's of a print to a
    /// file (`pdf`).
    bool notEncoded = false;
    bool pdf = false;

    explicit operator bool() const noexcept { return notEncoded || static_cast<bool>(write); }
};

/// The bytes as the file, whole or not at all (writeFileWhole).
[[nodiscard]] WriteFailure writeWhole(const QString& file, const QByteArray& bytes);

/// The system's own words for the error of a write that failed for any
/// other reason.
[[nodiscard]] QString systemWords(const WriteFailure& failure);

/// An image over the picture's own pixels, at its device size: valid while
/// the picture is neither changed nor gone.
[[nodiscard]] QImage imageOver(const RasterPicture& picture);

/// The picture as the window shows it, its overlay over it, as an image of
/// its own at its device size.
[[nodiscard]] QImage shownImage(const RasterPicture& picture);

/// A PNG of the image, made in memory; empty where it cannot be made.
[[nodiscard]] QByteArray pngOf(const QImage& image);

/// Writes what "Shrani sliko" writes for the name (or, `cropped`, what
/// "Shrani obrezano" does): an SVG, or a PNG at `scale` (isSvgName). The
/// bytes are made in memory first and written by writeWhole, so that a
/// failed save leaves the old file as it was.
SaveFailure savePicture(const RasterPicture& picture, FontBook& fonts, const QString& file,
                        PixelScale scale, bool cropped = false);

/// A file's name as a message shows it: each control character as its
/// visible symbol (a line feed as U+240A "␊"), so that a name cannot break
/// a message into lines of its own making.
[[nodiscard]] QString shownName(const QString& name);

/// The message of a failed save in the words given ("Slike ni bilo mogoče
/// shraniti v »NAME«: REASON."): the system's own words for a reason that
/// has none of its own there.
[[nodiscard]] QString saveFailureMessage(const QString& file, const SaveFailure& failure,
                                         const SaveFailureWords& words);

} // namespace vodogled::qt
