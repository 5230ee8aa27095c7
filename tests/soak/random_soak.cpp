// The long soak of the random-input net: hundreds of seeds, each in its own child process, spread over
// a few worker processes. Prints every failing seed with its script and a summary line; exit status 1
// on a fault. scripts/soak runs it from the asan build, so the sanitizers judge every run:
//   bash scripts/soak [--seeds N] [--from FIRST] [--actions K] [--jobs J]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/OddValues.h"
#include "tests/support/RandomPlayer.h"

namespace {

// Plays every jobs-th seed from `first`; returns the faults found.
int worker(uint64_t first, int seeds, int job, int jobs, int actions) {
    int faults = 0;
    for (int index = job; index < seeds; index += jobs) {
        testsupport::RandomRun run;
        run.seed = first + static_cast<uint64_t>(index);
        run.actions = actions;
        run.web = run.seed % 2 == 1;  // every other seed online, with the maker's service
        if (run.seed % 3 == 0) run.modes.push_back(testsupport::SeedOddValues);  // every third on odd values
        const testsupport::RandomRunResult result = testsupport::PlayRandomRun(run);
        if (!result.passed) {
            ++faults;
            std::printf("FAULT seed %llu: %s\n%s\n", static_cast<unsigned long long>(run.seed),
                        result.failure.c_str(), result.script.c_str());
            std::fflush(stdout);
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 400, jobs = 4, actions = 60;
    uint64_t first = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seeds")) {
            seeds = std::atoi(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--from")) {
            first = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--actions")) {
            actions = std::atoi(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--jobs")) {
            jobs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    std::fflush(stdout);
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        const pid_t pid = fork();
        if (pid == 0) _exit(std::min(worker(first, seeds, job, jobs, actions), 250));
        workers.push_back(pid);
    }
    int faults = 0;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        faults += WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    std::printf("random soak: %d seeds from %llu, %d actions each: %d faults\n", seeds,
                static_cast<unsigned long long>(first), actions, faults);
    return faults ? 1 : 0;
}
