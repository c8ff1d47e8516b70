// What a teacher shows beside the sketches: the closed forms against the
// figures of the two images, and the overlay as the runner logs it, kept
// apart from the picture's own drawing.

#include "optics/extended_math.h"
#include "optics/overlay.h"
#include "optics/overlay_optics.h"
#include "script/null_picture.h"
#include "script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled {
namespace {

std::vector<std::string> logOf(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream log;
    std::ostringstream errors;
    script::ScriptRunner runner(log, errors, script::nullPictures());
    EXPECT_EQ(runner.run(in), 0) << errors.str();
    std::vector<std::string> lines;
    std::istringstream out(log.str());
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool isOverlay(const std::string& line)
{
    return line.rfind("overlay ", 0) == 0;
}

/// The overlay's lines logged under the echo of `echo`, its n-th from 1.
std::vector<std::string> overlayAfter(const std::vector<std::string>& log, const std::string& echo,
                                      int nth = 1)
{
    std::vector<std::string> lines;
    int seen = 0;
    bool inside = false;
    for (const std::string& line : log) {
        if (line.rfind("> ", 0) == 0) {
            inside = line == echo && ++seen == nth;
            continue;
        }
        if (inside && isOverlay(line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

size_t countStarting(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(start, 0) == 0; }));
}

TEST(OverlayOptics, TheTwoImagesAtTheLinesOfSightOfTheTable)
{
    // Depths seen from the air, as a fraction of P's depth, for a line of
    // sight at each angle from the vertical: one eye moving in the plane of
    // the sketch sees the tangential image (the red dot), two eyes the
    // sagittal one.
    struct Row {
        double sightDeg;
        double tangential;
        double sagittal;
    };
    constexpr Row kTable[] = {{0, 0.750, 0.750},  {30, 0.611, 0.701}, {45, 0.435, 0.626},
                              {60, 0.213, 0.493}, {70, 0.084, 0.362}, {80, 0.013, 0.193}};
    const double n = 4.0 / 3.0;
    constexpr int32_t kDepth = 100000;
    for (const Row& row : kTable) {
        const double sight = row.sightDeg * std::numbers::pi / 180;
        const double theta = std::asin(std::sin(sight) / n);
        const std::optional<Extended> sagittal = sagittalDepth(theta, kDepth, n);
        ASSERT_TRUE(sagittal) << row.sightDeg;
        EXPECT_NEAR(toDouble(*sagittal) / kDepth, row.sagittal, 0.0005) << row.sightDeg;
        const Extended sinTheta = sine(theta);
        const CausticPoint point = causticPoint(sinTheta, cosine(theta), cosine(sight), kDepth, n);
        EXPECT_NEAR(toDouble(point.depth) / kDepth, row.tangential, 0.0005) << row.sightDeg;
    }
    // A ray beyond the critical angle has no image for two eyes either.
    EXPECT_FALSE(sagittalDepth(0.9, kDepth, n));
    // From the water the point seems farther: h/n straight on.
    EXPECT_NEAR(toDouble(*sagittalDepth(0, 300, 0.75)), 400, 1e-12);
}

TEST(OverlayOptics, TheCriticalAngleAndTheArcsineOfTheProgramsOwnSine)
{
    const double critical = std::asin(0.75);
    EXPECT_NEAR(toDouble(criticalTangent(4.0 / 3.0)), std::tan(critical), 1e-15);
    EXPECT_NEAR(toDouble(criticalTangent(0.75)), std::tan(critical), 1e-15);
    EXPECT_NEAR(toDouble(degreesOf(critical)), 48.5903778907, 1e-9);
    for (const double s : {-0.999999, -0.5, 0.0, 1e-12, 0.3, 0.75, 0.999999}) {
        EXPECT_NEAR(arcsine(s), std::asin(s), 4e-16) << s;
    }
}

TEST(Overlay, EveryChoiceOffLeavesEveryLogAsItWas)
{
    const std::string title = "click Button12\n";
    const std::string run = "click Button1\nkey n 30\nclick Button10\nclick Button10\n"
                            "click Button5\nclick Button1\nkey n 20\nclick Button4\nlang en\n"
                            "click Button6\nclick Button4\nlang sl\n";
    // Off from the start; and on and off again over the opening picture,
    // where nothing is drawn beside a sketch.
    std::string offs;
    std::string onAndOff;
    for (const std::string_view name : kOverlayChoiceNames) {
        offs += "show " + std::string(name) + " off\n";
        onAndOff += "show " + std::string(name) + " on\nshow " + std::string(name) + " off\n";
    }
    const auto withoutShows = [](std::vector<std::string> log) {
        std::erase_if(log, [](const std::string& l) { return l.rfind("> show ", 0) == 0; });
        return log;
    };
    const std::vector<std::string> plain = logOf(title + run);
    EXPECT_EQ(countStarting(plain, "overlay"), 0u);
    EXPECT_EQ(withoutShows(logOf(offs + title + run)), plain);
    EXPECT_EQ(withoutShows(logOf(title + onAndOff + run)), plain);
}

TEST(Overlay, AChoiceTurnedOnShowsEveryPairSinceTheNewPictureAndANewPictureStartsItAfresh)
{
    const std::vector<std::string> log = logOf("click Button12\nclick Button1\nkey n 5\n"
                                               "show sagittal on\nkey n\nclick Button1\n"
                                               "show sagittal off\nkey n\nshow sagittal on\n");
    // The five pairs traced before it, in the overlay's colour.
    const std::vector<std::string> shown = overlayAfter(log, "> show sagittal on");
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], "overlay pen clBlue");
    EXPECT_EQ(shown[1], "overlay brush clWhite");
    EXPECT_EQ(countStarting(shown, "overlay ellipse 397 "), 5u);
    // The next pair adds its ring to what is drawn.
    const std::vector<std::string> next = overlayAfter(log, "> key n");
    EXPECT_EQ(countStarting(next, "overlay ellipse "), 1u);
    EXPECT_EQ(countStarting(next, "overlay clear"), 0u);
    // "Slika točke P" starts the overlay afresh with the picture; turning
    // the choice off clears nothing more, since nothing is drawn.
    EXPECT_EQ(overlayAfter(log, "> click Button1", 2), (std::vector<std::string>{"overlay clear"}));
    EXPECT_TRUE(overlayAfter(log, "> show sagittal off").empty());
    // Turned on again, the one pair traced since.
    EXPECT_EQ(countStarting(overlayAfter(log, "> show sagittal on", 2), "overlay ellipse "), 1u);
}

TEST(Overlay, TheDumpHoldsTheTwoEyedImageOfTheLastPairWhileItIsShown)
{
    // Sketch 1 after nine presses: the red dot 45 below the surface, the
    // two-eyed image straight above P, 100 below it.
    const std::vector<std::string> log =
        logOf("click Button12\nclick Button1\nkey n 9\ndump\nshow sagittal on\ndump\n");
    EXPECT_EQ(countStarting(log, "SagittalDY"), 1u);
    EXPECT_NE(std::find(log.begin(), log.end(), "SagittalDY 100"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "ImageDY 45"), log.end());
    // The ring at (400, 300), the readout's box with its numbers.
    const std::vector<std::string> shown = overlayAfter(log, "> show sagittal on");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "overlay ellipse 397 297 403 303"),
              shown.end());
}

