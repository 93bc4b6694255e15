// Other runs of the program, as the marks and the drafts that they leave in the folders that runs share.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A process of this host that holds drafts as a run of the program does while it writes them, and waits,
// doing nothing, until the object ends it.
class OtherRun {
public:
    // Each draft is made with the content, unless it is there already, and locked before the object is made.
    explicit OtherRun(const std::vector<std::string>& drafts = {}, const std::string& content = "");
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

// A name that a run of that mark may give its draft of the target. Each call gives another.
std::string draft_of(const std::string& target, const std::string& mark);

// The name that older versions gave a draft of the target, with no random part.
std::string old_draft_of(const std::string& target, const std::string& mark);

// A run of this host in a PID namespace of its own, as in a container, whose process has the given id there.
// Where the namespace cannot be made, failure() says why.
class RunInOtherPidNamespace {
public:
    explicit RunInOtherPidNamespace(pid_t id_there);
    ~RunInOtherPidNamespace();
    RunInOtherPidNamespace(const RunInOtherPidNamespace&) = delete;
    RunInOtherPidNamespace& operator=(const RunInOtherPidNamespace&) = delete;

    // What run_sign_text() gives in that process; "" when there is none.
    const std::string& sign() const { return sign_; }
    const std::string& failure() const { return failure_; }

private:
    pid_t init_ = -1; // the namespace's first process, which takes the others along when it ends
    std::string sign_;
    std::string failure_;
};

// As sandboxes give: the calling process enters a user namespace of its own that maps its user and group to
// themselves, and nobody else. The errno of a refusal, or 0.
int enter_user_namespace_as_self();

// As sandboxes and containers start programs: the next child of the calling process is process 1 of a PID
// namespace of its own, where no process of other namespaces can be seen, and the host's name is the same. An
// ordinary user gets the namespace inside a user namespace that maps the user to itself. The errno of a
// refusal, or 0.
int enter_pid_namespace();
