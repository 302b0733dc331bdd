#pragma once

// Small integer helpers of the map code, and the identity search over object arrays.

constexpr int min(int a, int b)
{
    return a < b ? a : b;
}

constexpr int max(int a, int b)
{
    return b < a ? a : b;
}

// a held within b .. c; when b is greater than c the result is b.
constexpr int CLAMP_A_BETWEEN_B_AND_C(int a, int b, int c)
{
    return max(b, min(a, c));
}

// True when the array holds that very object (pointer identity, not equal values). Works
// on any range of pointers, the engine's arrays included; a null array holds nothing.
template <typename Array, typename Object>
bool isObjectInArray(const Array* array, const Object* object)
{
    if (!array)
        return false;
    for (const auto* element : *array) {
        if (element == object)
            return true;
    }
    return false;
}
