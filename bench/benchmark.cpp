/*
 * Times four ways of copying the same tree and checks the results against fixed targets. The four
 * are this program's job and window modes, each started as a separate process, plus `cp -a` and
 * `rsync -a`. `run` creates a temporary work folder and writes each fixture tree to `work/source`.
 * `runRounds` then has the `Runner` copy that tree once per tool per round, and the samples are
 * collected per tool in a `TreeResult`. Each measurement copies into `work/destination`, checks
 * the copy with the same walk that sized the source, and deletes it, so every run starts with no
 * destination. The table, the per-run times and the target checks all read the same results list,
 * whose order (small, large, mixed) `checkTargets` relies on.
 */
#include "benchmark.h"

#include "fixtures.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QStorageInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace Benchmark {
namespace {

constexpr double mebibyte = 1024.0 * 1024.0;
constexpr double nanosecondsPerSecond = 1e9;
// A child process gets 30 minutes; running longer counts as a failed run.
constexpr int processTimeoutMs = 30 * 60 * 1000;
// Applied to the highest job peak across every job run, including the single scaled run.
constexpr double peakMemoryLimitMiB = 100.0;
// The folders scale with the files (ten times as many), and remembering visited folders is allowed to grow
// with them; anything that grew per file would show as tens of bytes per file, far beyond this.
constexpr double growthAllowanceMiB = 8.0;

// Named like an archive, inside an archives folder of its own, as a backup would be.
const QString archivePath = QStringLiteral("/Backups/2026-01-01-00-00-00");

// The enumerator values serve as indexes into `TreeResult::samples`, so `allTools` and `toolCount`
// must stay in the same order and count as the enum.
enum class Tool { Job, Window, Cp, Rsync };
constexpr Tool allTools[] = {Tool::Job, Tool::Window, Tool::Cp, Tool::Rsync};
constexpr int toolCount = 4;

struct Sample
{
    double seconds = 0;
    // Stays 0 for cp and rsync, because only the job and window processes report their memory.
    double peakMiB = 0;
};

struct TreeResult
{
    QString name;
    Fixtures::TreeSize size;
    QList<Sample> samples[toolCount];
};

// Takes a copy, so sorting leaves the caller's list in round order; an even count averages the two
// middle values, e.g. {3,1,2,4} sorts to {1,2,3,4}, middle 2, giving (2+3)/2 = 2.5.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double medianSeconds(const QList<Sample>& samples)
{
    QList<double> values;
    for (const Sample& sample : samples)
        values.append(sample.seconds);
    return median(values);
}

double highestPeak(const QList<Sample>& samples)
{
    // Starting at 0 makes an empty list report a peak of 0.
    double peak = 0;
    for (const Sample& sample : samples)
        peak = std::max(peak, sample.peakMiB);
    return peak;
}

QString toolName(Tool tool)
{
    switch (tool) {
    case Tool::Job:
        return QStringLiteral("job");
    case Tool::Window:
        return QStringLiteral("window");
    case Tool::Cp:
        return QStringLiteral("cp -a");
    case Tool::Rsync:
        return QStringLiteral("rsync -a");
    }
    return {};
}

void removeTree(const QString& path)
{
    // `--` stops a path that begins with a dash from being read as an option; the exit status is
    // ignored.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), path});
}

class Runner
{
public:
    // Keeps a reference to `options`, so the caller's Options must outlive the Runner.
    Runner(const Options& options, const QString& work) : options(options), work(work) {}

    // A sample is returned only if the tool succeeded and the copy matches `expected` in all three
    // counts; the destination is removed in every case, so the next run starts from nothing.
    std::optional<Sample> measure(Tool tool, const QString& source, const Fixtures::TreeSize& expected)
    {
        const QString destination = work + QStringLiteral("/destination");
        std::optional<Sample> sample = runTool(tool, source, destination);
        if (sample && !copiedCompletely(tool, destination, expected))
            sample.reset();
        removeTree(destination);
        return sample;
    }

private:
    static QString copyRoot(Tool tool, const QString& destination)
    {
        // The job and window write into an archive folder below the destination, so their copy is
        // measured there; cp and rsync fill the destination itself.
        return tool == Tool::Job || tool == Tool::Window ? destination + archivePath : destination;
    }

