#include "foundation/temp_folder.h"

#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/random.h"

#include <fmt/core.h>

#include <sys/stat.h>

namespace {

constexpr int highest_suffix = 1000;
constexpr int names_to_try = 100;

std::string fresh_name() {
    const CalendarTime now = local_time();
    return fmt::format("veldtarn{:04}{:02}{:02}{:02}{:02}{:02}.{}.tmp/", now.year, now.month, now.day,
                       now.hour, now.minute, now.second, round_to_int(random_fraction() * highest_suffix));
}

} // namespace

std::string temp_folder_name() {
    const std::string candidates[] = {environment_value("TEMP"), environment_value("TMP"),
                                      environment_value("TMPDIR"), "/tmp", program_folder()};
    for (const std::string& candidate : candidates) {
        if (!folder_is_writable(candidate))
            continue;
        const std::string parent = resolve_path(path_make_absolute(candidate));
        for (int attempt = 0; attempt < names_to_try; ++attempt)
            if (std::string folder = path_join(parent, fresh_name()); make_private_folder(folder))
                return folder;
    }
    fatal_error("Unable to find any writable temp dir");
    return "";
}

bool make_private_folder(const std::string& folder) {
    return mkdir(folder.c_str(), S_IRWXU) == 0;
}
