// What the user waits for, each beside the limit it cannot beat, measured in
// one run with the repetitions of all measurements interleaved, so that the
// ratios hold on a noisy machine. Prints one table.
//
//   vodogled-bench [--quick] [--check] [--screen WxH] [--display auto|xvfb|offscreen]
//                  [--ratio R] [--repetitions N] [--presses N] [--save-pictures DIR]
//                  [--benchmark_… options]
//
// --quick          few repetitions and presses: shows that everything runs
// --check          exit status 1 when a ratio is beyond twice its budget; times
//                  and memory in absolute units never fail it
// --display        where the real windows are shown: the display already set
//                  (auto, the default), an Xvfb of its own, or Qt's offscreen
//                  platform; without Xvfb, offscreen
// --ratio          the screen's device pixel ratio (2 for a 4K screen laid out
//                  as 1920x1080): the picture holds the screen's own pixels
// --save-pictures  writes, for every run and click, the program's picture and
//                  the limit's, to see that both draw the same
//
// Without --screen and --ratio every measure that depends on the screen is
// made twice, at 1024x768 and on a 4K screen (1920x1080 at ratio 2).

#include "hardware_solver.h"
#include "headless_program.h"
#include "heap_count.h"
#include "optics/pair_solver.h"
#include "painter_replay.h"
#include "record_redraw.h"
#include "toolkit/pixel_count.h"
#include "window_launch.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vodogled::bench {

namespace {

struct Settings {
    bool quick = false;
    bool check = false;
    QSize screen{1024, 768};
    double ratio = 1.0;
    // Neither --screen nor --ratio: the 4K screen as well.
    bool both = true;
    WindowDisplay::Choice display = WindowDisplay::Choice::Automatic;
    int repetitions = 15;
    int presses = 10000;
    std::string pictures;
};

// The runs the user meets most: the defaults from the air, where pairs 0 to
// 96 leave the water, and the run from the water at 85°, whose pairs 0 to
// 168 reach the observers; the sweep from the water draws all 171 pairs, the
// one from the air 97.
const Scenario kAirRun{"key-press step, air run", false, false, 97, 97};
const Scenario kWaterRun{"key-press step, water run", true, false, 169, 169};
const Scenario kWaterSweep{"sweep click, water", true, true, 1, 171};
const Scenario kAirSweep{"sweep click, air", false, true, 1, 97};
// The air run again with every choice beside the sketches shown: each step
// also draws its two-eyed ring and the readout, over the caustic and the
// critical rays, and its refracted rays dashed.
const Scenario kAirRunShown{"key-press step, air run, all shown", false, false, 97, 97, true};
const Scenario* const kScenarios[] = {&kAirRun, &kWaterRun, &kWaterSweep, &kAirSweep,
                                      &kAirRunShown};

// Budgets: what must hold on any machine is the ratio; the absolute times
// are those of a school's old laptop, which a present machine beats.
constexpr double kDrawRatioBudget = 1.3;
constexpr double kStepBudgetSeconds = 1e-3;
constexpr double kSweepBudgetSeconds = 8e-3;
constexpr double kStartRatioBudget = 1.3;
constexpr double kMemoryRatioBudget = 1.3;
constexpr double kMemoryGrowthBudgetMiB = 2.0;
constexpr double kExtendedRatioBudget = 3.0;

// The bytes a step copies to the window, beside those of the limit's copy
// of its own damage.
constexpr double kCopyRatioBudget = 1.5;
// A sweep click clears the picture and draws it whole: the bytes of picture
// memory it writes beside those the limit's shapes cover, and the bytes it
// copies to the window, judged as closely as the drawing itself, on every
// processor alike.
constexpr double kSweepWriteRatioBudget = 1.1;
constexpr double kSweepCopyRatioBudget = 1.05;

// --check fails a ratio only beyond twice its budget: a run on two busy
// cores of a CI machine scatters by tens of per cent, not by that. Times
// and memory in absolute units are this machine's and never fail it.
constexpr double kClearlyBrokenRatio = 2.0;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int actsOf(const Scenario& s)
{
    return s.sweep ? 1 : s.presses;
}

/// Collects the time of every repetition and prints nothing.
class Collector final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                errors[name] = run.error_message;
            } else if (run.iterations > 0) {
                seconds[name].push_back(run.real_accumulated_time /
                                        static_cast<double>(run.iterations));
            }
        }
    }

    /// The median time of one iteration, if the benchmark ran.
    [[nodiscard]] std::optional<double> median(const std::string& name) const
    {
        const auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) {
            return std::nullopt;
        }
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, std::string> errors;
};

// The benchmarks. Each makes its own program or replay, then does one
// untimed run first: fonts, glyph caches and the painter's state are made on
// a program's first drawing, once.

