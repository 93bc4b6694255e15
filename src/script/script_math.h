// The arithmetic of scripts, which wraps in 32 bits.
#pragma once

#include "foundation/numbers.h"
#include "gamedata/script_format.h"

int script_random(int lowest, int highest);
int script_power(int base, int exponent);
int script_square_root(int n);

// Clears `defined` when the operation has no result, and then returns 0. A flag, since g++ would pack and
// unpack a std::optional or a pair at every step; inline, since scripts spend much of their time here.
inline int script_math(Math operation, int a, int b, bool& defined) {
    const auto undefined = [&defined] {
        defined = false;
        return 0;
    };
    switch (operation) {
    case Math::random:
        return script_random(a, b);
    case Math::exponent:
        return a == 0 && b < 0 ? undefined() : script_power(a, b);
    case Math::modulus:
        return b == 0 ? undefined() : b == -1 ? 0 : a % b;
    case Math::divide:
        return b == 0 ? undefined() : b == -1 ? wrapping_neg(a) : a / b;
    case Math::multiply:
        return wrapping_mul(a, b);
    case Math::subtract:
        return wrapping_sub(a, b);
    case Math::add:
        return wrapping_add(a, b);
    case Math::bit_xor:
        return a ^ b;
    case Math::bit_or:
        return a | b;
    case Math::bit_and:
        return a & b;
    case Math::equal:
        return a == b;
    case Math::not_equal:
        return a != b;
    case Math::less:
        return a < b;
    case Math::greater:
        return a > b;
    case Math::at_most:
        return a <= b;
    case Math::at_least:
        return a >= b;
    case Math::logical_not:
        return a == 0;
    case Math::logical_and:
        return a != 0 && b != 0;
    case Math::logical_or:
        return a != 0 || b != 0;
    case Math::logical_xor:
        return (a != 0) != (b != 0);
    case Math::absolute:
        return wrapping_abs(a);
    case Math::sign:
        return sign_of(a);
    case Math::square_root:
        return a < 0 ? undefined() : script_square_root(a);
    default:
        return undefined();
    }
}

// Says why script_math() had no result.
void report_math_error(Math operation, int a, int b);