TEST(Overlay, TheReadoutTellsTheLastPairInBothLanguages)
{
    const std::vector<std::string> log =
        logOf("click Button12\nclick Button1\nkey n 9\nshow sagittal on\nshow readout on\n"
              "lang en\nlang sl\n");
    const std::vector<std::string> sl = overlayAfter(log, "> show readout on");
    const std::vector<std::string> expected{
        "overlay pen clBlack",
        "overlay brush clWhite",
        "overlay rect 790 640 1018 744",
        "overlay font 8",
        "overlay text 795 643 Številke zadnjega para",
        "overlay text 795 657 žarka pri P: 40,6° in 39,6°",
        "overlay text 795 671 po lomu: 60,2° in 58,2°",
        "overlay text 795 685 slika: 45 pod gladino, 93 desno",
        "overlay text 795 699 globina/h: 45/200 = 0,225",
        "overlay text 795 713 pogled navpično navzdol: 0,750",
        "overlay text 795 727 za dve očesi: 100/200 = 0,500",
    };
    ASSERT_GE(sl.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sl.end() - static_cast<long>(expected.size()), sl.end()),
              expected);
    // Another language draws it afresh, in its words.
    const std::vector<std::string> en = overlayAfter(log, "> lang en");
    ASSERT_FALSE(en.empty());
    EXPECT_EQ(en.front(), "overlay clear");
    for (const char* line : {"overlay text 795 643 The last pair's numbers",
                             "overlay text 795 657 rays at P: 40.6° and 39.6°",
                             "overlay text 795 685 image: 45 below, 93 to the right",
                             "overlay text 795 727 for two eyes: 100/200 = 0.500"}) {
        EXPECT_NE(std::find(en.begin(), en.end(), line), en.end()) << line;
    }
}