void measureProgram(benchmark::State& state, const Scenario& scenario, QSize screen, double ratio)
{
    HeadlessProgram program(screen, ratio, false);
    program.start(scenario);
    const auto run = [&] {
        program.reset();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < actsOf(scenario); ++i) {
            program.act(scenario);
        }
        return since(start);
    };
    run();
    for (auto _ : state) {
        state.SetIterationTime(run());
    }
}

void measureLimit(benchmark::State& state, const Recording& recording, QSize screen, double ratio,
                  qt::FontBook& fonts)
{
    const PainterReplay replay(recording.steps, fonts);
    QImage image = recording.before.copy();
    QImage window = windowImage(screen, ratio);
    LimitDamage damage(recording.size);
    const PixelScale scale = PixelScale::of(ratio);
    const auto run = [&] {
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < replay.size(); ++i) {
            replay.replay(i, image, damage.region());
            copyDamage(window, image, scale, damage.take());
        }
        return since(start);
    };
    run();
    for (auto _ : state) {
        state.SetIterationTime(run());
    }
}

// The scale a long run's record is drawn again at: a projector's fit on a
// screen of twice the density, or a 2× PNG.
constexpr PixelScale kRedrawScale{2, 1};

void measureRedraw(benchmark::State& state, const LongRun& run)
{
    const auto once = [&] {
        const Clock::time_point start = Clock::now();
        const std::unique_ptr<RasterPicture> copy = run.picture().copyAt(kRedrawScale);
        benchmark::DoNotOptimize(copy->pixels());
        return since(start);
    };
    once();
    for (auto _ : state) {
        state.SetIterationTime(once());
    }
}

void measureRedrawLimit(benchmark::State& state, const RecordLimit& limit)
{
    const auto once = [&] {
        const Clock::time_point start = Clock::now();
        const QImage image = limit.draw();
        benchmark::DoNotOptimize(image.constBits());
        return since(start);
    };
    once();
    for (auto _ : state) {
        state.SetIterationTime(once());
    }
}

/// The solver alone over the pairs of the air run, from its first pair.
template <void (*Angles)(SceneState&), void (*Image)(SceneState&, bool)>
void measureSolver(benchmark::State& state, QSize screen, double ratio)
{
    HeadlessProgram program(screen, ratio, false);
    program.start(kAirRun);
    const SceneState start = program.form().Scene;
    for (auto _ : state) {
        SceneState scene = start;
        const Clock::time_point begin = Clock::now();
        for (int k = 0; k < kAirRun.pairs; ++k) {
            scene.StepIndex = k;
            Angles(scene);
            Image(scene, true);
            benchmark::DoNotOptimize(scene);
        }
        state.SetIterationTime(since(begin));
    }
}

#ifdef VODOGLED_BENCH_HARDWARE_SOLVER
/// Whether both solvers store the same doubles over the air run: the
/// comparison is of the same work only if they do.
bool solversAgree(QSize screen, double ratio)
{
    HeadlessProgram program(screen, ratio, false);
    program.start(kAirRun);
    SceneState ours = program.form().Scene;
    SceneState hardware = ours;
    for (int k = 0; k < kAirRun.pairs; ++k) {
        ours.StepIndex = hardware.StepIndex = k;
        ComputePairAngles(ours);
        ComputePairImage(ours, true);
        hardwareComputePairAngles(hardware);
        hardwareComputePairImage(hardware, true);
        const double a[] = {ours.Angle1,   ours.SinOut1, ours.TanOut1, ours.CrossGap,
                            ours.ImageRun, ours.SurfDX2, ours.EndX1,   ours.EndX2};
        const double b[] = {hardware.Angle1,   hardware.SinOut1,  hardware.TanOut1,
                            hardware.CrossGap, hardware.ImageRun, hardware.SurfDX2,
                            hardware.EndX1,    hardware.EndX2};
        if (std::memcmp(a, b, sizeof a) != 0 || ours.ImageDX != hardware.ImageDX ||
            ours.ImageDY != hardware.ImageDY) {
            return false;
        }
    }
    return true;
}
#endif

void measureStart(benchmark::State& state, const WindowDisplay& display, bool bare)
{
    for (auto _ : state) {
        const WindowRun run = runWindow(display, bare, 0);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        state.SetIterationTime(run.startSeconds);
    }
}

/// Per step or click of a run: calls of operator new, and bytes copied to
/// the window, by the program and by the same drawing replayed on QPainter.
struct Counts {
    double programNew = 0;
    double limitNew = 0;
    double programBytes = 0;
    double limitBytes = 0;
    // Bytes of picture memory written.
    double programWritten = 0;
    double limitWritten = 0;
};

