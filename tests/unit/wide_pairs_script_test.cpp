// Point runs from the air with pairs so wide that ray 2 can leave P away from
// the surface, played by the runner from its scripts. What each key press
// draws is checked against the geometry of its pair, worked out here in
// plain doubles from the law of refraction.

#include "script/null_picture.h"
#include "script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled {
namespace {

// The default distances, which the scripts leave as they are: P 200 below
// the surface at y = 200, x = 400.
constexpr double kRatio = 4.0 / 3.0;
constexpr double kSurfaceY = 200;
constexpr double kSurfaceToP = 200;
constexpr double kHorShift = 400;

double radiansOf(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

struct Point {
    double x, y;
};

/// Where the backward extensions of the two refracted rays meet.
Point imageOf(double ray1Deg, double ray2Deg)
{
    const double x1 = kSurfaceToP * std::tan(radiansOf(ray1Deg));
    const double x2 = kSurfaceToP * std::tan(radiansOf(ray2Deg));
    const double s1 = kRatio * std::sin(radiansOf(ray1Deg));
    const double s2 = kRatio * std::sin(radiansOf(ray2Deg));
    const double t1 = s1 / std::sqrt(1 - s1 * s1);
    const double t2 = s2 / std::sqrt(1 - s2 * s2);
    const double depth = (x1 - x2) / (t1 - t2);
    return {kHorShift + x1 - depth * t1, kSurfaceY + depth};
}

/// Both sines refract and ray 2 lies within the fan, which is symmetric
/// about the normal: what the pair test asks besides ray 2 reaching the
/// surface.
bool refractsWithinTheFan(double startDeg, int pairDeg, double ray1Deg, double ray2Deg)
{
    return kRatio * std::sin(radiansOf(ray1Deg)) < 1 &&
           kRatio * std::sin(radiansOf(ray2Deg)) > -1 && ray2Deg >= -(pairDeg + startDeg);
}

bool isCanvasLine(const std::string& line)
{
    for (const char* word :
         {"pen ", "brush ", "font ", "rect ", "ellipse ", "move ", "line ", "text "}) {
        if (line.starts_with(word)) {
            return true;
        }
    }
    return false;
}

/// The x and y of the first line after `after` that begins with `word`.
std::optional<Point> pointAfter(const std::vector<std::string>& lines, const std::string& after,
                                const std::string& word)
{
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        if (lines[n] == after && lines[n + 1].starts_with(word)) {
            std::istringstream in(lines[n + 1].substr(word.size()));
            double a = 0, b = 0, c = 0, d = 0;
            in >> a >> b;
            if (word == "ellipse " && in >> c >> d) {
                return Point{(a + c) / 2, (b + d) / 2}; // the dot's centre
            }
            return Point{a, b};
        }
    }
    return std::nullopt;
}

struct ScriptCase {
    const char* script;
    // Worked out by hand from the angles in the script's comments.
    std::vector<int> drawnPairs;
    // Pairs whose ray 2 lies beyond −90° and that refract within the fan:
    // each would be drawn but for the test that ray 2 reaches the surface.
    int awayFromTheSurface;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script; }
};

class WidePairsScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(WidePairsScript, DrawsADotOnlyWhereRay2ReachesTheSurface)
{
    const ScriptCase& c = GetParam();
    std::ifstream script(std::filesystem::path(VODOGLED_SCRIPTS_DIR) / c.script);
    ASSERT_TRUE(script) << c.script;
    std::ostringstream out, errors;
    script::ScriptRunner runner(out, errors, script::nullPictures());
    ASSERT_EQ(runner.run(script), 0) << errors.str();

    // The settings in force are read from the log: the pair angle from its
    // value label, the start angle from its button; "Slika točke P" starts
    // the run again.
    double startDeg = 48.59;
    int pairDeg = 1;
    int pair = -1;
    bool inStep = false;
    std::vector<std::string> step;
    std::vector<int> drawn;
    int away = 0;
    // No pair has passed since the program started: the first erase pass
    // overdraws the rays of the starting image, 200 below the surface and
    // 600 right of P.
    Point previousImage{1000, 400};

    const auto endStep = [&] {
        if (!inStep) {
            return;
        }
        inStep = false;
        const double ray1 = startDeg - pair;
        const double ray2 = ray1 - pairDeg;
        const std::string where = std::string(c.script) + ", pair " + std::to_string(pair);
        if (ray2 <= -90) {
            away += refractsWithinTheFan(startDeg, pairDeg, ray1, ray2) ? 1 : 0;
            EXPECT_FALSE(pointAfter(step, "brush clRed", "ellipse ").has_value()) << where;
        }
        if (ray2 <= -90 || !refractsWithinTheFan(startDeg, pairDeg, ray1, ray2)) {
            const auto drawing = std::find_if(step.begin(), step.end(), isCanvasLine);
            if (drawing != step.end()) {
                ADD_FAILURE() << where << " draws: " << *drawing;
            }
            return;
        }
        drawn.push_back(pair);
        const Point image = imageOf(ray1, ray2);
        const std::optional<Point> dot = pointAfter(step, "brush clRed", "ellipse ");
        ASSERT_TRUE(dot.has_value()) << where;
        // The dot lies at the image rounded to whole pixels.
        EXPECT_LE(std::abs(dot->x - image.x), 0.5 + 1e-9) << where << ": x " << image.x;
        EXPECT_LE(std::abs(dot->y - image.y), 0.5 + 1e-9) << where << ": y " << image.y;
        if (pair > 1) {
            const std::optional<Point> erased = pointAfter(step, "pen clMenu", "move ");
            ASSERT_TRUE(erased.has_value()) << where;
            EXPECT_EQ(erased->x, previousImage.x) << where;
            EXPECT_EQ(erased->y, previousImage.y) << where;
        }
        previousImage = *dot;
    };

    std::istringstream log(out.str());
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("> ")) {
            endStep();
            if (line == "> click Button1") {
                pair = -1;
            } else if (line.starts_with("> key ")) {
                ++pair;
                inStep = true;
                step.clear();
            }
        } else if (line.starts_with("caption Label2 ")) {
            pairDeg = std::stoi(line.substr(15));
        } else if (line.starts_with("caption Button7 zač.kot=")) {
            // The caption writes a decimal comma ("48,6°"), which stod would stop at.
            std::string value = line.substr(std::string("caption Button7 zač.kot=").size());
            std::replace(value.begin(), value.end(), ',', '.');
            startDeg = std::stod(value);
        } else if (inStep) {
            step.push_back(line);
        }
    }
    endStep();
    EXPECT_EQ(drawn, c.drawnPairs);
    EXPECT_EQ(away, c.awayFromTheSurface);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheAirAt95, WidePairsScript,
    testing::Values(
        // Ray 2 at −131.41° to −143.41° for pairs 85 to 97.
        ScriptCase{"wide_pairs_from_48_59.txt", {0, 1, 2}, 13},
        // Ray 2 at −132° to −140° for pairs 82 to 90; after them, at 1° and
        // 48°, pairs 93 to 95 and the first of them erases over the starting
        // image.
        ScriptCase{"wide_pairs_from_45.txt", {93, 94, 95}, 9}),
    [](const auto& row) {
        return std::string(row.param.script).substr(0, std::string(row.param.script).size() - 4);
    });

} // namespace
} // namespace vodogled
