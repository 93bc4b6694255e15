#include "gamedata/upgrade/password.h"

#include "foundation/bit_arrays.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"

#include <fmt/core.h>

namespace {

// General data is read back as signed 16-bit words.
constexpr int highest_hash = int16_max;

constexpr int first_pw2_format = 3;
constexpr int pw3_length = 17;
constexpr int pw3_byte_offset = 2 * gen_word::pw3_text;

std::string unscrambled(std::string_view text, int key_word) {
    return rotate_chars(text, wrapping_neg(gen[key_word]));
}

RandomGenerator new_generator() {
    return {.state = static_cast<std::uint64_t>(random_below(int32_max))};
}

std::string random_text(RandomGenerator& generator, int length) {
    constexpr int visible_characters = '~' - '!' + 1;
    std::string text(length, ' ');
    for (char& c : text)
        c = static_cast<char>('!' + generator.next() % visible_characters);
    return text;
}

// The first form keeps its characters where the others keep their number.
bool in_first_form() {
    return gen[gen_word::format_version] < first_pw2_format &&
           gen[gen_word::password_form] < pw3_password_form;
}

std::string read_old_password() {
    if (in_first_form())
        return read_password_first();
    return gen[gen_word::password_form] == pw3_password_form ? read_password_pw3() : read_password_pw2();
}

} // namespace

int password_hash(std::string_view password) {
    if (password.empty())
        return 0;
    // FNV-1a.
    std::uint32_t hash = 2166136261U;
    for (const char c : password)
        hash = (hash ^ c) * 16777619U;
    return 1 + static_cast<int>(hash % highest_hash);
}

std::string read_password_first() {
    const int length = clamp_int(gen[gen_word::first_password_length], 0, gen_size - gen_word::password_form);
    std::string scrambled;
    for (const int code : std::span(gen).subspan(gen_word::password_form, length))
        if (in_range_int(code, 0, 0xFF))
            scrambled += static_cast<char>(code);
    return unscrambled(scrambled, gen_word::first_password_key);
}

std::string read_password_pw2() {
    constexpr int max_length = 20;
    constexpr int scattered_bits = (gen_size - gen_word::pw2_bits) * bits_per_word;
    const int length = (clamp_int(gen[gen_word::pw2_last_bit], -1, 8 * max_length - 1) + 1) / 8;
    std::array<int, max_length / 2> gathered{};
    for (int bit = 0; bit < 8 * length; ++bit) {
        const int place = gen[gen_word::pw2_bit_numbers + bit];
        if (in_range_int(place, 0, scattered_bits - 1))
            setbit(gathered, 0, bit, readbit(gen, gen_word::pw2_bits, place));
    }
    return unscrambled(array16_to_string(gathered, 0, length), gen_word::pw2_key);
}

std::string read_password_pw3() {
    std::string password =
        unscrambled(array16_to_string(gen, pw3_byte_offset, pw3_length), gen_word::pw3_key);
    std::erase_if(password, [](char c) { return static_cast<unsigned char>(c) < ' '; });
    return password;
}

void store_password(std::string_view password) {
    gen[gen_word::password_form] = current_password_form;
    gen[gen_word::password_hash] = password_hash(password);
    gen[gen_word::pw3_key] = 0;

    // An editor that knows only the PW3 form must still find the game locked.
    std::string filler(pw3_length, '\0');
    if (!password.empty()) {
        RandomGenerator generator = new_generator();
        filler = random_text(generator, pw3_length);
    }
    string_to_array16(filler, gen, pw3_byte_offset);
}

bool check_password(std::string_view password) {
    const int form = gen[gen_word::password_form];
    if (form < current_password_form)
        return password == read_old_password();
    return form == current_password_form && password_hash(password) == gen[gen_word::password_hash];
}

std::string password_display_text() {
    if (gen[gen_word::password_form] < current_password_form)
        return read_old_password();
    return "Random password: " + random_password_for_hash(gen[gen_word::password_hash]);
}

std::string random_password_for_hash(int hash) {
    if (hash == 0)
        return "";
    if (!in_range_int(hash, 1, highest_hash))
        return fmt::format("<invalid password hash {}>", hash);
    constexpr int length = 4;
    RandomGenerator generator = new_generator();
    while (true)
        if (std::string guess = random_text(generator, length); password_hash(guess) == hash)
            return guess;
}