Counts countPerStep(const Scenario& scenario, const Recording& recording, QSize screen,
                    double ratio, qt::FontBook& fonts)
{
    Counts c;
    const double acts = actsOf(scenario);
    HeadlessProgram program(screen, ratio, false);
    program.start(scenario);
    // The second pass is the one counted: the first makes the caches.
    for (int pass = 0; pass < 2; ++pass) {
        program.reset();
        const uint64_t before = heapAllocations();
        const int64_t bytesBefore = program.copied().bytes;
        const uint64_t writtenBefore = pixelsWritten();
        for (int i = 0; i < actsOf(scenario); ++i) {
            program.act(scenario);
        }
        c.programNew = static_cast<double>(heapAllocations() - before) / acts;
        c.programBytes = static_cast<double>(program.copied().bytes - bytesBefore) / acts;
        c.programWritten = static_cast<double>(pixelsWritten() - writtenBefore) * 4 / acts;
    }
    const PainterReplay replay(recording.steps, fonts);
    QImage image = recording.before.copy();
    QImage window = windowImage(screen, ratio);
    LimitDamage damage(recording.size);
    const PixelScale scale = PixelScale::of(ratio);
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t before = heapAllocations();
        int64_t bytes = 0;
        for (size_t i = 0; i < replay.size(); ++i) {
            replay.replay(i, image, damage.region());
            bytes += copyDamage(window, image, scale, damage.take()).bytes;
        }
        c.limitNew = static_cast<double>(heapAllocations() - before) / acts;
        c.limitBytes = static_cast<double>(bytes) / acts;
    }
    uint64_t covered = 0;
    for (size_t i = 0; i < replay.size(); ++i) {
        covered += replay.coveredPixels(i, scale, recording.size);
    }
    c.limitWritten = static_cast<double>(covered) * 4 / acts;
    return c;
}

/// The program's picture after the run or click beside the limit's, as
/// PNG files named after the scenario.
bool savePictures(const std::string& dir, const Scenario& scenario, const std::string& at,
                  const Recording& recording, QSize screen, double ratio, qt::FontBook& fonts)
{
    HeadlessProgram program(screen, ratio, false);
    program.start(scenario);
    program.reset();
    for (int i = 0; i < actsOf(scenario); ++i) {
        program.act(scenario);
    }
    const PainterReplay replay(recording.steps, fonts);
    QImage limit = recording.before.copy();
    LimitDamage damage(recording.size);
    for (size_t i = 0; i < replay.size(); ++i) {
        replay.replay(i, limit, damage.region());
    }
    QString base = QString::fromStdString(dir + "/" + scenario.name + at);
    base.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
    return program.picture().save(base + QStringLiteral("-program.png")) &&
           limit.save(base + QStringLiteral("-limit.png"));
}

// The table.

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string duration(double seconds)
{
    if (seconds < 1e-3) {
        return format("%.1f µs", seconds * 1e6);
    }
    return format("%.2f ms", seconds * 1e3);
}

std::string mebibytes(double kib)
{
    return format("%.1f MiB", kib / 1024);
}

std::string kibibytes(double bytes)
{
    return format(bytes < 100 * 1024 ? "%.1f KiB" : "%.0f KiB", bytes / 1024);
}

struct Row {
    std::string what;
    std::string program;
    std::string limit;
    std::string ratio;
    std::string allocations;
    std::string written;
    std::string copied;
    std::string budget;
    // Empty when the row has no budget of its own.
    std::string verdict;
};

class Table {
public:
    void add(Row row) { rows_.push_back(std::move(row)); }

    /// Records a budget's outcome in the last row.
    void judge(bool met, bool clearlyBroken, const std::string& note = {})
    {
        Row& row = rows_.back();
        row.verdict = met ? "met" : "**missed**";
        if (!note.empty()) {
            row.verdict += " (" + note + ")";
        }
        missed_ = missed_ || !met;
        broken_ = broken_ || clearlyBroken;
        if (clearlyBroken) {
            brokenRows_.push_back(row.what);
        }
    }
    void fail(const std::string& why)
    {
        Row& row = rows_.back();
        row.verdict = "**" + why + "**";
        missed_ = true;
        broken_ = true;
        brokenRows_.push_back(row.what);
    }

    void print(std::ostream& out) const
    {
        out << "| measure | program | limit | ratio | operator new calls | bytes written | bytes "
               "copied | budget | |\n"
            << "|---|--:|--:|--:|--:|--:|--:|---|---|\n";
        for (const Row& r : rows_) {
            out << "| " << r.what << " | " << r.program << " | " << r.limit << " | " << r.ratio
                << " | " << r.allocations << " | " << r.written << " | " << r.copied << " | "
                << r.budget << " | " << r.verdict << " |\n";
        }
    }

