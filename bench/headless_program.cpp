/*
 * Runs the program's form with no window, so that a benchmark can drive it by clicks and key
 * presses. The form draws into a backing picture, directly or through a recorder, and each action
 * ends by copying the damage into a window-sized image and adding to a running count. record()
 * builds a recording program, starts and resets it once, then acts, keeping the primitives of each
 * act as one step.
 */
#include "headless_program.h"

#include "res/picture_geometry.h"
#include "res/strings.h"
#include "scene/overlay_choices.h"
#include "toolkit/picture_size.h"

namespace vodogled::bench {

QSize pictureSize(QSize screen)
{
    const PictureSize size =
        vodogled::pictureSize(res::kPictureGeometry, screen.width(), screen.height());
    return {size.width, size.height};
}

QImage windowImage(QSize screen, double ratio)
{
    QImage image(screen * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

HeadlessProgram::HeadlessProgram(QSize screen, double ratio, bool recording)
    : picture_(res::kPictureGeometry, pictureSize(screen).width(), pictureSize(screen).height(),
               fonts_, ratio),
      recorder_(picture_),
      form_(recording ? static_cast<Surface&>(recorder_) : picture_, screen.width()),
      window_(windowImage(screen, ratio))
{
    form_.create();
    flush();
}

void HeadlessProgram::flush()
{
    copied_ += copyDamage(window_, picture_, picture_.scale(), picture_.takeDamage());
}

void HeadlessProgram::start(const Scenario& scenario)
{
    form_.clickButton(form_.Button12);
    if (scenario.fromWater) {
        form_.clickButton(form_.Button5);
    }
    if (scenario.shown) {
        form_.runHandler([this] {
            for (size_t i = 0; i < kOverlayChoiceCount; ++i) {
                form_.setShown(static_cast<OverlayChoice>(i), true);
            }
        });
    }
    flush();
}

void HeadlessProgram::reset()
{
    form_.clickButton(form_.Button1);
    flush();
}

void HeadlessProgram::act(const Scenario& scenario)
{
    if (scenario.sweep) {
        form_.clickButton(form_.Button4);
    } else {
        form_.keyPress(U'n');
    }
    flush();
}

Recording record(const Scenario& scenario, QSize screen, double ratio)
{
    HeadlessProgram program(screen, ratio, true);
    program.start(scenario);
    program.reset();
    // Taking the step here throws away what the start and the reset drew, so the first recorded
    // step holds the first act alone.
    program.takeStep();
    Recording recording;
    // A deep copy, since the acts below go on drawing into the same picture.
    recording.before = program.picture().copy();
    recording.size = pictureSize(screen);
    for (int i = 0; i < (scenario.sweep ? 1 : scenario.presses); ++i) {
        program.act(scenario);
        Step step = program.takeStep();
        // A sweep is one step with many pairs, while a press is one step with at most one: 10
        // presses of which 2 draw nothing give 10 steps and 8 pairs.
        if (scenario.sweep) {
            // Every pair drawn puts the eye's letter down again.
            recording.pairsDrawn +=
                static_cast<int>(std::count_if(step.begin(), step.end(), [](const Primitive& p) {
                    return p.kind == Primitive::Text && p.text == res::kEyeT;
                }));
        } else if (!step.empty()) {
            ++recording.pairsDrawn;
        }
        recording.steps.push_back(std::move(step));
    }
    return recording;
}

} // namespace vodogled::bench
