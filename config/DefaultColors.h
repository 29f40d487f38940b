// The named colours the configuration's readers fall back to and the windows
// start with, as 32-bit ARGB values (alpha in the top byte), the form the
// configuration file stores.
#pragma once

#include <QtGlobal>

namespace config::argb {

constexpr quint32 Aqua = 0xFF00FFFF;
constexpr quint32 Beige = 0xFFF5F5DC;
constexpr quint32 Black = 0xFF000000;
constexpr quint32 BlueViolet = 0xFF8A2BE2;
constexpr quint32 CornflowerBlue = 0xFF6495ED;
constexpr quint32 Fuchsia = 0xFFFF00FF;
constexpr quint32 Green = 0xFF008000;
constexpr quint32 SkyBlue = 0xFF87CEEB;
constexpr quint32 SpringGreen = 0xFF00FF7F;
constexpr quint32 White = 0xFFFFFFFF;
constexpr quint32 Yellow = 0xFFFFFF00;
constexpr quint32 YellowGreen = 0xFF9ACD32;

}  // namespace config::argb