    [[nodiscard]] bool missed() const noexcept { return missed_; }
    [[nodiscard]] bool broken() const noexcept { return broken_; }
    [[nodiscard]] const std::vector<std::string>& brokenRows() const noexcept
    {
        return brokenRows_;
    }

private:
    std::vector<Row> rows_;
    bool missed_ = false;
    bool broken_ = false;
    std::vector<std::string> brokenRows_;
};

/// A ratio as the table shows it, to two places; budgets are judged on the
/// figure shown.
double ratioOf(double value, double limit)
{
    return std::round(value / limit * 100) / 100;
}

std::string ratioText(double r)
{
    return format("%.2f", r);
}

/// A ratio of byte counts; a limit of none stands beside a program of none.
double byteRatio(double program, double limit)
{
    return limit > 0 ? ratioOf(program, limit) : (program > 0 ? 99.0 : 1.0);
}

void drawingRows(Table& table, const Collector& times, const Scenario& s, const std::string& at,
                 const Recording& recording, const Counts& counts)
{
    const std::string name = s.name + at;
    const std::optional<double> program = times.median("program/" + name);
    const std::optional<double> limit = times.median("limit/" + name);
    const double acts = actsOf(s);
    const double budget = s.sweep ? kSweepBudgetSeconds : kStepBudgetSeconds;
    const double copyBudget = s.sweep ? kSweepCopyRatioBudget : kCopyRatioBudget;
    Row row;
    row.what = std::string(s.name) + " (" + std::to_string(s.pairs) + " pairs)" + at;
    row.budget = "≤ " + format("%.1f", kDrawRatioBudget) + " × limit, < " +
                 format("%g ms", budget * 1e3) + "; " +
                 (s.sweep ? "writes ≤ " + format("%.1f", kSweepWriteRatioBudget) + " ×, " : "") +
                 "copies ≤ " + format(s.sweep ? "%.2f" : "%.1f", copyBudget) + " × limit's bytes";
    if (program && limit) {
        const double p = *program / acts;
        const double l = *limit / acts;
        row.program = duration(p);
        row.limit = duration(l);
        const double ratio = ratioOf(p, l);
        row.ratio = ratioText(ratio);
        row.allocations =
            format("%.0f", counts.programNew) + " / " + format("%.0f", counts.limitNew);
        row.written = kibibytes(counts.programWritten) + " / " + kibibytes(counts.limitWritten);
        row.copied = kibibytes(counts.programBytes) + " / " + kibibytes(counts.limitBytes);
        const double copyRatio = byteRatio(counts.programBytes, counts.limitBytes);
        const double writeRatio = byteRatio(counts.programWritten, counts.limitWritten);
        const double writeBudget = s.sweep ? kSweepWriteRatioBudget : 0;
        const bool writesMet = !s.sweep || writeRatio <= writeBudget;
        table.add(row);
        if (recording.pairsDrawn != s.pairs) {
            table.fail("drew " + std::to_string(recording.pairsDrawn) + " pairs");
        } else {
            const bool met =
                ratio <= kDrawRatioBudget && p < budget && copyRatio <= copyBudget && writesMet;
            const bool broken = ratio > kDrawRatioBudget * kClearlyBrokenRatio ||
                                copyRatio > copyBudget * kClearlyBrokenRatio ||
                                (s.sweep && writeRatio > writeBudget * kClearlyBrokenRatio);
            std::string note;
            if (!writesMet) {
                note = "writes " + ratioText(writeRatio) + " × the limit's bytes";
            }
            if (copyRatio > copyBudget) {
                note += (note.empty() ? "" : ", ") + std::string("copies ") + ratioText(copyRatio) +
                        " × the limit's bytes";
            }
            table.judge(met, broken, note);
        }
    } else {
        table.add(row);
        table.fail("did not run");
    }
}

void redrawRow(Table& table, const Collector& times, const std::string& presses)
{
    Row row;
    row.what = "record of " + presses + " key presses drawn again at 2×";
    row.budget = "≤ " + format("%.1f", kDrawRatioBudget) + " × limit";
    const std::optional<double> program = times.median("redraw/program");
    const std::optional<double> limit = times.median("redraw/limit");
    if (program && limit) {
        row.program = duration(*program);
        row.limit = duration(*limit);
        const double ratio = ratioOf(*program, *limit);
        row.ratio = ratioText(ratio);
        table.add(row);
        table.judge(ratio <= kDrawRatioBudget, ratio > kDrawRatioBudget * kClearlyBrokenRatio);
    } else {
        table.add(row);
        table.fail("did not run");
    }
}

