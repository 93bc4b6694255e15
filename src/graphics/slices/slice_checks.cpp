/*
 * Logs null slices and raises script errors, where misuse and faults differ only in the level
 * passed to the hook.
 */
#include "graphics/slices/slice_checks.h"

#include "foundation/debug_log.h"
#include "graphics/hooks.h"
#include "graphics/slices/slice_names.h"

namespace {

// Levels of script errors.
constexpr int misuse_level = 5;
constexpr int fault_level = 7;

} // namespace

// Null is merely logged, without a script error, so a caller can simply return when the result is
// false.
bool slice_given(const Slice* slice, std::string_view procedure) {
    if (!slice)
        debug("{} null ptr", procedure);
    return slice != nullptr;
}

void report_slice_misuse(std::string_view text) {
    graphics_hooks.script_error(text, misuse_level);
}

void report_slice_fault(std::string_view text) {
    graphics_hooks.script_error(text, fault_level);
}

void report_wrong_slice_type(const Slice& slice, std::string_view used_as) {
    report_slice_misuse(
        fmt::format("Attempt to use {} slice {} as {}", SliceTypeName(&slice), slice.identity, used_as));
}
