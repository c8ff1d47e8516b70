// The page's script talks to the program through these functions alone:
// it starts the program, hands on clicks, arrows and keys, and reads back the
// controls' records and the picture's changed pixels.

#include "app/picture_menu.h"
#include "app/picture_name.h"
#include "browser_png.h"
#include "page_layout.h"
#include "page_program.h"
#include "res/accessible_words.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "res/strings.h"
#include "scene/overlay_choices.h"
#include "script/lesson_session.h"
#include "script/program_menu.h"
#include "toolkit/arrow_repeat.h"
#include "toolkit/cropped_area.h"
#include "toolkit/fit_factor.h"
#include "toolkit/menu_json.h"
#include "toolkit/picture_bands.h"
#include "toolkit/saved_picture.h"
#include "toolkit/strip.h"
#include "toolkit/strip_json.h"
#include "toolkit/svg_picture.h"
#include "toolkit/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emscripten/emscripten.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <wasm_simd128.h>

using namespace vodogled;

namespace {

std::unique_ptr<web::PageProgram> program;
// The lesson the page plays on the program, if any.
std::unique_ptr<script::LessonSession> lessons;
// What the last call that returns text or numbers gave; valid until the next
// such call.
std::string text;
// What the page last wrote for a call to read (vg_input).
std::string input;
std::vector<int> numbers;
std::vector<uint8_t> rgba;
// The picture's device pixels as the canvas takes them (RGBA), so that
// every changed rectangle is put into the canvas from one image over this
// memory. Until the page has shown its first picture and completes it, the
// mirror holds the picture only in the rectangles just put: a new page then
// touches no more memory than its first picture needs.
std::unique_ptr<uint32_t[]> mirror;
int mirrorWidth = 0;
int mirrorHeight = 0;
bool mirrorComplete = false;
std::vector<Box> damage;
// The rectangles vg_take_damage joins the damage into; kept between calls,
// so that a step allocates nothing for them.
std::vector<Box> joining;
// The generation of the picture's words that the page last took, and of
// what a screen reader is told.
std::uint64_t descriptionTaken = 0;
std::uint64_t announcementTaken = 0;
// The lesson strip as the page last took it; none before the first time.
std::optional<Strip> stripTaken;
std::vector<CanvasOp> recorded;
// The part of the log that vg_log_from gave.
std::string_view logPart;

Control& control(int i)
{
    return *program->controls()[static_cast<size_t>(i)];
}

void act(script::Action::Kind kind, std::string name = {}, char32_t key = U'n')
{
    script::Action action;
    action.kind = kind;
    action.name = std::move(name);
    action.key = key;
    program->perform(action);
}

uint32_t rgbaOf(uint32_t argb)
{
    // 0xAARRGGBB as a little-endian word is B, G, R, A; ImageData wants R, G, B, A.
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

/// The device pixels of a rectangle as RGBA, `stride` apart in `out`.
void convert(const uint32_t* pixels, int stride, int left, int top, int width, int height,
             uint32_t* out, int outStride)
{
    // Four pixels at a time in a 128-bit vector, each pixel's red and blue
    // bytes swapped by one shuffle; then two at a time in a 64-bit word.
    constexpr uint64_t kKept = 0xFF00FF00FF00FF00u;
    constexpr uint64_t kLow = 0x000000FF000000FFu;
    for (int row = 0; row < height; ++row) {
        const uint32_t* from = pixels + static_cast<std::ptrdiff_t>(top + row) * stride + left;
        uint32_t* to = out + static_cast<std::ptrdiff_t>(row) * outStride;
        int col = 0;
        for (; col + 3 < width; col += 4) {
            const v128_t four = wasm_v128_load(from + col);
            wasm_v128_store(to + col, wasm_i8x16_shuffle(four, four, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9,
                                                         8, 11, 14, 13, 12, 15));
        }
        for (; col + 1 < width; col += 2) {
            uint64_t two = 0;
            std::memcpy(&two, from + col, sizeof two);
            two = (two & kKept) | ((two >> 16) & kLow) | ((two & kLow) << 16);
            std::memcpy(to + col, &two, sizeof two);
        }
        if (col < width) {
            to[col] = rgbaOf(from[col]);
        }
    }
}

/// The picture's overlay over a rectangle already converted: each pixel the
/// overlay holds drawn, as RGBA, over the picture's; its bands not held hold
/// nothing.
void overlayOver(const RasterPicture& p, int left, int top, int width, int height, uint32_t* out,
                 int outStride)
{
    const RasterPicture* layer = p.layer();
    if (layer == nullptr) {
        return;
    }
    const uint32_t* pixels = layer->heldPixels();
    const int stride = layer->deviceWidth();
    const int rows = std::min(height, layer->deviceHeight() - top);
    const int cols = std::min(width, stride - left);
    for (int row = 0; row < rows; ++row) {
        if (!layer->bands().heldAt(top + row)) {
            continue;
        }
        const uint32_t* from = pixels + static_cast<std::ptrdiff_t>(top + row) * stride + left;
        uint32_t* to = out + static_cast<std::ptrdiff_t>(row) * outStride;
        for (int col = 0; col < cols; ++col) {
            if (from[col] != 0) {
                to[col] = rgbaOf(from[col]);
            }
        }
    }
}

/// A mirror for the picture's device size, its pixels unset.
void sizeMirror(const RasterPicture& p)
{
    mirrorWidth = p.deviceWidth();
    mirrorHeight = p.deviceHeight();
    mirror.reset(
        new uint32_t[static_cast<size_t>(mirrorWidth) * static_cast<size_t>(mirrorHeight)]);
    mirrorComplete = false;
}

/// Converts a device rectangle of the picture into the mirror: the rows of
/// the bands the picture holds from its pixels, the others in the window
/// colour they show, so that the picture need not hold them (holding all
/// of a new picture's bands, most of them never drawn on, was most of what
/// the first copy cost).
void mirrorPart(const RasterPicture& p, const Box& box)
{
    uint32_t* to = mirror.get() + static_cast<std::ptrdiff_t>(box.top) * mirrorWidth + box.left;
    const uint32_t* pixels = p.heldPixels();
    const PictureBands& bands = p.bands();
    const uint32_t face = rgbaOf(p.windowColour());
    for (int row = box.top; row < box.bottom;) {
        const int runEnd = std::min(bands.runEnd(row), box.bottom);
        uint32_t* out = to + static_cast<std::ptrdiff_t>(row - box.top) * mirrorWidth;
        if (bands.heldAt(row)) {
            convert(pixels, mirrorWidth, box.left, row, box.width(), runEnd - row, out,
                    mirrorWidth);
        } else {
            for (int r = row; r < runEnd; ++r) {
                std::fill_n(out + static_cast<std::ptrdiff_t>(r - row) * mirrorWidth, box.width(),
                            face);
            }
        }
        row = runEnd;
    }
    overlayOver(p, box.left, box.top, box.width(), box.height(), to, mirrorWidth);
}

/// Names a device rectangle in `numbers` to be put, converting it first
/// where the mirror is not complete.
void put(const RasterPicture& p, const Box& box)
{
    if (!mirrorComplete) {
        mirrorPart(p, box);
    }
    numbers.insert(numbers.end(), {box.left, box.top, box.width(), box.height()});
}

// Each rectangle put into the canvas costs about as much as copying this
// many more pixels in one, so a changed rectangle is joined to the one
// before where that costs less. The page measures it in its browser as it
// starts (vg_set_put_cost): engines differ a hundredfold. Until then, what
// Chromium's step of the air run was measured at.
int64_t putCost = 4096;

} // namespace

extern "C" {

/// The design's numbers and the page's own that the script lays the page
/// out by, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* vg_page_design()
{
    const std::pair<const char*, int> entries[] = {
        {"designWidth", res::kDesignSize.width},
        {"designHeight", res::kDesignSize.height},
        {"hit", web::kHitSize},
        {"turnHeight", web::kTurnHeight},
        {"repeatDelayMs", kArrowRepeatDelayMs},
        {"repeatIntervalMs", kArrowRepeatIntervalMs},
        {"lessonBytes", static_cast<int>(script::kMaxLessonBytes)},
        {"linkLength", static_cast<int>(script::kMaxLessonLinkLength)}};
    text = "{";
    for (const auto& [name, value] : entries) {
        if (text.size() > 1) {
            text += ',';
        }
        text += '"';
        text += name;
        text += "\":" + std::to_string(value);
    }
    text += '}';
    return text.c_str();
}

/// The factor for a window of that size in CSS pixels; `numbers` holds 1
/// where the line that asks for the device to be turned stands above the
/// design, else 0.
EMSCRIPTEN_KEEPALIVE double vg_fitting(int width, int height)
{
    const web::PageFit fit = web::pageFit(width, height);
    numbers = {fit.turn ? 1 : 0};
    return fit.factor;
}

/// Makes the program for a window `width` CSS pixels wide, fitted at
/// `factor` on a screen of `ratio` device pixels a CSS pixel, and runs its
/// creation.
EMSCRIPTEN_KEEPALIVE void vg_start(int width, int logging, double factor, double ratio)
{
    program.reset();
    descriptionTaken = 0;
    announcementTaken = 0;
    stripTaken.reset();
    const int screenWidth = web::pageScreenWidth(width, factor);
    lessons.reset();
    program = std::make_unique<web::PageProgram>(screenWidth, logging != 0,
                                                 PixelScale::of(factor * ratio));
    // Played as the runner plays it, so that the page's log is the runner's.
    lessons = std::make_unique<script::LessonSession>(
        program->form(),
        script::LessonPlayer::Face{[] { program->restart(); },
                                   [](const script::Action& action) { program->perform(action); },
                                   [](const std::string& note) { program->note(note); }});
    // The page asks before a recording is lost to "Konec" (vg_end_offered).
    program->form().setEndGuard(lessons.get());
    // The page shows the whole design whatever the screen's width, which
    // only chooses the layout: on a narrower screen, one fitted below 1.
    program->picture().growTo(std::max(screenWidth, res::kDesignSize.width), res::kPictureHeight);
    // The canvas starts in the window colour, as the picture does: what the
    // creation drew is all it needs from the mirror.
    sizeMirror(program->picture());
    program->start();
}

/// The window colour, 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE int vg_window_colour()
{
    return static_cast<int>(argb(clBtnFace) & 0xFFFFFFu);
}

EMSCRIPTEN_KEEPALIVE int vg_ended()
{
    return program->ended() ? 1 : 0;
}

// The controls' records, by index in the runner's `controls` order.

EMSCRIPTEN_KEEPALIVE int vg_control_count()
{
    return static_cast<int>(program->controls().size());
}

EMSCRIPTEN_KEEPALIVE const char* vg_control_name(int i)
{
    return control(i).name().c_str();
}

/// 0 a label, 1 a button, 2 an up-down, 3 a memo.
EMSCRIPTEN_KEEPALIVE int vg_control_kind(int i)
{
    return static_cast<int>(control(i).kind());
}

/// Visible, left, top, width, height, font pixel height, bold, font colour
/// (0xRRGGBB), and for an up-down whether it is horizontal, for a memo its
/// colour and whether it scrolls, and whether the control lies above the
/// others; in `numbers`, whose address it returns.
EMSCRIPTEN_KEEPALIVE const int* vg_control_record(int i)
{
    const Control& c = control(i);
    program->shown(i);
    numbers = {c.visible() ? 1 : 0,
               c.left(),
               c.top(),
               c.width(),
               c.height(),
               c.font().pixelHeight,
               c.font().bold ? 1 : 0,
               static_cast<int>(argb(c.font().colour) & 0xFFFFFFu),
               0,
               0,
               0,
               0};
    if (c.kind() == ControlKind::UpDown) {
        numbers[8] = static_cast<const UpDown&>(c).orientation() == Orientation::Horizontal;
    }
    if (c.kind() == ControlKind::Memo) {
        const auto& memo = static_cast<const Memo&>(c);
        numbers[9] = static_cast<int>(argb(memo.colour()) & 0xFFFFFFu);
        numbers[10] = memo.scrollBars() == ScrollBars::Vertical;
    }
    numbers[11] =
        std::find(res::kRaised.begin(), res::kRaised.end(), c.name()) != res::kRaised.end();
    return numbers.data();
}

EMSCRIPTEN_KEEPALIVE const char* vg_control_caption(int i)
{
    return control(i).caption().c_str();
}

/// A memo's lines, one a line.
EMSCRIPTEN_KEEPALIVE const char* vg_memo_text(int i)
{
    text.clear();
    if (control(i).kind() == ControlKind::Memo) {
        for (const std::string& line : static_cast<const Memo&>(control(i)).lines()) {
            text += line;
            text += '\n';
        }
    }
    return text.c_str();
}

/// The indices of the controls changed since the last call, in `numbers`;
/// returns how many.
EMSCRIPTEN_KEEPALIVE int vg_take_changed()
{
    numbers = program->takeChanged();
    return static_cast<int>(numbers.size());
}

EMSCRIPTEN_KEEPALIVE const int* vg_numbers()
{
    return numbers.data();
}

EMSCRIPTEN_KEEPALIVE int vg_focus()
{
    return program->indexOf(program->form().focus());
}

// The user's actions.

EMSCRIPTEN_KEEPALIVE void vg_click(int i)
{
    TForm1& f = program->form();
    if (&control(i) == &f.LanguageButton) {
        // As the runner replays it: the next language by its code.
        act(script::Action::Kind::Lang, std::string(res::languageCode(res::nextLanguage())));
        return;
    }
    act(script::Action::Kind::Click, control(i).name());
}

/// The program in the i-th language, as the runner's `lang` with its code.
EMSCRIPTEN_KEEPALIVE void vg_language(int i)
{
    if (i >= 0 && i < res::languageCount()) {
        act(script::Action::Kind::Lang, std::string(res::languageCode(i)));
    }
}

EMSCRIPTEN_KEEPALIVE int vg_language_count()
{
    return res::languageCount();
}

EMSCRIPTEN_KEEPALIVE int vg_current_language()
{
    return res::currentLanguage();
}

/// The code of the language control i's caption is written in, where it is
/// not the program's language of the moment: the language button names the
/// next language in that language. Empty for every other control.
EMSCRIPTEN_KEEPALIVE const char* vg_caption_language(int i)
{
    const TForm1& f = program->form();
    text = &control(i) == &f.LanguageButton ? std::string(res::languageCode(res::nextLanguage()))
                                            : std::string();
    return text.c_str();
}

/// The language's code and its name in itself.
EMSCRIPTEN_KEEPALIVE const char* vg_language_code(int i)
{
    text = res::languageCode(i);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vg_language_name(int i)
{
    text = res::languageName(i);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void vg_arrow(int i, int up)
{
    act(up != 0 ? script::Action::Kind::Up : script::Action::Kind::Down, control(i).name());
}

/// A key that gives the character `code`: the runner spells only printable
/// characters and Enter, Backspace and Escape, so that every key the page
/// hands on is one a script can replay.
EMSCRIPTEN_KEEPALIVE int vg_key(int code)
{
    const auto key = static_cast<char32_t>(code);
    const bool named = key == U'\r' || key == U'\b' || key == U'\x1B';
    if (!named && (key < 0x20 || key == 0x7F || !fromUtf8(toUtf8(key)))) {
        return 0;
    }
    act(script::Action::Kind::Key, {}, key);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void vg_tab(int forward)
{
    act(forward != 0 ? script::Action::Kind::Tab : script::Action::Kind::Backtab);
}

/// An arrow or page key (0 up, 1 down, 2 left, 3 right, 4 page up, 5 page
/// down) on the focused control. Returns the index of the memo the page is
/// to scroll by it, or -1.
EMSCRIPTEN_KEEPALIVE int vg_navigate(int key)
{
    if (key < 0 || key > 5) {
        return -1;
    }
    script::Action action;
    action.kind = script::Action::Kind::Navigate;
    action.navigation = static_cast<NavigationKey>(key);
    program->perform(action);
    return program->takeScroll().memo;
}

// What a screen reader is told.

/// The picture in words, as after the last action, where they changed since
/// the last call; else null, so that the page copies them only when new.
/// They stay there until the next action.
EMSCRIPTEN_KEEPALIVE const char* vg_new_description()
{
    const TForm1& form = program->form();
    if (form.descriptionGeneration() == descriptionTaken) {
        return nullptr;
    }
    descriptionTaken = form.descriptionGeneration();
    return form.pictureDescription().c_str();
}

/// The length in bytes of the words vg_new_description gave.
EMSCRIPTEN_KEEPALIVE int vg_description_bytes()
{
    return static_cast<int>(program->form().pictureDescription().size());
}

/// What a screen reader is to speak of the actions since the last call,
/// the last of it; else null. The same words again are new words.
EMSCRIPTEN_KEEPALIVE const char* vg_new_announcement()
{
    const TForm1& form = program->form();
    if (form.announcementGeneration() == announcementTaken) {
        return nullptr;
    }
    announcementTaken = form.announcementGeneration();
    return form.announcement().c_str();
}

/// The length in bytes of the words vg_new_announcement gave.
EMSCRIPTEN_KEEPALIVE int vg_announcement_bytes()
{
    return static_cast<int>(program->form().announcement().size());
}

/// Has the picture's words spoken whole, as F2 and the menu's "Opiši
/// sliko" ask; it changes nothing and writes no line of the log.
EMSCRIPTEN_KEEPALIVE void vg_announce_picture()
{
    program->form().announcePicture();
}

/// Control i's accessible name (`what` 0), description (1), or for an
/// up-down the names of its up (2) and down (3) arrows.
EMSCRIPTEN_KEEPALIVE const char* vg_accessible(int i, int what)
{
    const Control& c = control(i);
    switch (what) {
    case 0:
        text = res::accessibleWords(c.name(), c.caption()).name;
        break;
    case 1:
        text = res::accessibleWords(c.name(), c.caption()).description;
        break;
    case 2:
        text = res::arrowNames(c.name()).up;
        break;
    default:
        text = res::arrowNames(c.name()).down;
        break;
    }
    return text.c_str();
}

/// An up-down's minimum, maximum and position in `numbers`, and the
/// caption of the label that shows its value in use as the result: what a
/// spin button tells a screen reader.
EMSCRIPTEN_KEEPALIVE const char* vg_updown_value(int i)
{
    const web::PageProgram::Value value = program->valueOf(i);
    program->valueShown(i);
    numbers = {value.min, value.max, value.position};
    text = value.shown;
    return text.c_str();
}

/// The indices of the up-downs whose values changed since the page last
/// read them, in `numbers`; returns how many.
EMSCRIPTEN_KEEPALIVE int vg_take_changed_values()
{
    numbers = program->changedValues();
    return static_cast<int>(numbers.size());
}

/// The page's own words for screen readers: the picture (0), the controls'
/// strip (1), the description's region (2).
EMSCRIPTEN_KEEPALIVE const char* vg_page_words(int which)
{
    const std::string_view words[] = {res::kPictureName, res::kControlsStripName,
                                      res::kDescriptionRegionName};
    text = std::string(res::spoken(words[which >= 0 && which < 3 ? which : 0]));
    return text.c_str();
}

// The picture.

EMSCRIPTEN_KEEPALIVE void vg_set_scale(double scale)
{
    program->picture().setScale(PixelScale::of(scale));
}

/// Picture width and height, device width and height, and the scale as a
/// fraction, in `numbers`.
EMSCRIPTEN_KEEPALIVE const int* vg_picture_size()
{
    const RasterPicture& p = program->picture();
    numbers = {p.width(),        p.height(),    p.deviceWidth(),
               p.deviceHeight(), p.scale().num, p.scale().den};
    return numbers.data();
}

/// The device rectangles to put into the canvas since the last call, as
/// left, top, width, height a rectangle in `numbers`: what changed, brought
/// up to date in the mirror (vg_mirror), in fewer and larger rectangles;
/// returns how many.
EMSCRIPTEN_KEEPALIVE int vg_take_damage()
{
    const RasterPicture& p = program->picture();
    program->picture().takeDamage(damage);
    numbers.clear();
    if (p.deviceWidth() != mirrorWidth || p.deviceHeight() != mirrorHeight) {
        sizeMirror(p);
        put(p, {0, 0, mirrorWidth, mirrorHeight});
        mirrorComplete = true;
        return 1;
    }
    const PixelScale s = p.scale();
    // At a fractional scale a line keeps a device pixel for a picture pixel
    // that covers none, which may lie just outside its box: one picture
    // pixel more each side copies it, as the desktop's window repaints, and
    // below 1, where a picture pixel is less than a device pixel, one
    // device pixel more.
    const int rim = s.whole() ? 0 : 1;
    // Each changed rectangle joins the rectangle to be put that it adds the
    // fewest pixels to, where they cost less than one more rectangle: the
    // boxes of one line, a staircase down the bands, join one another
    // rather than the boxes of another line beside them in their band. The
    // last few rectangles are looked at, which a line's next box follows.
    constexpr size_t kLookedAt = 16;
    joining.clear();
    for (const Box& b : damage) {
        const Box box{std::clamp(s.toDevice(b.left - rim) - rim, 0, mirrorWidth),
                      std::clamp(s.toDevice(b.top - rim) - rim, 0, mirrorHeight),
                      std::clamp(s.toDevice(b.right + rim) + rim, 0, mirrorWidth),
                      std::clamp(s.toDevice(b.bottom + rim) + rim, 0, mirrorHeight)};
        if (box.right <= box.left || box.bottom <= box.top) {
            continue;
        }
        if (mirrorComplete) {
            mirrorPart(p, box);
        }
        Box* best = nullptr;
        int64_t fewest = putCost;
        for (size_t i = joining.size(); i > 0 && i + kLookedAt > joining.size(); --i) {
            const Box& j = joining[i - 1];
            const Box joined{std::min(j.left, box.left), std::min(j.top, box.top),
                             std::max(j.right, box.right), std::max(j.bottom, box.bottom)};
            const int64_t added = joined.area() - j.area() - box.area();
            if (added <= fewest) {
                fewest = added;
                best = &joining[i - 1];
            }
        }
        if (best != nullptr) {
            *best = {std::min(best->left, box.left), std::min(best->top, box.top),
                     std::max(best->right, box.right), std::max(best->bottom, box.bottom)};
        } else {
            joining.push_back(box);
        }
    }
    for (const Box& box : joining) {
        put(p, box);
    }
    return static_cast<int>(numbers.size() / 4);
}

/// What putting one more rectangle into the canvas costs, in pixels put
/// instead, as the page measured it in its browser.
EMSCRIPTEN_KEEPALIVE void vg_set_put_cost(int pixels)
{
    putCost = std::max(pixels, 0);
}

/// The whole picture as one rectangle, as vg_take_damage gives it, for a
/// canvas that has been given a new size and so lost what it showed.
EMSCRIPTEN_KEEPALIVE int vg_take_whole()
{
    const RasterPicture& p = program->picture();
    program->picture().takeDamage(damage);
    numbers.clear();
    sizeMirror(p);
    put(p, {0, 0, mirrorWidth, mirrorHeight});
    mirrorComplete = true;
    return 1;
}

/// Brings the whole mirror up to date, once the first picture is shown, so
/// that from then on only what changed is converted.
EMSCRIPTEN_KEEPALIVE void vg_complete_mirror()
{
    if (!mirrorComplete) {
        mirrorPart(program->picture(), {0, 0, mirrorWidth, mirrorHeight});
        mirrorComplete = true;
    }
}

/// The mirror's RGBA pixels, as wide and high as the picture's device pixels.
EMSCRIPTEN_KEEPALIVE const uint32_t* vg_mirror()
{
    return mirror.get();
}

EMSCRIPTEN_KEEPALIVE int vg_mirror_width()
{
    return mirrorWidth;
}

EMSCRIPTEN_KEEPALIVE int vg_mirror_height()
{
    return mirrorHeight;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* vg_rgba()
{
    return rgba.data();
}

/// What "Shrani sliko" saves and "Kopiraj sliko" copies: the saved area of
/// the picture drawn at `scale` (from its record, at a scale other than the
/// picture's own), the window colour where a narrow screen's picture ends;
/// as RGBA at vg_rgba(), its device width and height in `numbers`. With
/// `paper`, what "Natisni" prints: the same drawn again on white; with
/// `cropped`, what "Shrani obrezano" saves, the area drawn on.
EMSCRIPTEN_KEEPALIVE const int* vg_saved_picture(double scale, int paper, int cropped)
{
    const RasterPicture& picture = program->picture();
    const SavedPicture saved(picture, PixelScale::of(scale), paper != 0,
                             cropped != 0 ? croppedArea(picture) : picture.geometry().saved);
    const Box& area = saved.device();
    rgba.resize(static_cast<size_t>(area.area()) * 4);
    auto* out = reinterpret_cast<uint32_t*>(rgba.data());
    std::fill(out, out + area.area(), rgbaOf(argb(paper != 0 ? clWhite : clBtnFace)));
    if (saved.shownWidth() > 0 && saved.shownHeight() > 0) {
        convert(saved.source().pixels(), saved.source().deviceWidth(), area.left, area.top,
                saved.shownWidth(), saved.shownHeight(), out, area.width());
        overlayOver(saved.source(), area.left, area.top, saved.shownWidth(), saved.shownHeight(),
                    out, area.width());
    }
    numbers = {area.width(), area.height()};
    return numbers.data();
}

/// The saved area (with `cropped`, the area drawn on) as an SVG document,
/// its words laid out by the page's measures, a base of pixels as a PNG the
/// browser encodes.
EMSCRIPTEN_KEEPALIVE const char* vg_saved_svg(int cropped)
{
    const RasterPicture& p = program->picture();
    PictureGeometry geometry = p.geometry();
    if (cropped != 0) {
        geometry.saved = croppedArea(p);
    }
    const RasterPicture* layer = p.layer();
    text = svgPicture(p.record(), geometry, program->glyphs(), web::browserPng,
                      layer != nullptr ? &layer->record() : nullptr);
    return text.c_str();
}

/// The name a saved picture is offered under, after the sketch it shows.
EMSCRIPTEN_KEEPALIVE const char* vg_picture_name(int svg)
{
    text = pictureFileName(program->form().Scene, svg != 0 ? ".svg" : ".png");
    return text.c_str();
}

/// The picture's menu as the program describes it, as JSON: a list of items
/// {id, words, kind ("action", "check", "radio", "submenu", "separator"),
/// checked, enabled, items}. `fitted`: the page fits the screen.
EMSCRIPTEN_KEEPALIVE const char* vg_menu(int fitted)
{
    text = menuJson(script::programMenu({.fitToScreen = fitted != 0,
                                         .shown = program->form().shown(),
                                         .lessonLink = lessons->playing() || lessons->recording(),
                                         .recording = lessons->recording(),
                                         .asksBeforeDroppingRecording = true,
                                         .explanationShown = program->form().explanationShown()}));
    return text.c_str();
}

/// Room for a text of `bytes` bytes that the page writes in UTF-8 before a
/// call that reads it (vg_menu_choose); valid until the next call.
EMSCRIPTEN_KEEPALIVE char* vg_input(int bytes)
{
    input.assign(static_cast<size_t>(std::max(bytes, 0)), '\0');
    return input.data();
}

/// The program's own menu item chosen, its id at vg_input: performed as the
/// runner performs its line, so that the log shows it. The page performs its
/// own items (face_item) itself.
EMSCRIPTEN_KEEPALIVE void vg_menu_choose()
{
    if (const std::optional<std::string_view> lesson = script::menuLesson(input)) {
        // A shipped lesson is tested to read: one that did not would only
        // be left unplayed.
        try {
            lessons->open(std::string(*lesson), false);
        } catch (const script::LessonError&) {
        }
    } else if (const std::string line = menuItemLine(input, {.shown = program->form().shown()});
               !line.empty()) {
        program->perform(script::parseAction(script::splitWords(line)));
    }
}

/// 1 where the menu item whose id is at vg_input plays a lesson (Poskusi):
/// the page asks first where that would lose a recording.
EMSCRIPTEN_KEEPALIVE int vg_menu_opens_lesson()
{
    return script::menuLesson(input) ? 1 : 0;
}

/// Whether the program offered, in the last action, to start the sketch
/// afresh (a change of language that cannot draw the picture again): the
/// page asks, and on yes calls vg_afresh.
EMSCRIPTEN_KEEPALIVE int vg_afresh_offered()
{
    return program->takeAfreshOffered() ? 1 : 0;
}

/// The yes to it, performed as the runner's `afresh`.
EMSCRIPTEN_KEEPALIVE void vg_afresh()
{
    script::Action action;
    action.kind = script::Action::Kind::Afresh;
    program->perform(action);
}

/// Shows the choice beside the sketches named at vg_input ("sagittal",
/// "caustic" …), as the runner's `show NAME on`; returns 0 for no such
/// choice.
EMSCRIPTEN_KEEPALIVE int vg_show()
{
    if (!overlayChoiceNamed(input)) {
        return 0;
    }
    program->perform(script::parseAction({"show", input, "on"}));
    return 1;
}

/// The page's own words of lessons, in the current language: a lesson not
/// opened (0, its title; 1, "%1" the file's name; 2, from the address) and
/// the message's button (3); the link to the lesson open (4, the message's
/// title; 5, copied; 6, its end copied; 7, not copied; 8, to be added to the
/// page's address; 9, "%1" too long), the file offered (10, its button; 11,
/// its name), and the question before a recording not saved is lost (12)
/// with its answers (13 save, 14 drop, 15 cancel).
EMSCRIPTEN_KEEPALIVE const char* vg_lesson_word(int i)
{
    static constexpr std::string_view kWords[] = {
        res::kLessonNotOpenedTitle,     res::kLessonNotOpened,
        res::kLessonLinkNotOpened,      res::kMessageOk,
        res::kLessonLinkTitle,          res::kLessonLinkCopied,
        res::kLessonLinkEndCopied,      res::kLessonLinkNotCopied,
        res::kLessonLinkAddTo,          res::kLessonLinkTooLong,
        res::kLessonSaveFile,           res::kLessonFileName,
        res::kRecordingUnsavedQuestion, res::kRecordingUnsavedSave,
        res::kRecordingUnsavedDrop,     res::kRecordingUnsavedCancel};
    text =
        i >= 0 && i < static_cast<int>(std::size(kWords)) ? res::tr(kWords[i]) : std::string_view{};
    return text.c_str();
}

/// The text of the lesson open, as it was read, or of the lesson recorded so
/// far, its length in bytes at vg_lesson_text_bytes: what its link and its
/// file hold. Null without either.
EMSCRIPTEN_KEEPALIVE const char* vg_lesson_text()
{
    if (lessons->recording()) {
        text = lessons->recordedLesson();
    } else if (lessons->playing()) {
        text = lessons->text();
    } else {
        text.clear();
        return nullptr;
    }
    return text.data();
}

/// 1 while a recording holds an action that ending it now would lose: the
/// page asks before "Konec" ends it, before a lesson opens and before the
/// browser's tab closes.
EMSCRIPTEN_KEEPALIVE int vg_recording_would_lose()
{
    return lessons->wouldLose() ? 1 : 0;
}

/// Whether "Konec" was held in the last action, a recording not saved
/// (vg_recording_would_lose): the page asks, and once the recording is
/// saved or dropped calls vg_end.
EMSCRIPTEN_KEEPALIVE int vg_end_offered()
{
    return program->takeEndOffered() ? 1 : 0;
}

/// The end that "Konec" asked for, once nothing is held: its words spoken
/// as "Konec" has them, and the program ended as the runner logs it (`quit`).
EMSCRIPTEN_KEEPALIVE void vg_end()
{
    TForm1& form = program->form();
    if (form.terminated() || lessons->wouldLose()) {
        return;
    }
    form.announceText(std::string(res::spoken(res::kProgramEnded)));
    form.terminate();
}

/// 1 while a lesson is recorded, else 0.
EMSCRIPTEN_KEEPALIVE int vg_lesson_recording()
{
    return lessons->recording() ? 1 : 0;
}

/// "Zapiši lekcijo …": the program made anew, and recorded from there.
EMSCRIPTEN_KEEPALIVE void vg_lesson_record()
{
    lessons->startRecording();
}

/// The recording ended, once the page has given its lesson as a file
/// (`saved`), or dropped.
EMSCRIPTEN_KEEPALIVE void vg_lesson_record_end(int saved)
{
    lessons->endRecording(saved != 0);
}

/// The length in bytes of the text vg_lesson_text gave.
EMSCRIPTEN_KEEPALIVE int vg_lesson_text_bytes()
{
    return static_cast<int>(text.size());
}

/// The strip of the lesson being played, as JSON (stripJson), not shown
/// without one, where it changed since the last call; else null. The page
/// asks after every action, and most change no strip: comparing the strips
/// costs less than making their words and handing them to the page's script
/// to compare.
EMSCRIPTEN_KEEPALIVE const char* vg_new_strip()
{
    Strip strip = lessons->strip();
    if (stripTaken == strip) {
        return nullptr;
    }
    text = stripJson(strip);
    stripTaken = std::move(strip);
    return text.c_str();
}

/// A strip button chosen, its id at vg_input: the lesson's next step, the
/// step before, or its end.
EMSCRIPTEN_KEEPALIVE void vg_strip_choose()
{
    lessons->choose(input);
}

/// 1 where nothing has been done on the program since it started (no event
/// handled but its creation, no focus, no choice shown beside the sketches),
/// else 0: a lesson then plays on it as it is.
EMSCRIPTEN_KEEPALIVE int vg_untouched()
{
    const TForm1& form = program->form();
    const bool noChoice = form.shown() == OverlayChoices{};
    return form.eventsHandled() == 1 && form.focus() == nullptr && noChoice ? 1 : 0;
}

/// The lesson whose text is at vg_input, played from its first step: on the
/// program as it is where it has not been acted on since it started
/// (`fresh`), else made anew. 0 where it plays; else why it cannot be read,
/// as the runner says it (`line N: why`), and nothing of it is played.
EMSCRIPTEN_KEEPALIVE const char* vg_lesson_open(int fresh)
{
    try {
        lessons->open(input, fresh != 0);
    } catch (const script::LessonError& e) {
        text = e.what();
        return text.c_str();
    }
    return nullptr;
}

/// Why the lesson whose text is at vg_input cannot be read, as vg_lesson_open
/// says it; null where it reads: a file is read whole before a recording is
/// given up for it.
EMSCRIPTEN_KEEPALIVE const char* vg_lesson_unreadable()
{
    try {
        (void)script::parseLesson(input);
    } catch (const script::LessonError& e) {
        text = e.what();
        return text.c_str();
    }
    return nullptr;
}

/// The page's own words, in the current language: those of its stand-in for
/// the save dialog, of its end and its turn line, and its question whether
/// to start the sketch afresh.
EMSCRIPTEN_KEEPALIVE const char* vg_menu_word(int i)
{
    static constexpr std::string_view kWords[] = {
        res::kSaveTitle, res::kTypePng1,      res::kTypePng2,  res::kTypePng4,
        res::kTypeSvg,   res::kPageEnded,     res::kPageAgain, res::kPageCopyFailed,
        res::kPageTurn,  res::kAfreshQuestion};
    text =
        i >= 0 && i < static_cast<int>(std::size(kWords)) ? res::tr(kWords[i]) : std::string_view{};
    return text.c_str();
}

// The runner's log, and the benchmark's recording.

/// Where the log ends, in bytes from its start; -1 without one.
EMSCRIPTEN_KEEPALIVE double vg_log_end()
{
    const web::BoundedLog* log = program->log();
    return log != nullptr ? static_cast<double>(log->end()) : -1;
}

/// The log from byte `point` to its end, in place (valid until the next
/// action), its length at vg_log_bytes; null where that part is no longer
/// kept (a reader must read on sooner), or there is no log.
EMSCRIPTEN_KEEPALIVE const char* vg_log_from(double point)
{
    const web::BoundedLog* log = program->log();
    logPart = {};
    if (log == nullptr || !(point >= 0)) {
        return nullptr;
    }
    const std::optional<std::string_view> part = log->from(static_cast<std::uint64_t>(point));
    if (!part) {
        return nullptr;
    }
    logPart = *part;
    // A part that is empty still has an address, so that it is told from none.
    return logPart.empty() ? "" : logPart.data();
}

EMSCRIPTEN_KEEPALIVE int vg_log_bytes()
{
    return static_cast<int>(logPart.size());
}

/// The first byte of the log still kept.
EMSCRIPTEN_KEEPALIVE double vg_log_start()
{
    const web::BoundedLog* log = program->log();
    return log != nullptr ? static_cast<double>(log->start()) : -1;
}

EMSCRIPTEN_KEEPALIVE void vg_record(int on)
{
    program->setRecording(on != 0);
}

/// The operations recorded since the last call, seven numbers each (kind,
/// colour as 0xRRGGBB or points, x1, y1, x2, y2, and 1 for a text) in
/// `numbers`; returns how many. The texts, in order, follow at vg_op_text.
EMSCRIPTEN_KEEPALIVE int vg_take_recorded()
{
    recorded = program->takeRecorded();
    numbers.clear();
    for (const CanvasOp& op : recorded) {
        const bool colour = op.kind == CanvasOp::Kind::Pen || op.kind == CanvasOp::Kind::Brush;
        numbers.insert(numbers.end(),
                       {static_cast<int>(op.kind),
                        colour ? static_cast<int>(argb(op.colour) & 0xFFFFFFu) : op.points, op.x1,
                        op.y1, op.x2, op.y2, op.kind == CanvasOp::Kind::Text ? 1 : 0});
    }
    return static_cast<int>(recorded.size());
}

EMSCRIPTEN_KEEPALIVE const char* vg_op_text(int i)
{
    return recorded[static_cast<size_t>(i)].text.c_str();
}

} // extern "C"