void solverRow(Table& table, const Collector& times, bool agree)
{
    Row row;
    row.what = "solver alone, per pair (air run)";
    row.limit = "—";
    row.ratio = "—";
    row.budget = "(inside the key-press step)";
    const std::optional<double> solver = times.median("solver");
    const std::optional<double> step = times.median("program/" + std::string(kAirRun.name));
    if (solver) {
        const double perPair = *solver / kAirRun.pairs;
        row.program = duration(perPair);
        if (step) {
            row.budget =
                format("%.0f %% of an air step", 100 * perPair / (*step / kAirRun.presses));
        }
    }
    table.add(row);

    // Our extended type against the hardware's, where there is one.
    const std::optional<double> hardware = times.median("solver/hardware");
    if (!solver || !hardware) {
        return;
    }
    Row versus;
    versus.what = "solver on our extended type (air run)";
    versus.program = duration(*solver / kAirRun.pairs);
    versus.limit = duration(*hardware / kAirRun.pairs) + " on long double";
    const double ratio = *solver / *hardware;
    versus.ratio = ratioText(ratio);
    versus.budget = "≤ " + format("%.0f", kExtendedRatioBudget) + " × hardware long double";
    table.add(versus);
    if (!agree) {
        table.fail("the two solvers store different doubles");
    } else {
        table.judge(ratio <= kExtendedRatioBudget,
                    ratio > kExtendedRatioBudget * kClearlyBrokenRatio);
    }
}

void startRow(Table& table, const Collector& times, const std::string& at)
{
    const std::optional<double> program = times.median("start/program" + at);
    const std::optional<double> bare = times.median("start/bare" + at);
    Row row;
    row.what = "start to first painted frame" + at;
    row.budget = "≤ " + format("%.1f", kStartRatioBudget) + " × bare window";
    if (program && bare) {
        row.program = duration(*program);
        row.limit = duration(*bare) + " bare";
        const double ratio = ratioOf(*program, *bare);
        row.ratio = ratioText(ratio);
        table.add(row);
        table.judge(ratio <= kStartRatioBudget, ratio > kStartRatioBudget * kClearlyBrokenRatio);
    } else {
        table.add(row);
        table.fail("did not run");
    }
}

/// Thousands apart by a space, as the figures of the budgets are written.
std::string thousands(int n)
{
    // Built by appending: GCC 12 at -O3 warns falsely of overlapping copies
    // in std::string::insert.
    const std::string digits = std::to_string(n);
    std::string count;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            count += ' ';
        }
        count += digits[i];
    }
    return count;
}

void memoryRows(Table& table, const WindowRun& program, const WindowRun& bare, int presses,
                const std::string& at)
{
    const std::string count = thousands(presses);
    const auto ratioRow = [&](const std::string& what, long p, long b) {
        Row row;
        row.what = what;
        row.budget = "≤ " + format("%.1f", kMemoryRatioBudget) + " × bare window";
        if (p > 0 && b > 0) {
            const double r = ratioOf(static_cast<double>(p), static_cast<double>(b));
            row.program = mebibytes(static_cast<double>(p));
            row.limit = mebibytes(static_cast<double>(b)) + " bare";
            row.ratio = ratioText(r);
            table.add(row);
            table.judge(r <= kMemoryRatioBudget, r > kMemoryRatioBudget * kClearlyBrokenRatio);
        } else {
            table.add(row);
            table.fail("not measured");
        }
    };
    ratioRow("peak memory after start" + at, program.hwmStartKiB, bare.hwmStartKiB);
    ratioRow("peak memory after " + count + " key presses" + at, program.hwmKeysKiB,
             bare.hwmKeysKiB);

    Row row;
    row.what = "growth of peak memory over the presses" + at;
    row.budget = "± " + format("%.0f", kMemoryGrowthBudgetMiB) + " MiB (after the first run)";
    if (program.hwmKeysKiB > 0 && program.hwmRunKiB > 0) {
        const double growth = static_cast<double>(program.hwmKeysKiB - program.hwmRunKiB) / 1024;
        row.program = format("%+.1f MiB", growth);
        if (bare.hwmKeysKiB > 0 && bare.hwmRunKiB > 0) {
            row.limit = format("%+.1f MiB bare",
                               static_cast<double>(bare.hwmKeysKiB - bare.hwmRunKiB) / 1024);
        }
        table.add(row);
        if (!program.active || program.paints == 0) {
            table.fail("the window took no keys");
        } else {
            table.judge(std::abs(growth) <= kMemoryGrowthBudgetMiB, false);
        }
    } else {
        table.add(row);
        table.fail("not measured");
    }
}

