/*
 * Dispatches the benchmark tool's command line. Exactly three arguments starting with "job" run
 * one job headless. Exactly four starting with "window" run one job in a window. Anything else is
 * read as options for the comparison run, where a bad option, a missing value or a round count
 * below 1 prints the usage and exits with status 2.
 */
#include "benchmark.h"
#include "jobprobe.h"

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

void printUsage()
{
    std::fprintf(stderr, "usage: tessel-bench [--rounds N] [--folder PATH]\n"
                         "       tessel-bench job SOURCE DESTINATION\n"
                         "       tessel-bench window SOURCE DESTINATION SETTINGS_FOLDER\n");
}

int runComparison(int argc, char** argv)
{
    Benchmark::Options options;
    options.program = QString::fromLocal8Bit(argv[0]);
    options.workFolder = QStringLiteral("/dev/shm");
    for (int index = 1; index < argc; ++index) {
        // An option given last with no value falls through to the usage error instead of reading
        // past the arguments.
        const bool hasValue = index + 1 < argc;
        if (std::strcmp(argv[index], "--rounds") == 0 && hasValue) {
            // A value that is not a number converts to 0, which the rounds check below rejects.
            options.rounds = QString::fromLocal8Bit(argv[++index]).toInt();
        } else if (std::strcmp(argv[index], "--folder") == 0 && hasValue) {
            options.workFolder = QString::fromLocal8Bit(argv[++index]);
        } else {
            printUsage();
            return 2;
        }
    }
    if (options.rounds < 1) {
        printUsage();
        return 2;
    }
    return Benchmark::run(options);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "job") == 0)
        return JobProbe::runHeadless(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "window") == 0)
        return JobProbe::runInWindow(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                     QString::fromLocal8Bit(argv[4]));
    return runComparison(argc, argv);
}