TEST(Overlay, TheReadoutStandsWhereTheSketchLeavesRoom)
{
    // Low in the column right of the sketch (at the left in the 800
    // layout), ending at row 744, while the bottom with P's letter ends
    // above it; from the water below its water. A deeper bottom (664 with
    // VertShift 214 and SurfaceToP 400, the up-downs' positions one behind)
    // leaves that column free only in the air above the observers, as low
    // as they leave it; in the 800 layout, where the air's word stands at
    // the left, the box goes to its right.
    struct Case {
        int screen;
        const char* settings;
        const char* box;
    };
    const Case cases[] = {
        {1024, "", "overlay rect 790 640 1018 744"},
        {800, "", "overlay rect 8 640 236 744"},
        {1024, "click Button5\n", "overlay rect 8 616 236 720"},
        {800, "click Button5\n", "overlay rect 8 616 236 720"},
        {1024, "up UpDown4 20\n", "overlay rect 790 640 1018 744"},
        {1024, "up UpDown2 65\nup UpDown4 21\n", "overlay rect 790 104 1018 208"},
        {1024, "up UpDown2 300\nup UpDown4 300\nup UpDown5 300\n", "overlay rect 790 192 1018 296"},
        {800, "up UpDown2 64\nup UpDown4 21\n", "overlay rect 564 104 792 208"},
        {800, "up UpDown2 100\nup UpDown4 20\ndown UpDown5 3\n", "overlay rect 564 136 792 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + ": " + c.settings);
        const std::vector<std::string> log =
            logOf("screen " + std::to_string(c.screen) + "\nclick Button12\n" + c.settings +
                  "click Button1\nkey n 9\nshow readout on\n");
        const std::vector<std::string> shown = overlayAfter(log, "> show readout on");
        EXPECT_EQ(countStarting(shown, "overlay rect "), 1u);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.box), shown.end());
    }
}

TEST(Overlay, TheNextPairRedrawsOnlyTheReadoutsLinesThatChanged)
{
    const std::vector<std::string> log =
        logOf("click Button12\nclick Button1\nkey n 9\nshow readout on\nkey n\n");
    const std::vector<std::string> next = overlayAfter(log, "> key n");
    // The title and the paraxial ratio stay; the others, each on a white
    // strip inside the frame.
    ASSERT_GE(next.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(next.begin(), next.begin() + 3),
              (std::vector<std::string>{"overlay pen clWhite", "overlay brush clWhite",
                                        "overlay font 8"}));
    EXPECT_EQ(countStarting(next, "overlay rect 791 "), 4u);
    EXPECT_EQ(countStarting(next, "overlay text "), 4u);
    EXPECT_EQ(countStarting(next, "overlay text 795 643 "), 0u);
    EXPECT_EQ(countStarting(next, "overlay text 795 713 "), 0u);
}

TEST(Overlay, WhatIsDrawnSinceTheLastClearStaysBounded)
{
    // The rays toggled every 97 presses start the run again on the same
    // picture, so that pairs and readouts pile up: the overlay is drawn
    // afresh once what it drew since its last clear outgrows twice a fresh
    // drawing by 20 000 operations, and a run of 97 presses never is.
    std::string script = "click Button12\nclick Button1\nshow sagittal on\nshow readout on\n";
    for (int i = 0; i < 24; ++i) {
        script += "key n 97\nclick Button2\n";
    }
    script += "show caustic on\n";
    const std::vector<std::string> log = logOf(script);
    size_t since = 0;
    size_t most = 0;
    for (const std::string& line : log) {
        if (line == "overlay clear") {
            since = 0;
        } else if (isOverlay(line)) {
            most = std::max(most, ++since);
        }
    }
    // The last clear's fresh drawing, with every pair and the caustic.
    const size_t fresh = overlayAfter(log, "> show caustic on").size() - 1;
    EXPECT_GT(countStarting(log, "overlay clear"), 1u);
    EXPECT_LE(most, 2 * fresh + 20000 + 20);
    EXPECT_EQ(countStarting(overlayAfter(log, "> key n 97"), "overlay clear"), 0u);
}

TEST(Overlay, ADashedExtensionIsErasedByTheStrokesItWasDrawnWith)
{
    const std::vector<std::string> log =
        logOf("click Button12\nclick Button1\nshow dashed on\nkey n\nkey n\nkey n\n");
    // The third pair erases the second's refracted rays along the same two
    // parts: from its image to its surface crossing, and on to the observer
    // line; then draws its own, the first part dashed.
    std::vector<std::string> third;
    int keys = 0;
    for (const std::string& line : log) {
        keys += line == "> key n" ? 1 : 0;
        if (keys == 3 && line.rfind("> ", 0) != 0) {
            third.push_back(line);
        }
    }
    const auto at = std::find(third.begin(), third.end(), "pen clMenu");
    ASSERT_NE(at, third.end());
    EXPECT_EQ(
        std::vector<std::string>(at, at + 7),
        (std::vector<std::string>{"pen clMenu", "move 594 204", "line 619 200", "line 897 150",
                                  "move 594 204", "line 611 200", "line 804 150"}));
    EXPECT_EQ(countStarting(third, "penstyle psDash"), 2u);
    EXPECT_EQ(countStarting(third, "penstyle psSolid"), 2u);
}

} // namespace
} // namespace vodogled