std::string sizeText(QSize size)
{
    return size.isValid() ? std::to_string(size.width()) + "x" + std::to_string(size.height())
                          : std::string("unknown");
}

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::string processor()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown processor";
}

/// Qt wants a private runtime folder; where the session has none, the
/// benchmark and the windows it starts share one of its own.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        const char* given = std::getenv("XDG_RUNTIME_DIR");
        if (given != nullptr && *given != '\0') {
            return;
        }
        char name[] = "/tmp/vodogled-bench-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            path_ = name;
            setenv("XDG_RUNTIME_DIR", name, 1);
        }
    }
    ~RuntimeFolder()
    {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string path_;
};

bool parseSize(const char* text, QSize& size)
{
    int w = 0;
    int h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w < 320 || h < 200 || w > 8192 || h > 8192) {
        return false;
    }
    size = QSize(w, h);
    return true;
}

/// Takes the benchmark's own options out of argv; the rest go to Google
/// Benchmark.
bool parseOptions(int& argc, char** argv, Settings& s)
{
    std::vector<char*> rest{argv[0]};
    bool repetitionsGiven = false;
    bool pressesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--quick") {
            s.quick = true;
        } else if (arg == "--check") {
            s.check = true;
        } else if (arg == "--screen") {
            s.both = false;
            if (!parseSize(value(), s.screen)) {
                return false;
            }
        } else if (arg == "--display") {
            const std::string v = value();
            if (v == "auto") {
                s.display = WindowDisplay::Choice::Automatic;
            } else if (v == "xvfb") {
                s.display = WindowDisplay::Choice::OwnServer;
            } else if (v == "offscreen") {
                s.display = WindowDisplay::Choice::Offscreen;
            } else {
                return false;
            }
        } else if (arg == "--ratio") {
            s.both = false;
            s.ratio = std::atof(value());
            if (!(s.ratio >= 1.0 && s.ratio <= 4.0)) {
                return false;
            }
        } else if (arg == "--save-pictures") {
            s.pictures = value();
        } else if (arg == "--repetitions") {
            s.repetitions = std::max(1, std::atoi(value()));
            repetitionsGiven = true;
        } else if (arg == "--presses") {
            s.presses = std::max(200, std::atoi(value()));
            pressesGiven = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (s.quick) {
        s.repetitions = repetitionsGiven ? s.repetitions : 3;
        s.presses = pressesGiven ? s.presses : 1000;
    }
    argc = static_cast<int>(rest.size());
    std::copy(rest.begin(), rest.end(), argv);
    argv[argc] = nullptr;
    return true;
}

/// Hands what is left of the command line to Google Benchmark, with the
/// repetitions of every benchmark interleaved; false on an option it does
/// not know.
bool initializeBenchmark(int argc, char** argv)
{
    std::vector<std::string> benchArgs{argv[0], "--benchmark_enable_random_interleaving=true"};
    for (int i = 1; i < argc; ++i) {
        benchArgs.emplace_back(argv[i]);
    }
    std::vector<char*> benchArgv;
    for (std::string& a : benchArgs) {
        benchArgv.push_back(a.data());
    }
    int benchArgc = static_cast<int>(benchArgv.size());
    benchArgv.push_back(nullptr);
    benchmark::Initialize(&benchArgc, benchArgv.data());
    return !benchmark::ReportUnrecognizedArguments(benchArgc, benchArgv.data());
}

/// A screen measured, with what is measured on it.
struct Screen {
    QSize size;
    double ratio = 1.0;
    // What the rows and benchmarks of this screen are named with.
    std::string at;
    std::map<const Scenario*, Recording> recordings;
    std::map<const Scenario*, Counts> counts;
    std::unique_ptr<WindowDisplay> display;
    WindowRun programMemory;
    WindowRun bareMemory;
};
using Screens = std::vector<std::unique_ptr<Screen>>;

/// The screen given, or 1024x768 and a 4K screen.
Screens screensOf(const Settings& settings)
{
    Screens screens;
    const auto add = [&](QSize size, double r, std::string at) {
        auto sc = std::make_unique<Screen>();
        sc->size = size;
        sc->ratio = r;
        sc->at = std::move(at);
        screens.push_back(std::move(sc));
    };
    add(settings.screen, settings.ratio, {});
    if (settings.both) {
        add({1920, 1080}, 2.0, " at 4K");
    }
    return screens;
}