    static bool copiedCompletely(Tool tool, const QString& destination, const Fixtures::TreeSize& expected)
    {
        const Fixtures::TreeSize copied = Fixtures::measure(copyRoot(tool, destination));
        if (copied.files == expected.files && copied.folders == expected.folders && copied.bytes == expected.bytes)
            return true;
        std::fprintf(stderr, "%s copied %lld files, %lld folders, %lld bytes instead of %lld, %lld, %lld\n",
                     qPrintable(toolName(tool)), copied.files, copied.folders, copied.bytes, expected.files,
                     expected.folders, expected.bytes);
        return false;
    }

    std::optional<Sample> runTool(Tool tool, const QString& source, const QString& destination)
    {
        switch (tool) {
        case Tool::Cp:
            // Because `measure` removes the destination after every run, `cp -a` creates it as a
            // copy of the source instead of nesting the source inside it.
            return timeCommand(QStringLiteral("cp"), {QStringLiteral("-a"), source, destination});
        case Tool::Rsync:
            // Trailing slashes: the contents of the source into the destination, as the other tools copy.
            return timeCommand(QStringLiteral("rsync"),
                               {QStringLiteral("-a"), source + QLatin1Char('/'), destination + QLatin1Char('/')});
        case Tool::Job:
        case Tool::Window:
            break;
        }
        // The job and window fall through to `probe`, which starts this same program in the
        // matching mode.
        return probe(tool, source, destination);
    }

    std::optional<Sample> timeCommand(const QString& command, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        // The clock starts before the process does, so the figure is wall time including process
        // startup.
        clock.start();
        process.start(command, arguments);
        // A timeout, a crash or a nonzero exit code all count as a failure.
        if (!process.waitForFinished(processTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(command));
            return std::nullopt;
        }
        return Sample{double(clock.nsecsElapsed()) / nanosecondsPerSecond, 0};
    }

    // The job reports its own time (from its launch to its last report) and its own peak memory.
    std::optional<Sample> probe(Tool tool, const QString& source, const QString& destination)
    {
        const QString archive = destination + archivePath;
        // The mode word comes first, then the source and the archive path; only the window also
        // gets a settings folder inside the work folder.
        QStringList arguments = {tool == Tool::Job ? QStringLiteral("job") : QStringLiteral("window"), source, archive};
        if (tool == Tool::Window)
            arguments.append(work + QStringLiteral("/settings"));
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(options.program, arguments);
        const bool ended = process.waitForFinished(processTimeoutMs);
        const QByteArray output = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        // The child's output must be exactly three space-separated fields starting with "result",
        // as the job reports it.
        const QList<QByteArray> fields = output.trimmed().split(' ');
        if (!ended || process.exitCode() != 0 || fields.size() != 3 || fields[0] != "result") {
            std::fprintf(stderr, "%s failed:\n%s%s\n", qPrintable(toolName(tool)), output.constData(),
                         errors.constData());
            return std::nullopt;
        }
        // Nanoseconds become seconds and KiB become MiB, e.g. "result 1500000000 51200" gives 1.5
        // s and 50 MiB.
        return Sample{fields[1].toDouble() / nanosecondsPerSecond, fields[2].toDouble() / 1024.0};
    }

    const Options& options;
    QString work;
};

QString withGroups(long long number)
{
    // The English locale groups thousands with commas, e.g. 20000 becomes "20,000".
    return QLocale(QLocale::English).toString(number);
}

QString describe(const Fixtures::TreeSize& size)
{
    return QStringLiteral("%1 files, %2 folders, %3 MiB")
        .arg(withGroups(size.files), withGroups(size.folders), QString::number(double(size.bytes) / mebibyte, 'f', 0));
}

// Every round starts with the next tool, so no tool always runs first or after the same neighbour.
bool runRounds(Runner& runner, const Options& options, const QString& source, TreeResult& result)
{
    // One unmeasured copy first, so that no tool pays alone for what follows writing the tree.
    if (!runner.measure(Tool::Cp, source, result.size))
        return false;
    for (int round = 0; round < options.rounds; ++round) {
        for (int step = 0; step < toolCount; ++step) {
            // The start rotates one tool per round: round 1 begins at allTools[1], so the order is
            // Window, Cp, Rsync, Job.
            const Tool tool = allTools[(round + step) % toolCount];
            const std::optional<Sample> sample = runner.measure(tool, source, result.size);
            // Any failed or incomplete copy abandons the whole tree, and with it the run.
            if (!sample)
                return false;
            // Samples are stored by tool, not by step, so each tool's list stays in round order
            // for `printSamples`.
            result.samples[int(tool)].append(*sample);
        }
        // Progress goes to stderr, so stdout carries only the report.
        std::fprintf(stderr, "  round %d of %d done\n", round + 1, options.rounds);
    }
    return true;
}

// Prints each check as PASS or MISS and counts the misses for the exit code.
struct Targets
{
    int missed = 0;

