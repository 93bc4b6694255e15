// Searching, editing and index-sorting plain arrays.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Sets elements 0..last; -1 means all.
void fill_int_array(std::span<int> array, int last, int value);

void append_int_array(std::vector<int>& array, int value);
void append_string_array(std::vector<std::string>& array, std::string_view text);
void append_pair_array(std::vector<std::pair<int, std::string>>& array, int value, std::string_view text);

// The first matching index, or -1. Strings match whatever their letter case.
int find_int_array(std::span<const int> array, int value);
int find_string_array(std::span<const std::string> array, std::string_view text);

// Removes every element with the value.
void remove_int_array(std::vector<int>& array, int value);

// Fills `indices` with 0, 1, 2... ordered by ascending key, equal keys in their first order. There must be
// a key for each index.
void sort_int_indices(std::span<int> indices, std::span<const int> keys);

// The same with no promise about equal keys. `compare` takes two indices and answers below, at or above 0.
void qsort_indices_by(std::span<int> indices, const std::function<int(int, int)>& compare);
void qsort_int_indices(std::span<int> indices, std::span<const int> keys);
void qsort_string_indices(std::span<int> indices, std::span<const char* const> keys);

// -1, 0 or 1. A null string sorts before any other.
int compare_int_ptrs(const int* a, const int* b);
int compare_zstring_ptrs(const char* const* a, const char* const* b);

// The array must hold each of its own indices once.
void invert_permutation(std::span<int> array);
