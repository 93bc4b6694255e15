// Arithmetic as games expect it: rounding, wrapping and clamping, all free of undefined behaviour.
#pragma once

#include <cstdint>
#include <limits>

constexpr int int32_min = std::numeric_limits<std::int32_t>::min();
constexpr int int32_max = std::numeric_limits<std::int32_t>::max();
constexpr int int16_min = std::numeric_limits<std::int16_t>::min();
constexpr int int16_max = std::numeric_limits<std::int16_t>::max();

// The size of a container as the int that the rest of the program counts in.
constexpr int size_of(const auto& container) {
    return static_cast<int>(container.size());
}

constexpr bool valid_index(const auto& container, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(container.size());
}

// Unlike std::clamp these accept crossed bounds, where the upper one is tested first.
constexpr int clamp_int(int n, int lo, int hi) {
    return n > hi ? hi : n < lo ? lo : n;
}
constexpr std::int64_t clamp_int64(std::int64_t n, std::int64_t lo, std::int64_t hi) {
    return n > hi ? hi : n < lo ? lo : n;
}
constexpr double clamp_double(double x, double lo, double hi) {
    return x > hi ? hi : x >= lo ? x : lo;
}
constexpr bool in_range_int(int n, int lo, int hi) {
    return lo <= n && n <= hi;
}

constexpr int min_int(int a, int b) {
    return b < a ? b : a;
}
constexpr int max_int(int a, int b) {
    return a < b ? b : a;
}
constexpr std::int64_t min_int64(std::int64_t a, std::int64_t b) {
    return b < a ? b : a;
}
constexpr std::int64_t max_int64(std::int64_t a, std::int64_t b) {
    return a < b ? b : a;
}
constexpr double min_double(double a, double b) {
    return b < a ? b : a;
}
constexpr double max_double(double a, double b) {
    return a < b ? b : a;
}

// -1, 0 or 1.
constexpr int sign_of(std::int64_t n) {
    return (n > 0) - (n < 0);
}

// The low 32 or 16 bits of a number, read as signed.
constexpr int wrap_to_int32(std::int64_t n) {
    return static_cast<std::int32_t>(n);
}
constexpr int wrap_to_int16(std::int64_t n) {
    return static_cast<std::int16_t>(n);
}
constexpr int saturate_to_int32(std::int64_t n) {
    return static_cast<int>(clamp_int64(n, int32_min, int32_max));
}

// Arithmetic that wraps in 32 bits, for values that come from scripts or files.
constexpr int wrapping_add(int a, int b) {
    return wrap_to_int32(std::int64_t{a} + b);
}
constexpr int wrapping_sub(int a, int b) {
    return wrap_to_int32(std::int64_t{a} - b);
}
constexpr int wrapping_mul(int a, int b) {
    return wrap_to_int32(std::int64_t{a} * b);
}
constexpr int wrapping_neg(int n) {
    return wrapping_sub(0, n);
}
constexpr int wrapping_abs(int n) {
    return n < 0 ? wrapping_neg(n) : n;
}

// Division that rounds down, and its remainder 0..divisor - 1. The divisor must be positive.
constexpr std::int64_t floor_div64(std::int64_t n, std::int64_t divisor) {
    return n / divisor - (n % divisor < 0);
}
constexpr int floor_div(int n, int divisor) {
    return static_cast<int>(floor_div64(n, divisor));
}
constexpr int floor_mod(std::int64_t n, int divisor) {
    return static_cast<int>(n - floor_div64(n, divisor) * divisor);
}

// The one way to round: to the nearest integer, halves to the even neighbour.
double round_half_even(double x);

// Conversions that saturate at the ends of the integer type; NaN gives 0.
int round_to_int(double x);
int floor_to_int(double x);
int truncate_to_int(double x);
std::int64_t round_to_int64(double x);

// value + step, brought back into lo..hi by wrapping once only.
int wrap_add_int(int value, int lo, int hi, int step);
std::int64_t wrap_add_int64(std::int64_t value, std::int64_t lo, std::int64_t hi, std::int64_t step);

// Where x lies on the way from a to b, as 0..1; a may be the larger.
double fraction_between(double x, double a, double b);

bool double_is_nan(double x);
bool single_is_nan(float x);
bool double_is_finite(double x);
bool single_is_finite(float x);
int count_set_bits(std::uint32_t value);
