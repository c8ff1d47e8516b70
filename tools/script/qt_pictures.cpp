#include "qt_pictures.h"

#include "toolkit/picture_size.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QString>

namespace vodogled::script {

namespace {

class QtPicture final : public RunnerPicture {
public:
    explicit QtPicture(int screenWidth)
        : picture_(pictureSize(screenWidth).width, pictureSize(screenWidth).height, fonts_)
    {
    }
    Surface& surface() override { return picture_; }
    bool savePng(const std::string& file) override
    {
        return picture_.image().save(QString::fromStdString(file), "PNG");
    }

private:
    qt::FontBook fonts_;
    qt::RasterSurface picture_;
};

} // namespace

PictureMaker qtPictures()
{
    return {[](int screenWidth) { return std::make_unique<QtPicture>(screenWidth); }, true};
}

} // namespace vodogled::script