/// Each scenario's recording and counts on each screen, and the display its
/// windows start on; false where the pictures asked for cannot be written.
bool prepareScreens(const Screens& screens, const Settings& settings, qt::FontBook& fonts)
{
    for (const std::unique_ptr<Screen>& sc : screens) {
        for (const Scenario* s : kScenarios) {
            sc->recordings[s] = record(*s, sc->size, sc->ratio);
            sc->counts[s] = countPerStep(*s, sc->recordings[s], sc->size, sc->ratio, fonts);
            if (!settings.pictures.empty() &&
                !savePictures(settings.pictures, *s, sc->at, sc->recordings[s], sc->size, sc->ratio,
                              fonts)) {
                std::cerr << "cannot write the pictures into " << settings.pictures << '\n';
                return false;
            }
        }
        sc->display = std::make_unique<WindowDisplay>(settings.display, sc->size, sc->ratio);
    }
    return true;
}

/// The long run's record drawn again, the program's and the limit's, as
/// PNG files; false where they cannot be written.
bool saveRedrawPictures(const std::string& dir, const LongRun& longRun, const RecordLimit& limit)
{
    const QString base = QString::fromStdString(dir + "/record-redraw");
    const std::unique_ptr<RasterPicture> copy = longRun.picture().copyAt(kRedrawScale);
    const QImage program(reinterpret_cast<const uchar*>(copy->pixels()), copy->deviceWidth(),
                         copy->deviceHeight(), qsizetype{copy->deviceWidth()} * 4,
                         QImage::Format_RGB32);
    if (!program.save(base + QStringLiteral("-program.png")) ||
        !limit.draw().save(base + QStringLiteral("-limit.png"))) {
        std::cerr << "cannot write the pictures into " << dir << '\n';
        return false;
    }
    return true;
}

/// Each scenario's step or click on each screen, the program's and the
/// limit's.
void registerDrawing(const Screens& screens, const Settings& settings, qt::FontBook& fonts)
{
    const int drawIterations = settings.quick ? 2 : 20;
    for (const std::unique_ptr<Screen>& sc : screens) {
        const QSize size = sc->size;
        const double r = sc->ratio;
        for (const Scenario* s : kScenarios) {
            const std::string name = s->name + sc->at;
            benchmark::RegisterBenchmark(
                ("program/" + name).c_str(),
                [s, size, r](benchmark::State& st) { measureProgram(st, *s, size, r); })
                ->UseManualTime()
                ->Iterations(drawIterations)
                ->Repetitions(settings.repetitions);
            const Recording* recording = &sc->recordings[s];
            benchmark::RegisterBenchmark(("limit/" + name).c_str(),
                                         [recording, size, r, &fonts](benchmark::State& st) {
                                             measureLimit(st, *recording, size, r, fonts);
                                         })
                ->UseManualTime()
                ->Iterations(drawIterations)
                ->Repetitions(settings.repetitions);
        }
    }
}

/// The long run's record drawn again beside its limit, and the solver on
/// our extended type beside the hardware's where there is one. Returns
/// whether the two solvers store the same doubles.
bool registerRedrawAndSolver(const Settings& settings, const LongRun& longRun,
                             const RecordLimit& redrawLimit)
{
    const int reps = settings.repetitions;
    // A redraw takes a tenth of a second: one a repetition.
    benchmark::RegisterBenchmark("redraw/program",
                                 [&longRun](benchmark::State& st) { measureRedraw(st, longRun); })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(reps);
    benchmark::RegisterBenchmark(
        "redraw/limit",
        [&redrawLimit](benchmark::State& st) { measureRedrawLimit(st, redrawLimit); })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(reps);
    const QSize screen = settings.screen;
    const double ratio = settings.ratio;
    benchmark::RegisterBenchmark("solver",
                                 [screen, ratio](benchmark::State& st) {
                                     measureSolver<ComputePairAngles, ComputePairImage>(st, screen,
                                                                                        ratio);
                                 })
        ->UseManualTime()
        ->Iterations(settings.quick ? 20 : 200)
        ->Repetitions(reps);
    bool solversAgreed = true;
#ifdef VODOGLED_BENCH_HARDWARE_SOLVER
    solversAgreed = solversAgree(screen, ratio);
    benchmark::RegisterBenchmark(
        "solver/hardware",
        [screen, ratio](benchmark::State& st) {
            measureSolver<hardwareComputePairAngles, hardwareComputePairImage>(st, screen, ratio);
        })
        ->UseManualTime()
        ->Iterations(settings.quick ? 20 : 200)
        ->Repetitions(reps);
#endif
    return solversAgreed;
}

/// The real window's start and the bare window's, on each screen.
void registerStarts(const Screens& screens, int reps)
{
    for (const std::unique_ptr<Screen>& sc : screens) {
        const WindowDisplay* display = sc->display.get();
        for (const bool bare : {false, true}) {
            benchmark::RegisterBenchmark(
                ((bare ? "start/bare" : "start/program") + sc->at).c_str(),
                [display, bare](benchmark::State& st) { measureStart(st, *display, bare); })
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(reps);
        }
    }
}

