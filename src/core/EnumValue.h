#pragma once

#include <type_traits>

// Scoped enums that number something (array slots, editor styles, grid columns, list rows)
// turn into their numbers and back here, and nowhere else.
template <typename Enum> constexpr std::underlying_type_t<Enum> toUnderlying(Enum value) noexcept {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

template <typename Enum>
constexpr Enum fromUnderlying(std::underlying_type_t<Enum> value) noexcept {
    return static_cast<Enum>(value);
}
