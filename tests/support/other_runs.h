// Other runs of the program, as the marks that they leave in the folders that runs share.
#pragma once

#include <string>

#include <sys/types.h>

// A process of this host that waits, doing nothing, until the object ends it.
class OtherRun {
public:
    OtherRun();
    ~OtherRun();
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    // What run_mark() gives in that process.
    std::string mark() const;

private:
    pid_t id_ = -1;
};

// The mark of a run of this host that has ended, as a kill ends it.
std::string mark_of_ended_run();

// The name that a run of that mark gives its draft of the target.
std::string draft_of(const std::string& target, const std::string& mark);