    void check(bool met, const QString& text)
    {
        std::printf("%s  %s\n", met ? "PASS" : "MISS", qPrintable(text));
        missed += met ? 0 : 1;
    }
};

QString ratioText(double value)
{
    return QString::number(value, 'f', 2);
}

void printTable(const QList<TreeResult>& results)
{
    std::printf("\n%-8s %-40s %8s %8s %8s %8s %7s %9s %10s %9s\n", "tree", "contents", "job s", "window s", "cp -a s",
                "rsync s", "job/cp", "job/rsync", "window/job", "job peak");
    for (const TreeResult& tree : results) {
        // Every ratio in the row is taken between medians, and the peak column is the highest of
        // the job's runs on that tree.
        const double job = medianSeconds(tree.samples[int(Tool::Job)]);
        const double window = medianSeconds(tree.samples[int(Tool::Window)]);
        const double cp = medianSeconds(tree.samples[int(Tool::Cp)]);
        const double rsync = medianSeconds(tree.samples[int(Tool::Rsync)]);
        std::printf("%-8s %-40s %8.3f %8.3f %8.3f %8.3f %7.2f %9.2f %10.2f %5.1f MiB\n", qPrintable(tree.name),
                    qPrintable(describe(tree.size)), job, window, cp, rsync, job / cp, job / rsync, window / job,
                    highestPeak(tree.samples[int(Tool::Job)]));
    }
}

// Every run, so that a median can be judged against the spread behind it.
void printSamples(const QList<TreeResult>& results)
{
    std::printf("\nEvery run, seconds, in round order\n");
    for (const TreeResult& tree : results) {
        for (const Tool tool : allTools) {
            QStringList times;
            for (const Sample& sample : tree.samples[int(tool)])
                times.append(QString::number(sample.seconds, 'f', 3));
            std::printf("%-8s %-9s %s\n", qPrintable(tree.name), qPrintable(toolName(tool)),
                        qPrintable(times.join(QLatin1Char(' '))));
        }
    }
}

int checkTargets(const QList<TreeResult>& results, const Sample& scaled, const Fixtures::TreeSize& scaledSize)
{
    // Index 0 and index 1 come from the order of the plans in `run`: small first, then large.
    const TreeResult& small = results[0];
    const TreeResult& large = results[1];
    const auto ratio = [](const TreeResult& tree, Tool tool, Tool base) {
        return medianSeconds(tree.samples[int(tool)]) / medianSeconds(tree.samples[int(base)]);
    };
    // The overall peak includes the scaled run as well as every job run in the rounds.
    double peak = scaled.peakMiB;
    for (const TreeResult& tree : results)
        peak = std::max(peak, highestPeak(tree.samples[int(Tool::Job)]));
    const double smallPeak = highestPeak(small.samples[int(Tool::Job)]);

    std::printf("\nTargets\n");
    Targets targets;
    targets.check(ratio(small, Tool::Job, Tool::Cp) <= 1.25,
                  QStringLiteral("small: job/cp %1 <= 1.25").arg(ratioText(ratio(small, Tool::Job, Tool::Cp))));
    targets.check(ratio(large, Tool::Job, Tool::Cp) <= 1.10,
                  QStringLiteral("large: job/cp %1 <= 1.10").arg(ratioText(ratio(large, Tool::Job, Tool::Cp))));
    targets.check(ratio(small, Tool::Job, Tool::Rsync) < 1.0,
                  QStringLiteral("small: job/rsync %1 < 1").arg(ratioText(ratio(small, Tool::Job, Tool::Rsync))));
    targets.check(ratio(large, Tool::Job, Tool::Rsync) < 1.0,
                  QStringLiteral("large: job/rsync %1 < 1").arg(ratioText(ratio(large, Tool::Job, Tool::Rsync))));
    targets.check(peak < peakMemoryLimitMiB,
                  QStringLiteral("job peak memory %1 MiB < 100 MiB (highest of every job run)")
                      .arg(QString::number(peak, 'f', 1)));
    // The scaled tree has ten times the files and folders of the small one, so a fixed difference
    // is allowed; e.g. a small peak of 40 MiB and a scaled peak of 46 MiB gives +6, within the 8
    // MiB allowance.
    targets.check(scaled.peakMiB - smallPeak <= growthAllowanceMiB,
                  QStringLiteral("memory does not grow with files: %1 files %2 MiB vs %3 files %4 MiB (+%5 MiB, "
                                 "allowance %6 MiB for 10x the folders)")
                      .arg(withGroups(scaledSize.files), QString::number(scaled.peakMiB, 'f', 1),
                           withGroups(small.size.files), QString::number(smallPeak, 'f', 1),
                           QString::number(scaled.peakMiB - smallPeak, 'f', 1),
                           QString::number(growthAllowanceMiB, 'f', 0)));
    // The window is checked against the job on every tree, the mixed one included.
    for (const TreeResult& tree : results)
        targets.check(ratio(tree, Tool::Window, Tool::Job) <= 1.10,
                      QStringLiteral("%1: window/job %2 <= 1.10")
                          .arg(tree.name, ratioText(ratio(tree, Tool::Window, Tool::Job))));
    // Returns 1 when any check missed, matching the 0/1/2 convention declared in the header.
    return targets.missed == 0 ? 0 : 1;
}

struct TreePlan
{
    QString name;
    // Writes the tree at the given root and returns what the walk of the finished tree found.
    std::function<Fixtures::TreeSize(const QString&)> write;
};

void printHeader(const Options& options, const QString& work)
{
    const QStorageInfo storage(work);
    std::printf("Tessel-Harbor copy benchmark, %s, %d cores\n",
                qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
                QThread::idealThreadCount());
    std::printf("Source and destinations: %s (%s filesystem on %s); on a memory filesystem the figures are CPU "
                "cost, not disk\n",
                qPrintable(work), storage.fileSystemType().constData(), storage.device().constData());
    std::printf("Median of %d rounds, tools alternated, each destination dropped between runs. cp and rsync: "
                "process wall time; job and window: from launch to the job's last report, in a process of its "
                "own\n",
                options.rounds);
    // Flushing makes the header appear before the long runs, even when stdout is buffered into a
    // pipe.
    std::fflush(stdout);
}

} // namespace

