/*
 * Replaces file functions of the C library with versions that can fail, delay or falsify a call. A
 * DiskFault arms its plan in a shared table for as long as it lives. Each replacement asks
 * fault_for whether an armed plan matches the kind of call and the path, and otherwise passes the
 * call to the next definition of the function.
 */
#include "support/disk_faults.h"

#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

struct ArmedFault {
    DiskFaultPlan plan;
    // Counts matching calls that were let through before the first failure; failures counts those
    // that met the fault.
    int passed = 0;
    int failures = 0;
};

constexpr int most_faults = 8;
std::array<std::optional<ArmedFault>, most_faults> faults;
int armed = 0;

template <typename Procedure>
Procedure* real(const char* name) {
    // RTLD_NEXT skips the definitions here. A plain lookup could find the replacement itself,
    // which would then call itself without end.
    void* found = dlsym(RTLD_NEXT, name);
    if (!found)
        std::abort();
    return reinterpret_cast<Procedure*>(found);
}

std::string path_of(int descriptor) {
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), path.data(), path.size() - 1);
    // readlink writes no terminating null, so the length decides where the path ends. A failed
    // lookup gives an empty path.
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

// Counts a call that meets the fault: null when it is still one of those let through.
ArmedFault* count_call(ArmedFault& fault) {
    // With calls_to_pass 2 and most_failures 1, calls 1 and 2 go through, call 3 fails and call 4
    // goes through again. A most_failures of 0 sets no limit.
    if (fault.passed < fault.plan.calls_to_pass) {
        ++fault.passed;
        return nullptr;
    }
    if (fault.plan.most_failures > 0 && fault.failures >= fault.plan.most_failures)
        return nullptr;
    ++fault.failures;
    return &fault;
}

bool holds(std::string_view path, const ArmedFault& fault) {
    // An empty path_part is found in every path, and so matches them all.
    return path.find(fault.plan.path_part) != std::string_view::npos;
}

// The fault that this call meets, which has then counted it; null for a call that goes through.
ArmedFault* fault_for(FileCall call, std::string_view path) {
    // The first matching plan decides alone. Even when it lets the call through, later plans for
    // the same call neither see nor count it.
    for (std::optional<ArmedFault>& fault : faults)
        if (fault && fault->plan.call == call && holds(path, *fault))
            return count_call(*fault);
    return nullptr;
}

ArmedFault* fault_for(FileCall call, int descriptor) {
    // With nothing armed the path is not looked up, which spares ordinary calls a readlink.
    return armed == 0 ? nullptr : fault_for(call, path_of(descriptor));
}

int fail_with(int error) {
    errno = error;
    return -1;
}

} // namespace

DiskFault::DiskFault(DiskFaultPlan plan) : slot_(0) {
    // Takes the first free slot. When all eight are taken, at() throws instead of running past the
    // array.
    while (faults.at(static_cast<std::size_t>(slot_)))
        ++slot_;
    faults.at(static_cast<std::size_t>(slot_)) = ArmedFault{.plan = std::move(plan)};
    ++armed;
}

DiskFault::~DiskFault() {
    // Only this slot is emptied, so faults may end in any order.
    faults.at(static_cast<std::size_t>(slot_)).reset();
    --armed;
}

int DiskFault::failures() const {
    return faults.at(static_cast<std::size_t>(slot_))->failures;
}

