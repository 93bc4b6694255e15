// The password with which the editor guards a game. The player never asks for it, but carries it in `gen`
// from its older forms, which merely scramble it, to the current one, which is a hash.
#pragma once

#include <string>
#include <string_view>

// Values of gen_word::password_form. Anything lower is the PW2 form or, before format 3, the first one.
constexpr int pw3_password_form = 256;
constexpr int current_password_form = 257;

// 0 for the empty text, else 1..32767.
int password_hash(std::string_view password);

std::string read_password_first();
std::string read_password_pw2();
std::string read_password_pw3();

// Writes the current form.
void store_password(std::string_view password);

bool check_password(std::string_view password);

// The password itself or, when only its hash is left, another one that fits.
std::string password_display_text();
std::string random_password_for_hash(int hash);
