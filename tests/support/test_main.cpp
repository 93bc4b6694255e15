// The program keeps its state in globals and ends by exiting, so every test gets a process of its own.
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <fnmatch.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool matches_any(const std::string& name, std::string patterns) {
    for (patterns += ':'; !patterns.empty(); patterns.erase(0, patterns.find(':') + 1))
        if (fnmatch(patterns.substr(0, patterns.find(':')).c_str(), name.c_str(), 0) == 0)
            return true;
    return false;
}

// A filter is "wanted-unwanted", where each half is a list of patterns between colons.
bool passes_filter(const std::string& name, const std::string& filter) {
    const auto dash = filter.find('-');
    return (dash == 0 || matches_any(name, filter.substr(0, dash))) &&
           (dash == std::string::npos || !matches_any(name, filter.substr(dash + 1)));
}

std::vector<std::string> selected_tests() {
    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = std::string(suite.name()) + '.' + suite.GetTestInfo(t)->name();
            if (passes_filter(name, GTEST_FLAG_GET(filter)))
                names.push_back(name);
        }
    }
    return names;
}

// Passes on failures and skips, but not the banners that would surround every single test. A skip is told as
// gtest tells it, since ctest counts a test as skipped by its "[  SKIPPED ]" line.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        const char* file = result.file_name() ? result.file_name() : "";
        if (result.failed())
            std::printf("%s:%d: %s\n", file, result.line_number(), result.message());
        if (result.skipped())
            std::printf("%s:%d: Skipped\n%s\n", file, result.line_number(), result.message());
        std::fflush(stdout);
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        if (test.result()->Skipped())
            std::printf("[  SKIPPED ] %s.%s\n", test.test_suite_name(), test.name());
        std::fflush(stdout);
    }
};

enum class Verdict { passed, skipped, failed };

Verdict run_in_own_process(const std::string& name) {
    const ScratchFolder scratch;
    std::fflush(stdout);

    // Tells a test that ran to its end from a program that exited with 0 in the middle of it.
    const std::string verdict = scratch_path(".verdict");
    const std::string passed = "passed " + name, skipped = "skipped " + name;
    const pid_t child = fork();
    if (child == 0) {
        GTEST_FLAG_SET(filter, name);
        if (RUN_ALL_TESTS() == 0)
            put_file(verdict, testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? skipped : passed);
        std::exit(EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        std::printf("ended by signal %d\n", WTERMSIG(status));
    const std::string outcome = status == 0 ? file_content(verdict) : "";
    return outcome == passed ? Verdict::passed : outcome == skipped ? Verdict::skipped : Verdict::failed;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);

    int passed = 0;
    int failed = 0;
    int skipped = 0;
    for (const std::string& name : selected_tests()) {
        switch (run_in_own_process(name)) {
        case Verdict::passed:
            ++passed;
            break;
        case Verdict::skipped:
            ++skipped;
            break;
        case Verdict::failed:
            ++failed;
            std::printf("FAILED %s\n", name.c_str());
            break;
        }
    }
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
    // A filter that chose no test is a mistake.
    return failed == 0 && passed + skipped > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
