#pragma once

#include "toolkit/banded_pixels.h"
#include "toolkit/bounded_record.h"
#include "toolkit/canvas.h"
#include "toolkit/damage.h"
#include "toolkit/font.h"
#include "toolkit/label_underlays.h"
#include "toolkit/overlay.h"
#include "toolkit/picture_bands.h"
#include "toolkit/picture_geometry.h"
#include "toolkit/picture_record.h"
#include "toolkit/raster.h"
#include "toolkit/surface.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vodogled {

/// What a picture needs of a text engine, which only the window's toolkit
/// has: the cell a text takes, and its glyphs.
class GlyphPainter {
public:
    virtual ~GlyphPainter() = default;

    [[nodiscard]] virtual TextSize measure(const FontSpec& font, std::string_view text) const = 0;

    /// Writes the glyphs of `text` in the font's colour into `view`, the top
    /// left of the cell (`cell` as measure gave it) at picture pixel (x, y),
    /// over what the cell holds; nothing outside the cell changes. The cell
    /// reaches the view.
    virtual void drawGlyphs(const PixelView& view, int x, int y, TextSize cell,
                            std::string_view text, const FontSpec& font) = 0;
};

/// The picture of the window kept in memory, so that nothing drawn is lost
/// when the window is covered, minimised or resized: the window only copies
/// from it, and only the part that changed (takeDamage).
///
/// Labels are painted into the picture. While a label is on it, the drawing
/// under its box is kept beside it (LabelUnderlays), so that hiding the
/// label gives the drawing back rather than a hole.
///
/// At a device pixel ratio above 1 the pixels are the screen's own, so that
/// text is drawn at the screen's resolution and lines as sharp as the ratio
/// allows; coordinates and damage stay in picture pixels. Below 1 it is
/// drawn at 1 and each device pixel shows the darkest of the picture pixels
/// it covers (reduceToDarkest), so that no line of one pixel is lost.
///
/// Its rows are held band by band (BandedPixels), from the first drawing
/// that reaches a band: rows nothing was drawn on show the window colour
/// without holding it.
///
/// Canvas operations draw only inside the program's picture area (its
/// geometry's `area`); labels are painted wherever they stand. A rectangle
/// that covers the whole picture area starts a new picture: what was drawn
/// before it is gone wherever it lay, and the labels on the picture are
/// painted again on the window colour before it covers those in its way
/// (planClearing). The picture keeps a record of all it was given since
/// (BoundedRecord), from which it can be drawn again at any scale
/// (raster_picture_replay.cpp).
///
/// Its overlay is a picture of its own (layer()), of the same size, scale
/// and geometry, with no colour (0) where nothing is drawn: the window and
/// every copy show it over the picture's pixels, and it is drawn again with
/// the picture at another scale. It is made when something is first drawn
/// on it.
class RasterPicture : public Surface, public Canvas {
public:
    /// width × height picture pixels in the window colour, drawn by the
    /// program's geometry. `glyphs` is kept.
    RasterPicture(const PictureGeometry& geometry, int width, int height, GlyphPainter& glyphs,
                  PixelScale scale = {});
    RasterPicture(const RasterPicture&) = delete;
    RasterPicture& operator=(const RasterPicture&) = delete;

