/*
 * Gives the script runner pictures drawn in memory: the maker builds one per screen width, the
 * runner draws on its surface, and saving writes a PNG, redrawn first if another scale is asked
 * for.
 */
#include "qt_pictures.h"

#include "toolkit/picture_size.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QString>
#include <memory>

namespace vodogled::script {

namespace {

class QtPicture final : public RunnerPicture {
public:
    explicit QtPicture(int screenWidth)
        : picture_(pictureSize(screenWidth).width, pictureSize(screenWidth).height, fonts_)
    {
    }
    Surface& surface() override { return picture_; }
    bool savePng(const std::string& file, double scale) override
    {
        const QString name = QString::fromStdString(file);
        const PixelScale at = PixelScale::of(scale);
        if (at == picture_.scale()) {
            return picture_.image().save(name, "PNG");
        }
        // Drawn again from the record at that scale, as the window draws it
        // there: never the picture resampled.
        const std::unique_ptr<RasterPicture> copy = picture_.copyAt(at);
        // The image borrows the copy's pixels, so the copy must outlive the save. A row is four
        // bytes a pixel: 800 pixels take 3200 bytes.
        const QImage image(reinterpret_cast<const uchar*>(copy->pixels()), copy->deviceWidth(),
                           copy->deviceHeight(), qsizetype{copy->deviceWidth()} * 4,
                           QImage::Format_RGB32);
        return image.save(name, "PNG");
    }

private:
    // Must stay declared before the picture, whose constructor is handed it.
    qt::FontBook fonts_;
    qt::RasterSurface picture_;
};

} // namespace

PictureMaker qtPictures()
{
    return {[](int screenWidth) { return std::make_unique<QtPicture>(screenWidth); }, true};
}

} // namespace vodogled::script