int run(const Options& options)
{
    // The six X's are replaced with a unique name, and the folder is deleted when `work` goes out
    // of scope, early returns included.
    QTemporaryDir work(options.workFolder + QStringLiteral("/tessel-bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot create a work folder in %s\n", qPrintable(options.workFolder));
        return 2;
    }
    printHeader(options, work.path());
    Runner runner(options, work.path());
    // The same source path is reused for each tree, which is why each tree is removed before the
    // next is written.
    const QString source = work.path() + QStringLiteral("/source");

    const QList<TreePlan> plans = {
        {QStringLiteral("small"), [](const QString& root) { return Fixtures::writeSmallFiles(root, 20000, 2000); }},
        {QStringLiteral("large"), [](const QString& root) { return Fixtures::writeLargeFiles(root, 4, 256); }},
        {QStringLiteral("mixed"), [](const QString& root) { return Fixtures::writeMixedProfile(root); }},
    };
    QList<TreeResult> results;
    for (const TreePlan& plan : plans) {
        std::fprintf(stderr, "%s tree: writing\n", qPrintable(plan.name));
        // The sizes come from walking the written tree, so later copies are checked against what
        // was actually written.
        TreeResult result{plan.name, plan.write(source), {}};
        if (!runRounds(runner, options, source, result))
            return 2;
        results.append(result);
        removeTree(source);
    }

    std::fprintf(stderr, "scaled tree: writing\n");
    // Ten times the small tree's files and folders, measured with a single job run only, for the
    // memory growth check.
    const Fixtures::TreeSize scaledSize = Fixtures::writeSmallFiles(source, 200000, 20000);
    const std::optional<Sample> scaled = runner.measure(Tool::Job, source, scaledSize);
    removeTree(source);
    if (!scaled)
        return 2;

    printTable(results);
    // The scaled row fills the columns of the other tools with dashes, since only the job ran on
    // it.
    std::printf("%-8s %-40s %8.3f %8s %8s %8s %7s %9s %10s %5.1f MiB   (job only, one run)\n", "scaled",
                qPrintable(describe(scaledSize)), scaled->seconds, "-", "-", "-", "-", "-", "-", scaled->peakMiB);
    printSamples(results);
    return checkTargets(results, *scaled, scaledSize);
}

} // namespace Benchmark