    // Surface
    Canvas& canvas() override { return *this; }
    Overlay& overlay() override { return layerCanvas_; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    void paintLabel(const Label& label) override;
    void erasePaintedLabel(const Label& label) override;
    /// As made, at its size and scale now, with no overlay; all of it is
    /// damaged.
    void startBlank() override;

    // Canvas
    void setPen(Colour c) override;
    void setBrush(Colour c) override;
    void setPenStyle(PenStyle style) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

    /// The program's places the picture draws by.
    [[nodiscard]] const PictureGeometry& geometry() const noexcept { return geometry_; }

    /// Picture pixels each way.
    [[nodiscard]] int width() const noexcept { return pixels_.width(); }
    [[nodiscard]] int height() const noexcept { return pixels_.height(); }
    [[nodiscard]] PixelScale scale() const noexcept { return scale_; }

    /// The device pixels, row after row, deviceWidth() apart; valid until the
    /// picture grows or is scaled. Every band is held from then on.
    [[nodiscard]] const uint32_t* pixels() const;
    [[nodiscard]] int deviceWidth() const noexcept { return device().deviceWidth(); }
    [[nodiscard]] int deviceHeight() const noexcept { return device().deviceHeight(); }
    /// The same pixels where their bands are held, and nothing defined in
    /// the others, which show the window colour: for a copy that takes only
    /// the rows drawn on from here and gives the others that colour.
    [[nodiscard]] const uint32_t* heldPixels() const { return shown().data(); }
    [[nodiscard]] const PictureBands& bands() const { return shown().bands(); }
    /// The colour the picture starts in, and its rows not held show.
    [[nodiscard]] uint32_t windowColour() const noexcept { return pixels_.face(); }

    [[nodiscard]] bool damaged() const noexcept
    {
        return !damage_.empty() || (layer_ && layer_->damaged());
    }
    /// What changed since the last call, the overlay's changes included, as
    /// DamageRegion::takeInto gives it; below a scale of 1, each box holds
    /// whole device pixels.
    void takeDamage(std::vector<Box>& boxes);

    /// The overlay's picture, where something is drawn on it since it was
    /// last cleared; none otherwise. Its pixels are 0 where nothing is drawn.
    [[nodiscard]] const RasterPicture* layer() const noexcept;

    /// Forgets every drawing: the window colour everywhere, the labels on
    /// it painted again, the record empty.
    void clear();

    /// Adds to `out` the parts of `box` that a layer (layer()) is drawn on
    /// since it was last cleared, as its damage gathered them; the whole box
    /// for any other picture.
    void coveredWithin(const Box& box, std::vector<Box>& out) const;
    /// The boxes a layer has filled since it was last cleared (its
    /// rectangles, within the picture area): there it hides the picture
    /// whole.
    [[nodiscard]] const std::vector<Box>& opaqueBoxes() const noexcept { return opaque_; }

    /// Grows the picture to hold at least this size; what is drawn stays, and
    /// the new part shows the window colour.
    void growTo(int width, int height);

    /// What the picture was given since it was last cleared.
    [[nodiscard]] const PictureRecord& record() const noexcept { return record_.record(); }
    /// What the record takes, as its bound counts it.
    [[nodiscard]] size_t recordBytes() const noexcept { return record_.bytes(); }
    /// The same picture drawn again from its record at another scale; the
    /// whole of it is damaged.
    void setScale(PixelScale scale);
    /// The same picture at another scale, leaving this one as it is.
    [[nodiscard]] std::unique_ptr<RasterPicture> copyAt(PixelScale scale) const;
    /// The same, of only the top left width × height picture pixels: what
    /// lies there is drawn as in the whole, and no more is held.
    [[nodiscard]] std::unique_ptr<RasterPicture> copyAt(PixelScale scale, int width,
                                                        int height) const;
    /// The same as copyAt, on paper: drawn again from the record with white
    /// for the window colour, every pen, brush and font in the window colour
    /// white too (as OnPaper draws), so that glyphs and the strokes that
    /// take lines off blend into white and leave no tint of the window.
    [[nodiscard]] std::unique_ptr<RasterPicture> copyOnPaper(PixelScale scale, int width,
                                                             int height) const;

private:
    using Underlay = LabelUnderlays::Underlay;

    /// The overlay as a canvas, which draws on the layer's picture.
    class LayerCanvas final : public Overlay {
    public:
        explicit LayerCanvas(RasterPicture& picture) : picture_(picture) {}
        void setPen(Colour c) override { picture_.layerPicture().setPen(c); }
        void setBrush(Colour c) override { picture_.layerPicture().setBrush(c); }
        void setPenStyle(PenStyle style) override { picture_.layerPicture().setPenStyle(style); }
        void setFontSize(int points) override { picture_.layerPicture().setFontSize(points); }
        void rectangle(int x1, int y1, int x2, int y2) override
        {
            picture_.layerPicture().rectangle(x1, y1, x2, y2);
        }
        void ellipse(int x1, int y1, int x2, int y2) override
        {
            picture_.layerPicture().ellipse(x1, y1, x2, y2);
        }
        void moveTo(int x, int y) override { picture_.layerPicture().moveTo(x, y); }
        void lineTo(int x, int y) override { picture_.layerPicture().lineTo(x, y); }
        void textOut(int x, int y, std::string_view text) override
        {
            picture_.layerPicture().textOut(x, y, text);
        }
        void clear() override
        {
            if (picture_.layer_) {
                picture_.layer_->clear();
            }
        }

    private:
        RasterPicture& picture_;
    };

    /// A picture that starts in `windowColour`: the overlay's, in none.
    RasterPicture(const PictureGeometry& geometry, int width, int height, GlyphPainter& glyphs,
                  PixelScale scale, uint32_t windowColour);
    /// The same record drawn again in a picture of its own, of that size, at
    /// that scale and in that window colour, with its overlay.
    [[nodiscard]] std::unique_ptr<RasterPicture> replayed(PixelScale scale, int width, int height,
                                                          uint32_t windowColour,
                                                          const PictureRecord& record) const;
    /// The overlay's picture, made where there is none yet.
    RasterPicture& layerPicture();

    /// Whether the picture is drawn at 1 and reduced to its scale.
    [[nodiscard]] bool reduced() const noexcept { return scale_.num < scale_.den; }
    /// The pixels drawn on (at 1 below a scale of 1), as pixels of their own.
    void resetPixels(int width, int height, PixelScale scale, uint32_t face);
    /// The device pixels as shown: below a scale of 1, the reduction, brought
    /// up to date; else the pixels drawn on.
    [[nodiscard]] const BandedPixels& shown() const;
    [[nodiscard]] const BandedPixels& device() const noexcept
    {
        return reduced() ? reduction_ : pixels_;
    }
    /// Notes a change for the face and for the reduction, and for a layer
    /// what it covers.
    void noteDamage(const Bounds& bounds);
    void noteLineDamage(int x1, int y1, int x2, int y2);

    /// The part of a view that canvas operations may draw on.
    [[nodiscard]] PixelView inPictureArea(const PixelView& view) const noexcept;
    void paint(const PaintedLabel& label);
    void erase(const Label& label);
    /// Writes the caption on the picture in its cell and notes its extent.
    void writeLabel(Underlay& under);
    /// Forgets every drawing, for the rectangle `cover` about to be drawn
    /// over it: the window colour everywhere else, and the labels on it
    /// painted again with nothing under them.
    void startAfresh(const Bounds& cover);
    /// Widens what was drawn since the picture started afresh.
    void noteDrawn(const Bounds& bounds);
    void note(const CanvasOp& op);
    void noteLabel(RecordEntry::Kind kind, PaintedLabel label);
    /// Draws the record so far into a base, which the record starts from.
    void dropOldest();
    /// Draws the record's base (if any) and then its entries, at this
    /// picture's scale.
    void replay(const PictureRecord& record);
    [[nodiscard]] CanvasState state() const noexcept;
    /// Draws on the picture and on every kept underlay that `bounds` reaches;
    /// `faceOnly` where the drawing writes nothing but the window colour.
    template <typename Draw> void draw(const Bounds& bounds, bool faceOnly, Draw&& drawOn);
    void writeText(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                   const FontSpec& font, uint32_t background);

    PictureGeometry geometry_;
    GlyphPainter& glyphs_;
    // The scale of the device pixels shown.
    PixelScale scale_;
    // Held as a drawing reaches them; the window colour shows in the rest.
    mutable BandedPixels pixels_;
    DamageRegion damage_;
    // Below a scale of 1: the device pixels shown, and what changed in the
    // pixels drawn on since they were last brought up to date.
    mutable BandedPixels reduction_;
    mutable DamageRegion stale_{0, 0};
    mutable std::vector<Box> staleBoxes_;
    DamageRegion widened_{0, 0};
    Colour pen_ = clBlack;
    Colour brush_ = clWhite;
    PenStyle penStyle_ = PenStyle::Solid;
    int fontPoints_ = 8;
    int penX_ = 0;
    int penY_ = 0;
    LabelUnderlays underlays_;
    // The box of everything that may differ from the window colour with the
    // labels on it, apart from labels painted on plain window colour: what
    // a new picture has to clear, besides the rectangle that starts it.
    Bounds drawn_;
    // Room kept between new pictures.
    std::vector<Bounds> clearing_;
    std::vector<char> again_;
    BoundedRecord record_;
    std::unique_ptr<RasterPicture> layer_;
    // A layer's: the pixels of the picture it lies over, drawn at 1, which
    // its reduction below a scale of 1 shows beside its own.
    const BandedPixels* under_ = nullptr;
    // A layer's: what its drawing reached since it was last cleared, and
    // the boxes it filled.
    std::unique_ptr<DamageRegion> covered_;
    std::vector<Box> opaque_;
    LayerCanvas layerCanvas_{*this};
};

} // namespace vodogled