extern "C" {

ssize_t write(int descriptor, const void* data, size_t length) {
    // The lookup runs once, on the first call, and its result is kept.
    static auto* const through = real<ssize_t(int, const void*, size_t)>("write");
    ArmedFault* fault = fault_for(FileCall::write, descriptor);
    if (!fault)
        return through(descriptor, data, length);
    // The count already includes this call, so 1 means the first failure. A write of 100 bytes
    // then stores 50 and reports 50, and the following ones fail with the error. A single byte
    // cannot be halved and fails at once.
    if (fault->plan.torn && fault->failures == 1 && length > 1)
        return through(descriptor, data, length / 2);
    return fail_with(fault->plan.error);
}

int fsync(int descriptor) {
    static auto* const through = real<int(int)>("fsync");
    const ArmedFault* fault = fault_for(FileCall::fsync, descriptor);
    return fault ? fail_with(fault->plan.error) : through(descriptor);
}

int flock(int descriptor, int operation) noexcept {
    static auto* const through = real<int(int, int)>("flock");
    const ArmedFault* fault = fault_for(FileCall::flock, descriptor);
    return fault ? fail_with(fault->plan.error) : through(descriptor, operation);
}

namespace {

int answer_statfs(const ArmedFault* fault, struct statfs* answer, int result) {
    if (!fault)
        return result;
    // A plan without a file system type makes the call fail; one with a type lets it succeed and
    // changes only the type in the answer.
    if (fault->plan.file_system_type == 0)
        return fail_with(fault->plan.error);
    if (result == 0)
        answer->f_type = fault->plan.file_system_type;
    return result;
}

} // namespace

int statfs(const char* path, struct statfs* answer) noexcept {
    static auto* const through = real<int(const char*, struct statfs*)>("statfs");
    const ArmedFault* fault = armed == 0 ? nullptr : fault_for(FileCall::statfs, path);
    return answer_statfs(fault, answer,
                         fault && fault->plan.file_system_type == 0 ? 0 : through(path, answer));
}

int fstatfs(int descriptor, struct statfs* answer) noexcept {
    static auto* const through = real<int(int, struct statfs*)>("fstatfs");
    const ArmedFault* fault = fault_for(FileCall::statfs, descriptor);
    return answer_statfs(fault, answer,
                         fault && fault->plan.file_system_type == 0 ? 0 : through(descriptor, answer));
}

int statvfs(const char* path, struct statvfs* answer) noexcept {
    static auto* const through = real<int(const char*, struct statvfs*)>("statvfs");
    const int result = through(path, answer);
    const ArmedFault* fault = armed == 0 ? nullptr : fault_for(FileCall::statvfs, path);
    // The answer is filled in only on success. Free space is counted in blocks, rounded down:
    // 10000 bytes in blocks of 4096 become 2.
    if (fault && result == 0)
        answer->f_bavail = static_cast<fsblkcnt_t>(fault->plan.free_bytes) / answer->f_frsize;
    return result;
}

ssize_t pread(int descriptor, void* data, size_t length, off_t offset) {
    static auto* const through = real<ssize_t(int, void*, size_t, off_t)>("pread");
    // A plan with a delay slows the read, which then goes through; without one the read fails.
    if (const ArmedFault* fault = fault_for(FileCall::pread, descriptor); fault && fault->plan.delay_us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(fault->plan.delay_us));
    else if (fault)
        return fail_with(fault->plan.error);
    return through(descriptor, data, length, offset);
}

namespace {

// The same for a call on two paths, which meets a fault that either of them holds.
ArmedFault* fault_for(FileCall call, const char* from, const char* to) {
    if (armed == 0)
        return nullptr;
    // Both paths are tested in one condition, so a call whose two paths match still counts once.
    for (std::optional<ArmedFault>& fault : faults)
        if (fault && fault->plan.call == call && (holds(from, *fault) || holds(to, *fault)))
            return count_call(*fault);
    return nullptr;
}

// -1 with errno set for a call that fails; 0 for one that goes through, after its delay.
int meet(const ArmedFault* fault) {
    if (!fault)
        return 0;
    if (fault->plan.delay_us == 0)
        return fail_with(fault->plan.error);
    std::this_thread::sleep_for(std::chrono::microseconds(fault->plan.delay_us));
    return 0;
}

} // namespace

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) noexcept {
    static auto* const through = real<int(int, const char*, int, const char*, unsigned int)>("renameat2");
    // The flag is tested first, so a rename that may replace its target neither meets nor uses up
    // the fault.
    if ((flags & RENAME_NOREPLACE) != 0 && meet(fault_for(FileCall::rename_noreplace, from, to)) != 0)
        return -1;
    return through(from_folder, from, to_folder, to, flags);
}

int rename(const char* from, const char* to) noexcept {
    static auto* const through = real<int(const char*, const char*)>("rename");
    return meet(fault_for(FileCall::rename, from, to)) != 0 ? -1 : through(from, to);
}

int link(const char* from, const char* to) noexcept {
    static auto* const through = real<int(const char*, const char*)>("link");
    return meet(fault_for(FileCall::link, from, to)) != 0 ? -1 : through(from, to);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
    // Shares its kind with link, so one plan counts calls to both. The paths are matched as given,
    // without their folders.
    static auto* const through = real<int(int, const char*, int, const char*, int)>("linkat");
    return meet(fault_for(FileCall::link, from, to)) != 0 ? -1
                                                          : through(from_folder, from, to_folder, to, flags);
}

int open(const char* path, int flags, ...) {
    static auto* const through = real<int(const char*, int, ...)>("open");
    mode_t mode = 0;
    // The caller passes a mode only when a file may be created, and reading an argument that was
    // not passed is undefined.
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    // Both flags are needed: opening an existing file, or creating one that may already exist,
    // never meets this fault.
    const bool exclusive = (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
    const ArmedFault* fault =
        armed == 0 || !exclusive ? nullptr : fault_for(FileCall::exclusive_create, path ? path : "");
    return fault ? fail_with(fault->plan.error) : through(path, flags, mode);
}

} // extern "C"
