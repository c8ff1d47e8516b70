/*
 * Draws the runner's picture on a Qt raster surface and writes it to files, reporting a failure as
 * a sentence and success as an empty string. savePng makes an image, encodes it and writes the
 * bytes as separate steps, while savePicture leaves the whole job to qt::savePicture.
 */
#include "script/qt/qt_pictures.h"

#include "res/picture_geometry.h"
#include "toolkit/picture_size.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vodogled::script {

namespace {

/// A failure in the runner's words; empty for none.
std::string reasonOf(const qt::SaveFailure& failure)
{
    // Checked before the write result, because a picture that was not encoded was not written
    // either, and its write part cannot give the reason.
    if (failure.notEncoded) {
        return "the picture could not be encoded";
    }
    using Kind = WriteFailure::Kind;
    switch (failure.write.kind) {
    case Kind::None:
        return {};
    case Kind::MissingFolder:
        return "the folder does not exist";
    case Kind::NoPermission:
        return "no permission to write";
    case Kind::DiskFull:
        return "the disk is full";
    case Kind::NotAFile:
        return "not a regular file";
    case Kind::SharedLink:
        return "a symbolic link of another user in a shared folder";
    case Kind::Other:
        break;
    }
    return qt::systemWords(failure.write).toStdString();
}

class QtPicture final : public RunnerPicture {
public:
    explicit QtPicture(int screenWidth)
        : picture_(res::kPictureGeometry, pictureSize(res::kPictureGeometry, screenWidth).width,
                   pictureSize(res::kPictureGeometry, screenWidth).height, fonts_)
    {
    }
    Surface& surface() override { return picture_; }
    std::string savePng(const std::string& file, double scale, bool cropped) override
    {
        const PixelScale at = PixelScale::of(scale);
        // A cropped picture is made by savedImage straight from the surface, so this path needs no
        // copy at another scale.
        if (cropped) {
            const QByteArray bytes = qt::pngOf(qt::savedImage(picture_, at, true));
            if (bytes.isEmpty()) {
                return reasonOf({.write = {}, .notEncoded = true});
            }
            return reasonOf({.write = qt::writeWhole(QString::fromStdString(file), bytes)});
        }
        // Drawn again from the record at another scale, as the window draws
        // it there: never the picture resampled.
        std::unique_ptr<RasterPicture> copy;
        // At the surface's own scale the copy stays null and the surface itself is encoded. The
        // pointer is declared outside this block because `drawn` refers to the copy until the
        // image is made.
        if (!(at == picture_.scale())) {
            copy = picture_.copyAt(at);
        }
        const RasterPicture& drawn = copy ? *copy : picture_;
        // A small scale can leave no whole pixel in one direction; checked before encoding, this
        // gets its own message instead of the one for a failed encoding.
        if (drawn.deviceWidth() < 1 || drawn.deviceHeight() < 1) {
            return "the picture is less than a pixel wide at this scale";
        }
        const QByteArray bytes = qt::pngOf(qt::shownImage(drawn));
        if (bytes.isEmpty()) {
            return reasonOf({.write = {}, .notEncoded = true});
        }
        return reasonOf({.write = qt::writeWhole(QString::fromStdString(file), bytes)});
    }
    std::string savePicture(const std::string& file, double scale, bool cropped) override
    {
        return reasonOf(qt::savePicture(picture_, fonts_, QString::fromStdString(file),
                                        PixelScale::of(scale), cropped));
    }

private:
    // Declared before picture_, which is given it at construction: members are made in this order
    // and destroyed in reverse, so the fonts are there first and go last.
    qt::FontBook fonts_;
    qt::RasterSurface picture_;
};

} // namespace

PictureMaker qtPictures()
{
    // The second value is writesPng: with false, the runner refuses `png` and `save` lines before
    // it starts the program for them.
    return {[](int screenWidth) { return std::make_unique<QtPicture>(screenWidth); }, true};
}

} // namespace vodogled::script
