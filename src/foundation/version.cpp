/*
 * Builds the version texts from the constants in version.h and the compiler's own version macro.
 */
#include "foundation/version.h"

#include <fmt/core.h>

namespace {

#ifdef __clang__
// Clang's text already names the compiler, while GCC's starts with the bare number.
constexpr std::string_view compiler = __VERSION__;
#else
constexpr std::string_view compiler = "GCC " __VERSION__;
#endif

} // namespace

std::string version_name() {
    return fmt::format("VELDTARN wip {:04}{:02}{:02}.{}", version_year, version_month, version_day,
                       version_revision);
}

std::string version_banner() {
    return fmt::format("{} gfx_directx+sdl+rtw/music_sdl {} Linux", version_name(), compiler);
}
