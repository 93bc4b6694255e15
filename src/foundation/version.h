// Which version of the engine this is, and how it was built.
#pragma once

#include <string>

// The day of this version of the engine, as games record it.
constexpr int version_year = 2011;
constexpr int version_month = 2;
constexpr int version_day = 13;

constexpr int version_revision = 4164;

// "VELDTARN wip 20110213.4164"
std::string version_name();

// The same, followed by the built-in backends, the compiler and the platform.
std::string version_banner();