/// The two windows' peak memory over the presses, on each screen.
void measureMemory(const Screens& screens, int presses)
{
    for (const std::unique_ptr<Screen>& sc : screens) {
        sc->programMemory = runWindow(*sc->display, false, presses);
        sc->bareMemory = runWindow(*sc->display, true, presses);
        for (const WindowRun* r : {&sc->programMemory, &sc->bareMemory}) {
            if (!r->ok) {
                std::cerr << r->error << '\n';
            }
        }
    }
}

/// Every row, in the table's order: the drawing, the redraw, the solver,
/// the starts, the memory.
Table tableOf(const Screens& screens, const Collector& times, const Settings& settings,
              bool solversAgreed)
{
    Table table;
    for (const std::unique_ptr<Screen>& sc : screens) {
        for (const Scenario* s : kScenarios) {
            drawingRows(table, times, *s, sc->at, sc->recordings[s], sc->counts[s]);
        }
    }
    redrawRow(table, times, thousands(settings.presses));
    solverRow(table, times, solversAgreed);
    for (const std::unique_ptr<Screen>& sc : screens) {
        startRow(table, times, sc->at);
    }
    for (const std::unique_ptr<Screen>& sc : screens) {
        memoryRows(table, sc->programMemory, sc->bareMemory, settings.presses, sc->at);
    }
    return table;
}

/// The line above the table: the day, the screens and windows, the machine.
void printHeading(std::ostream& out, const Screens& screens, const Settings& settings)
{
    out << today() << ": ";
    for (const std::unique_ptr<Screen>& sc : screens) {
        out << (sc->at.empty() ? "" : sc->at.substr(4) + ": ") << "screen " << sc->size.width()
            << "x" << sc->size.height()
            << (sc->ratio != 1.0 ? format(" at ratio %g", sc->ratio) : std::string())
            << ", windows on " << sc->display->description() << ", first frames "
            << sizeText(sc->programMemory.size) << " (program), " << sizeText(sc->bareMemory.size)
            << " (bare); ";
    }
    out << processor() << ", " << std::thread::hardware_concurrency() << " threads; medians of "
        << settings.repetitions << " interleaved repetitions"
        << (settings.quick ? " (quick run)" : "") << ".\n\n";
}

int run(int argc, char** argv)
{
    Settings settings;
    if (!parseOptions(argc, argv, settings)) {
        std::cerr << "usage: vodogled-bench [--quick] [--check] [--screen WxH] "
                     "[--display auto|xvfb|offscreen] [--ratio R] [--repetitions N] [--presses N] "
                     "[--save-pictures DIR]\n";
        return 2;
    }

    const RuntimeFolder runtime;
    // The program's own drawing is measured in this process, with no display.
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    int qtArgc = 3;
    char* qtArgv[] = {argv[0], platformOption, platformName, nullptr};
    QApplication app(qtArgc, qtArgv);
    qt::installWindowFont();
    if (!initializeBenchmark(argc, argv)) {
        return 2;
    }

    const Screens screens = screensOf(settings);
    qt::FontBook replayFonts;
    if (!prepareScreens(screens, settings, replayFonts)) {
        return 2;
    }
    // A long run's record, drawn again at 2×, beside the same operations on
    // QPainter.
    const LongRun longRun(settings.presses);
    const RecordLimit redrawLimit(longRun.picture().record(),
                                  QSize(longRun.picture().width(), longRun.picture().height()),
                                  kRedrawScale, replayFonts);
    if (!settings.pictures.empty() &&
        !saveRedrawPictures(settings.pictures, longRun, redrawLimit)) {
        return 2;
    }

    registerDrawing(screens, settings, replayFonts);
    const bool solversAgreed = registerRedrawAndSolver(settings, longRun, redrawLimit);
    registerStarts(screens, settings.repetitions);
    Collector times;
    benchmark::RunSpecifiedBenchmarks(&times);
    for (const auto& [name, error] : times.errors) {
        std::cerr << name << ": " << error << '\n';
    }
    measureMemory(screens, settings.presses);

    const Table table = tableOf(screens, times, settings, solversAgreed);
    printHeading(std::cout, screens, settings);
    table.print(std::cout);
    std::cout << '\n'
              << (table.missed() ? "Some budgets are missed." : "Every budget is met.") << '\n';
    if (settings.check && table.broken()) {
        for (const std::string& what : table.brokenRows()) {
            std::cerr << "beyond twice its budget: " << what << '\n';
        }
        return 1;
    }
    return 0;
}

} // namespace

} // namespace vodogled::bench

int main(int argc, char* argv[])
{
    return vodogled::bench::run(argc, argv);
}
