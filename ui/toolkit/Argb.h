// The named colours the windows start with or fall back to, as 32-bit ARGB
// values (alpha in the top byte), the form the configuration file stores.
#pragma once

#include <QRgb>

namespace toolkit::argb {

constexpr QRgb Aqua = 0xFF00FFFF;
constexpr QRgb Beige = 0xFFF5F5DC;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb BlueViolet = 0xFF8A2BE2;
constexpr QRgb CornflowerBlue = 0xFF6495ED;
constexpr QRgb Fuchsia = 0xFFFF00FF;
constexpr QRgb Green = 0xFF008000;
constexpr QRgb SkyBlue = 0xFF87CEEB;
constexpr QRgb SpringGreen = 0xFF00FF7F;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb YellowGreen = 0xFF9ACD32;

}  // namespace toolkit::argb
