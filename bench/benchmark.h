#pragma once

#include <QString>

// The whole comparison: builds the trees, runs the job, the window, cp -a and rsync -a over each of them in
// alternating order, and prints the table with the targets met or missed.
namespace Benchmark {

struct Options
{
    QString program;    // this executable, started again for every measured job
    QString workFolder; // where the trees and the copies go; one filesystem for every tool
    int rounds = 7;
};

// Returns 0 when every target is met, 1 when one is missed, 2 when a run failed.
int run(const Options& options);

} // namespace Benchmark
